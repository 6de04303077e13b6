#include "state/PlayerSettings.h"

#include <optional>

#include "platform/Audio.h"
#include "platform/Camera.h"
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

// What the store said this frame, for the looks: every cable and bulb asks each frame, and a store
// lookup each time was a sixth of a frame of play. A switch pressed forgets its own answer, and
// the next frame reads the store again.
struct FrameRead {
    const eng::Engine* engine = nullptr;
    uint64_t frame = 0;
    unsigned known = 0, on = 0;  // a bit per switch
};
FrameRead g_read;

unsigned bitOf(PlayerSettings::Switch s) { return 1u << static_cast<unsigned>(s); }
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
        case Switch::RefusedCue:
            return "refusedCue";
    }
    return "";
}

bool PlayerSettings::isOn(Switch s) {
    std::optional<int> stored = eng::Prefs::find(storeKey(s));
    // While the player has chosen nothing, a still screen and high contrast follow the device's own settings.
    if (!stored && (s == Switch::ReducedMotion || s == Switch::HighContrast))
        return eng::Engine::current().backend().prefers(s == Switch::ReducedMotion
                                                            ? eng::Backend::Preference::ReducedMotion
                                                            : eng::Backend::Preference::MoreContrast);
    return (stored.value_or(0) != 0) != storedInverted(s);
}

bool PlayerSettings::isOnThisFrame(Switch s) {
    const eng::Engine& e = eng::Engine::current();
    if (g_read.engine != &e || g_read.frame != e.frameCount()) g_read = {&e, e.frameCount(), 0, 0};
    const unsigned bit = bitOf(s);
    if (!(g_read.known & bit)) {
        g_read.known |= bit;
        if (isOn(s)) g_read.on |= bit;
    }
    return (g_read.on & bit) != 0;
}

void PlayerSettings::reset() { g_read = {}; }

void PlayerSettings::set(Switch s, bool on) {
    eng::Prefs::setInt(storeKey(s), on != storedInverted(s) ? 1 : 0);
    g_read.known &= ~bitOf(s);
    if (s == Switch::Relaxed && on) Timer::stopTimer();  // the clock shown no more stands still
    if (s == Switch::Relaxed || s == Switch::ReducedMotion) apply();
}

bool PlayerSettings::isMusicHeard() { return GameManager::isSoundOn() && isOn(Switch::Music); }

bool PlayerSettings::areEffectsHeard() { return GameManager::isSoundOn() && isOn(Switch::Effects); }

void PlayerSettings::playEffect(const eng::AudioClip* clip) {
    if (areEffectsHeard() && clip) eng::playClipAtPoint(clip, eng::Camera::mainPosition());
}

void PlayerSettings::apply() {
    GameManager::isTimeTrialMode = !isOn(Switch::Relaxed);
    eng::Engine::current().reducedMotion = isOn(Switch::ReducedMotion);
}
