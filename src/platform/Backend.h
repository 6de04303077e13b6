#pragma once
// The seam between the engine and a device: audio, the store's storage, the opener, the log,
// the screen's shape. Drawing and input live in each backend's own loop, which reads the scene
// and feeds pointer events to the engine.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct AudioClip;

// What a screen's shape asks of the layout: sideways (the reference), near square, or upright.
enum class ScreenForm : unsigned char { Sideways, Square, Upright };

// Where the store's values live between runs.
class Storage {
public:
    // One change of several kept together: a value, or none to forget the key.
    using Change = std::pair<std::string, std::optional<int>>;
    // A key that holds a list of numbers (MergePolicy::isList) and its new list; empty forgets it.
    using List = std::vector<int>;
    using ListChange = std::pair<std::string, List>;

    virtual ~Storage() = default;
    virtual std::optional<int> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, int value) = 0;
    virtual void remove(const std::string& key) = 0;
    // A list key's values, oldest first; empty when it holds none.
    virtual List getList(const std::string& key) const = 0;
    // False once the device has refused to keep what the game wrote (storage blocked or full): the
    // game plays on with what it holds in memory, and tells the player once.
    virtual bool canSave() const { return true; }
    // Every change at once: a storage that writes a file keeps all of them or, after a crash, none.
    virtual void write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) = 0;
    void apply(const std::vector<Change>& changes) { write(changes, {}); }
    // A write put off because another process held the store: the device's loop tries it again.
    virtual bool writePending() const { return false; }
    virtual void retryWrite() {}
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual Storage& storage() = 0;
    virtual void logLine(const std::string& line) = 0;
    // A line that must be seen whatever becomes of the routine ones (a store that cannot be read,
    // no audio device); a backend that keeps every line keeps it with them.
    virtual void warnLine(const std::string& line) { logLine(line); }
    virtual void openUrl(const std::string& url) = 0;

    // Sound: a clip played once, and music tracks that play from their start while active.
    virtual void playOneShot(const AudioClip& clip, float volume) = 0;
    virtual void startTrack(int trackId, const AudioClip& clip, float volume) = 0;
    virtual void stopTrack(int trackId) = 0;

    // The screen's width divided by its height.
    virtual float aspect() const = 0;

    // The device's own calendar day, YYYYMMDD in its local time; 0 when it cannot tell.
    virtual int localDate() const { return 0; }
    // A text field took the keyboard (`active`, holding `text`) or gave it up: a device with a
    // keyboard of its own (a phone's) shows or hides it.
    virtual void textInputChanged(bool /*active*/, const std::string& /*text*/) {}
    // A line for the player to send on: the system's share sheet where there is one, else the
    // clipboard; true when it went to the clipboard.
    virtual bool shareText(const std::string& /*text*/) { return false; }
    // A short buzz of the device, where it has a vibrator the backend can reach (a phone's browser).
    virtual void vibrate(int /*milliseconds*/) {}
    // What the device's own settings ask of every app, where it says (a browser's media queries):
    // the game's switches start from these while the player has chosen nothing.
    enum class Preference { ReducedMotion, MoreContrast };
    virtual bool prefers(Preference /*p*/) const { return false; }
    // Whether the parts of the game a player meets later (hints, new boards, the statistics) can run
    // now: a browser fetches them the first time one is needed, which takes a connection.
    virtual bool laterPartsReady() { return true; }
};

}  // namespace eng
