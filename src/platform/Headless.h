#pragma once
// The headless backend: no window, no audio device, deterministic game time. It records what a
// player would have heard and seen leave the game (sounds, buzzes, opened addresses, log lines), and
// drives the engine frame by frame, with taps delivered as the game's input would deliver them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Ui.h"

namespace eng {

class MemoryStorage : public Storage {
public:
    std::map<std::string, int> values;
    std::optional<int> get(const std::string& key) const override {
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, int value) override { values[key] = value; }
    void remove(const std::string& key) override { values.erase(key); }
    std::map<std::string, List> lists;
    List getList(const std::string& key) const override {
        auto it = lists.find(key);
        return it == lists.end() ? List{} : it->second;
    }
    void write(const std::vector<Change>& changes, const std::vector<ListChange>& newLists) override {
        for (const auto& [key, value] : changes) value ? set(key, *value) : remove(key);
        for (const auto& [key, list] : newLists) list.empty() ? (void)lists.erase(key) : (void)(lists[key] = list);
    }
};

class HeadlessBackend : public Backend {
public:
    struct Sound {
        std::string clip;
        uint64_t frame;
    };

    MemoryStorage memory;
    Storage* store = &memory;  // a test or tool may put another storage behind the game
    // The log's last lines, oldest first: a long run keeps at least kLogKept of them and counts the
    // older ones, so its memory stays flat however long it runs.
    static constexpr size_t kLogKept = 1000;
    std::vector<std::string> logLines;
    size_t logLinesDropped = 0;
    size_t logLineCount() const { return logLinesDropped + logLines.size(); }
    std::vector<std::string> openedUrls;
    std::vector<Sound> sounds;
    std::vector<uint64_t> buzzes;  // the frame of each vibration
    std::map<int, std::string> playingTracks;  // track id -> clip name
    std::vector<std::string> trackStarts;      // every start, in order
    float screenAspect = 1.5f;
    bool echoLog = false;  // also print log lines to stderr
    int date = 20260101;   // the device's calendar day, YYYYMMDD; a test moves it
    bool keyboardShown = false;  // a text field has the keyboard
    std::optional<std::string> clipboard;  // the last text the game put on the clipboard
    bool prefersReducedMotion = false, prefersMoreContrast = false;  // the device's own settings

    Storage& storage() override { return *store; }
    void logLine(const std::string& line) override;
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }
    bool prefers(Preference p) const override {
        return p == Preference::ReducedMotion ? prefersReducedMotion : prefersMoreContrast;
    }
    void playOneShot(const AudioClip& clip, float volume) override;
    void startTrack(int trackId, const AudioClip& clip, float volume) override;
    void stopTrack(int trackId) override { playingTracks.erase(trackId); }
    float aspect() const override { return screenAspect; }
    int localDate() const override { return date; }
    void textInputChanged(bool active, const std::string&) override { keyboardShown = active; }
    bool shareText(const std::string& text) override {
        clipboard = text;
        return true;
    }
    void vibrate(int) override { buzzes.push_back(Engine::hasCurrent() ? Engine::current().frameCount() : 0); }

    size_t soundCount(const std::string& clip) const;
};

// A backend and its engine, run at 60 frames per second of game time.
class HeadlessGame {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    HeadlessBackend backend;
    Engine engine{backend};

    void runFrames(int n);
    void runSeconds(double seconds);  // whole frames, rounded up

    // A tap release where a player would tap: at the centre of the object's hit area (or of its UI
    // box). Returns whether the tap reached that object; a shown popup, for one, takes it instead.
    bool tap(GameObject* obj);
    bool tap(const std::string& objectName);
    bool tapAt(Vec2 world);  // a tap at a board position; returns whether anything took it
    bool pressButton(const std::string& buttonName) { return tap(buttonName); }
    // Text as a keyboard types it into the field that has the keyboard, and its keys.
    void type(const std::string& text) { engine.textTyped(text); }
    void pressKey(TextKey key) { engine.textKey(key); }

    // A key press by name, handled exactly as the desktop and the browser handle it ("Right",
    // "Space", "Ctrl+Z", "Escape"); returns whether anything took it.
    bool key(const std::string& name) { return engine.keyPress(name); }
    // The tap release callback of every component of the object, with no routing at all.
    void sendTapRelease(GameObject* obj);

    // Where a tap on this object lands, in canvas units.
    std::optional<Vec2> tapPoint(GameObject* obj) const;
};

}  // namespace eng
