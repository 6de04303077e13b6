#pragma once
// The player's own settings beside the sound switch, kept in the store and in force at once:
// music and effects each on or off (under the sound switch, which silences both), relaxed play
// without the clock, a still screen, a look of high contrast, the phone's buzz on each tap the
// board takes (on at first), and a flash and a soft sound for a tap the crossing rule refuses (off
// at first: a refused tap is silent). A missing key reads as the game plays without them, except a still
// screen and high contrast, which follow what the device's own settings ask for.

#include <cstdint>

namespace eng {
struct AudioClip;
}

class PlayerSettings {
public:
    enum class Switch : uint8_t { Music, Effects, Relaxed, ReducedMotion, HighContrast, Vibration, RefusedCue };
    static constexpr Switch kAll[] = {Switch::Music,         Switch::Effects,      Switch::Relaxed,
                                      Switch::ReducedMotion, Switch::HighContrast, Switch::Vibration,
                                      Switch::RefusedCue};

    PlayerSettings() = delete;

    // The store's key of a switch; music, effects and the buzz are kept as "off" marks, so 0 means on.
    static const char* storeKey(Switch s);
    static bool isOn(Switch s);
    // The same, read from the store once a frame: for looks that every piece asks each frame.
    static bool isOnThisFrame(Switch s);
    static void set(Switch s, bool on);
    static void toggle(Switch s) { set(s, !isOn(s)); }

    // What is heard: the sound switch and the switch of its own both on.
    static bool isMusicHeard();
    static bool areEffectsHeard();
    // A sound effect at the camera, when effects are heard and there is a clip.
    static void playEffect(const eng::AudioClip* clip);

    // Puts the stored settings into force for a scene that opens: the clock's mode and the still screen.
    static void apply();

    // Forgets what this frame read, as a new process finds it.
    static void reset();
};
