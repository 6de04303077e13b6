#pragma once
// The authored material: the three scenes, their objects and templates, and the synthesised
// sounds. Every program of the game starts the same way: load the assets, register the scenes,
// open the first one.

#include <string>

namespace eng {
class Engine;
}

namespace content {

struct Settings {
    // The maker's social-media page, opened by the home screen's link.
    std::string socialUrl = "https://www.facebook.com/glowgridgame";
    // Sounds are made at this rate; the desktop opens its device at the same rate.
    int sampleRate = 44100;
    // Headless tools skip making the sounds (the clips stay silent, their names still recorded).
    bool synthesiseAudio = true;
};

// Makes the clips once per process; later calls do nothing.
void loadAssets(const Settings& settings);
void registerScenes(eng::Engine& engine, const Settings& settings);
inline constexpr const char* kFirstScene = "HomeScene";

// The source tree's art folder (NAME.svg files), for tests and benchmarks run from the build tree.
// The installed game never calls it: it finds its own copy beside its program.
std::string artDirectory();

}  // namespace content
