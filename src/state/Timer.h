#pragma once
// The six-minute countdown. Its state is static, so cables, the watcher and the pause handlers can
// start and stop it without a reference to the clock object, which owns the label and the tick.

#include <cstdint>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ui.h"

class Timer : public eng::Behaviour<Timer> {
public:
    eng::UIText* timeLabel = nullptr;

    static int32_t totalSeconds;
    static bool isTimerStarted;

    static void startTimer() { isTimerStarted = true; }
    static void stopTimer() { isTimerStarted = false; }
    static void reset();  // program start: 360 seconds, stopped

    void onCreate() override;
    void timerCounter();
    void visitRefs(eng::RefVisitor& v) override { v(timeLabel); }

    // Minutes and seconds as the clock shows them: "5:59", "0:09".
    static std::string format(int32_t seconds);
};
