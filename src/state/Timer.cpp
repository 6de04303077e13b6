#include "state/Timer.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Expected.h"
#include "numbers/IntegerText.h"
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

std::string Timer::format(int32_t seconds) {
    int32_t minutes = static_cast<int32_t>(std::floor(static_cast<float>(seconds) / 60.0f));
    int32_t rest = seconds - minutes * 60;
    // The minutes as they are, the seconds in at least two digits, sign first.
    std::string out = numbers::integerText(minutes);
    out += ':';
    if (rest < 0) out += '-';
    const int64_t magnitude = rest < 0 ? -static_cast<int64_t>(rest) : rest;
    if (magnitude < 10) out += '0';
    out += numbers::integerText(magnitude);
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
