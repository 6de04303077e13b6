#pragma once
// The store kept in a folder on the device: one small text file of `key value` lines, read once at
// start and rewritten whole, atomically, at every change. Every process of the player shares it: a
// save reads the file again under a lock and merges it with what this process changed, key by key
// (MergePolicy), so a second window never rolls back what the first one stored. Plain C++ and
// POSIX, so any backend and any test can use it.

#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Callback.h"
#include "platform/Backend.h"
#include "platform/WholeFile.h"

namespace eng {

class FileStorage : public Storage {
public:
    using LogFn = Callback<void(const std::string&)>;
    static constexpr const char* kFileName = "store.txt";
    static constexpr const char* kLockName = "store.txt.lock";  // taken for every read-merge-write
    static constexpr size_t kMaxFileBytes = 64 * 1024;          // the game keeps a handful of values
    // Ends the name of a damaged copy of a file larger than kMaxFileBytes: it holds the first that many.
    static constexpr const char* kCutSuffix = "-first-64KB";

    // Reads DIRECTORY/store.txt, making the folder if it is missing. A damaged file is kept as
    // store.txt.damaged-<unix time> (its first 64 KB as ...-first-64KB when larger) and stays in place until a good file has replaced it; its
    // readable lines are kept. A file that cannot be read is left alone and never written over.
    FileStorage(std::string directory, LogFn log);
    // Writes what still waits for the lock, waiting for it at most kClosingPatience.
    ~FileStorage() override;

    // A save never waits for the lock: while another process holds it, the changes are kept here
    // and written by the next save, by retryWrite (the window's loop calls it every
    // kRetrySeconds) or, at the latest, as the store closes.
    static constexpr double kRetrySeconds = 0.25;
    static constexpr std::chrono::milliseconds kClosingPatience{2000};
    bool writePending() const override { return pending_; }
    void retryWrite() override;
    // What still waits, written now, waiting for the lock at most kClosingPatience; said when it cannot.
    void finishWrites();

    std::optional<int> get(const std::string& key) const override;
    void set(const std::string& key, int value) override;
    void remove(const std::string& key) override;
    List getList(const std::string& key) const override;
    void write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) override;  // one rewrite

    const std::string& path() const { return path_; }
    const std::map<std::string, int>& values() const { return values_; }
    const std::map<std::string, List>& lists() const { return lists_; }

private:
    struct Parsed;
    static Parsed parse(const WholeFile& file);
    void load();
    std::optional<std::string> keepAside(const WholeFile& file, std::string& why, bool& fresh);
    bool change(const std::string& key, std::optional<int> value);  // true when the value is new
    bool changeList(const std::string& key, const List& list);      // the same for a list
    void save(std::chrono::steady_clock::time_point until = {});  // waits for the lock no later than `until`
    bool writeFile(const std::map<std::string, int>& values, const std::map<std::string, List>& lists);
    void cannotSave(const std::string& kind, const std::string& why);
    void removeStaleTemporaries();
    static bool writableKey(const std::string& key);

    std::string directory_;
    std::string path_;
    LogFn log_;
    std::map<std::string, int> values_;  // sorted, so the file is written in key order
    std::map<std::string, int> base_;    // what the file held when this process last read or wrote it
    std::map<std::string, List> lists_;     // the list keys, apart: the same rules of merging
    std::map<std::string, List> listBase_;
    std::set<std::string> changed_;      // keys this process has written since
    std::set<std::string> removed_;      // keys this process has forgotten since
    WholeFile::Stamp stamp_;             // the file as this process last read or wrote it
    std::set<std::string> unwritableKeysLogged_;
    std::set<std::string> failuresSaid_;  // each kind of failure is said once
    bool mustNotOverwrite_ = false;       // a file we cannot read, or cannot keep safe, stays as it is
    bool pending_ = false;                // changes wait for another process's lock
};

}  // namespace eng
