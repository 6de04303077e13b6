#pragma once
// The player's own settings beside the sound switch, kept in the store and in force at once:
// music and effects each on or off (under the sound switch, which silences both), relaxed play
// without the clock, a still screen, and a look of high contrast. A missing key reads as the game
// plays without them.

#include <cstdint>

class PlayerSettings {
public:
    enum class Switch : uint8_t { Music, Effects, Relaxed, ReducedMotion, HighContrast };
    static constexpr Switch kAll[] = {Switch::Music, Switch::Effects, Switch::Relaxed, Switch::ReducedMotion,
                                      Switch::HighContrast};

    PlayerSettings() = delete;

    // The store's key of a switch; music and effects are kept as "off" marks, so 0 means on.
    static const char* storeKey(Switch s);
    static bool isOn(Switch s);
    static void set(Switch s, bool on);
    static void toggle(Switch s) { set(s, !isOn(s)); }

    // What is heard: the sound switch and the switch of its own both on.
    static bool isMusicHeard();
    static bool areEffectsHeard();

    // Puts the stored settings into force for a scene that opens: the clock's mode and the still screen.
    static void apply();
};
