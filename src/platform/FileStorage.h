#pragma once
// The store kept in a folder on the device: one small text file of `key value` lines, read once at
// start and rewritten whole, atomically, at every change. Plain C++ and POSIX, so any backend and
// any test can use it.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/Backend.h"

namespace eng {

class FileStorage : public Storage {
public:
    using LogFn = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "store.txt";
    static constexpr size_t kMaxFileBytes = 64 * 1024;  // the game keeps a handful of values

    // Reads DIRECTORY/store.txt, making the folder if it is missing. A damaged file is moved aside
    // to store.txt.damaged-<unix time>, never overwritten, and its readable lines are kept.
    FileStorage(std::string directory, LogFn log);

    std::optional<int> get(const std::string& key) const override;
    void set(const std::string& key, int value) override;

    const std::string& path() const { return path_; }
    const std::map<std::string, int>& values() const { return values_; }

private:
    void load();
    void setAsideDamaged(const std::string& why, size_t damagedLines);
    void save();
    void cannotSave(const std::string& why);
    static bool writableKey(const std::string& key);

    std::string directory_;
    std::string path_;
    LogFn log_;
    std::map<std::string, int> values_;  // sorted, so the file is written in key order
    std::set<std::string> unwritableKeysLogged_;
    bool saveFailureLogged_ = false;
    bool mustNotOverwrite_ = false;  // a damaged file we could not move aside stays as it is
};

}  // namespace eng
