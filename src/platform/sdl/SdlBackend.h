#pragma once
// The desktop backend: a resizable high-DPI window drawn through SDL's renderer, mouse and touch
// taps, sound mixed on SDL's audio device, the store in a file, and the desktop's opener. It also runs the desktop's
// frame loop, which sleeps while nothing on the screen moves.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/Backend.h"
#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace eng {
class Engine;
}

namespace eng::sdl {

class Renderer;
class SdlAudio;
class UrlOpener;

class SdlBackend : public Backend {
public:
    struct Options {
        std::string dataDir;       // the store's folder; empty for the user's preference folder
        std::string artDirectory;  // where NAME.svg files are
        int width = 1500;          // the window, in screen points
        int height = 1000;
        bool fitScreen = false;    // the size is the most: the window fits the screen's usable area at its shape
        bool hidden = false;  // for scripted runs that only save a picture
        int sampleRate = 44100;
        std::string opener = "xdg-open";
        std::string appId;  // the desktop's name for the program: the window's class and app id
        std::string icon;   // the art (NAME.svg) of the window's icon; none when empty
        bool echoLog = false;  // the game's routine lines on stderr too; its warnings always go there
    };

    // Throws std::runtime_error when no window can be made; everything else degrades quietly.
    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Backend
    Storage& storage() override { return *storage_; }
    void logLine(const std::string& line) override;
    void warnLine(const std::string& line) override;
    void openUrl(const std::string& url) override;
    bool shareText(const std::string& text) override;  // the desktop's clipboard
    void playOneShot(const AudioClip& clip, float volume) override;
    void startTrack(int trackId, const AudioClip& clip, float volume) override;
    void stopTrack(int trackId) override;
    float aspect() const override;
    int localDate() const override;
    void textInputChanged(bool active, const std::string& text) override;

    // The work that makes the sounds, which the first screen can do without: once that screen is
    // shown and a sound is asked for (a one-shot, or a track whose clip has no samples yet), run()
    // runs it on a thread of its own, then what it gives back on the loop's thread, after which
    // the tracks that waited for their clips start. With the sound off it never runs at all.
    using SoundWork = std::function<std::function<void()>()>;
    void makeSoundsWhenAsked(SoundWork work) { soundWork_ = std::move(work); }

    // The desktop loop: real time, taps, drawing; returns when the window is closed. A screen that
    // has stood still and has no call due sleeps until an event comes.
    void run(Engine& engine);
    // Handles the events waiting in SDL's queue as the loop would; false once the window is closed.
    // For scripted runs that step frames themselves.
    bool pumpEvents(Engine& engine);
    // Draws the scene as it stands and shows it.
    void drawFrame(Engine& engine);
    // Draws the scene as it stands into a PNG file at the window's pixel size.
    bool saveScreenshot(Engine& engine, const std::string& file);

    // A window of that shape as large as the area allows and no larger than asked, in whole points.
    struct Size {
        int width, height;
        friend bool operator==(Size, Size) = default;
    };
    static Size fitted(Size asked, Size area);

    // Pixels of the drawable area, which on a high-DPI screen exceed the window's points.
    int drawableWidth() const;
    int drawableHeight() const;
    // Where a pixel of the drawable area lies on the UI canvas.
    Vec2 toCanvas(float px, float py) const;
    bool audioAvailable() const;
    // Sounds heard now: looping tracks and one-shots not yet at their end.
    int soundsPlaying() const;
    // The folder of the store file (and the settings file); empty when progress cannot be kept.
    const std::string& dataDirectory() const { return dataDirectory_; }
    bool softwareRendering() const { return software_; }

private:
    struct Session;
    bool handleEvent(const SDL_Event& ev, Engine& engine);  // false to quit
    void pointer(Engine& engine, float px, float py, bool down);
    void typingKey(const SDL_KeyboardEvent& key, Engine& engine);
    void toggleFullscreen();
    void writeLog(const std::string& line);
    void flushRepeats();
    void startSoundWork();
    void finishSoundWork();

    Options options_;
    std::unique_ptr<Session> session_;  // SDL itself: started first, stopped last
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<UrlOpener> opener_;
    WindowPtr window_;
    RendererPtr renderer_;
    std::unique_ptr<Renderer> drawer_;
    std::unique_ptr<SdlAudio> audio_;
    bool software_ = false;
    bool vsync_ = false;
    bool redraw_ = true;   // the screen needs drawing even if the scene did not change
    int64_t finger_ = -1;  // the one finger that taps; others are ignored
    bool fingerDown_ = false;
    std::string dataDirectory_;
    std::string lastLine_;
    uint64_t repeats_ = 0;
    SoundWork soundWork_;
    std::thread soundThread_;
    std::mutex soundMutex_;
    std::function<void()> soundsMade_;  // from the thread, under soundMutex_
    Uint32 soundsMadeEvent_ = 0;
};

}  // namespace eng::sdl
