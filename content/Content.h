#pragma once
// The authored material: the three scenes, their objects and templates, and the synthesised
// sounds. Every program of the game starts the same way: start(), then open the first scene.

#include <functional>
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

// The one start-up of every program, test, benchmark and fuzz target: the static state as a new
// process finds it, the clips, the scenes registered. A caller that makes the clips itself (at
// another moment, as the desktop and the web page do around their first frame) passes MakeClips::Later.
enum class MakeClips { Now, Later };
void start(eng::Engine& engine, const Settings& settings, MakeClips clips = MakeClips::Now);

// Makes the clips once per process; later calls do nothing.
void loadAssets(const Settings& settings);
// The same for a start that shows its first screen before it makes any sound: names the clips,
// which stay silent until the returned work has run (on any thread) and the function that work
// gives back has run on the thread that plays the sounds. Empty work if the clips were made. The
// music comes at a quarter of the rate (`AudioClip::raise`), for the desktop's mixer to raise.
std::function<std::function<void()>()> loadAssetsLater(const Settings& settings);
inline constexpr const char* kFirstScene = "HomeScene";

// The source tree's art folder (NAME.svg files), for tests and benchmarks run from the build tree.
// The installed game never calls it: it finds its own copy beside its program.
std::string artDirectory();

}  // namespace content
