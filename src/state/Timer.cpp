#include "state/Timer.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Expected.h"
#include "platform/IntegerText.h"
#include "state/GameManager.h"

int32_t Timer::totalSeconds = 360;
bool Timer::isTimerStarted = false;

void Timer::reset() {
    totalSeconds = 360;
    isTimerStarted = false;
}

void Timer::onCreate() {
    reset();
    if (timeLabel) timeLabel->text = "6:00";
    // The rhythm of ticks is set here, not when the clock starts.
    invokeRepeating([this] { timerCounter(); }, 0.0, 1.0);
}

namespace {
// Appends a number in at least `digits` digits, sign first.
void appendPadded(std::string& out, int32_t v, int digits) {
    if (v < 0) out += '-';
    const std::string s = eng::integerText(v < 0 ? -static_cast<int64_t>(v) : v);
    for (int n = static_cast<int>(s.size()); n < digits; ++n) out += '0';
    out += s;
}
}  // namespace

std::string Timer::format(int32_t seconds) {
    int32_t minutes = static_cast<int32_t>(std::floor(static_cast<float>(seconds) / 60.0f));
    int32_t rest = seconds - minutes * 60;
    std::string out;
    appendPadded(out, minutes, 1);
    out += ':';
    appendPadded(out, rest, 2);
    return out;
}

void Timer::timerCounter() {
    // Relaxed play keeps no time: nothing runs out.
    if (!isTimerStarted || !GameManager::isTimeTrialMode) return;
    --totalSeconds;
    if (timeLabel) timeLabel->text = format(totalSeconds);
    if (totalSeconds == 0) {
        if (auto* popup = eng::findExpected<eng::PopupSlide>("LevelFailPopUp")) popup->toggle();
        stopTimer();
    }
}
