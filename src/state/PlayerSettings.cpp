#include "state/PlayerSettings.h"

#include "platform/Engine.h"
#include "platform/Services.h"
#include "state/GameManager.h"
#include "state/Timer.h"

namespace {
// Music, effects and the buzz are stored as "off" marks, the others as "on" marks: every one reads 0 unset.
bool storedInverted(PlayerSettings::Switch s) {
    return s == PlayerSettings::Switch::Music || s == PlayerSettings::Switch::Effects ||
           s == PlayerSettings::Switch::Vibration;
}
}  // namespace

const char* PlayerSettings::storeKey(Switch s) {
    switch (s) {
        case Switch::Music:
            return "musicOff";
        case Switch::Effects:
            return "effectsOff";
        case Switch::Relaxed:
            return "relaxedMode";
        case Switch::ReducedMotion:
            return "reducedMotion";
        case Switch::HighContrast:
            return "highContrast";
        case Switch::Vibration:
            return GameManager::kVibrationOffKey;  // the key the phone's build has always kept it under
    }
    return "";
}

bool PlayerSettings::isOn(Switch s) { return (eng::Prefs::getInt(storeKey(s)) != 0) != storedInverted(s); }

void PlayerSettings::set(Switch s, bool on) {
    eng::Prefs::setInt(storeKey(s), on != storedInverted(s) ? 1 : 0);
    if (s == Switch::Relaxed && on) Timer::stopTimer();  // the clock shown no more stands still
    if (s == Switch::Relaxed || s == Switch::ReducedMotion) apply();
}

bool PlayerSettings::isMusicHeard() { return GameManager::isSoundOn() && isOn(Switch::Music); }

bool PlayerSettings::areEffectsHeard() { return GameManager::isSoundOn() && isOn(Switch::Effects); }

void PlayerSettings::apply() {
    GameManager::isTimeTrialMode = !isOn(Switch::Relaxed);
    eng::Engine::current().reducedMotion = isOn(Switch::ReducedMotion);
}
