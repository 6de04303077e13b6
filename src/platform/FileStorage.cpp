#include "platform/FileStorage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "numbers/IntegerText.h"
#include "platform/MergePolicy.h"
#include "platform/WholeFile.h"

namespace eng {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// One line as we write it, or as a person writes one: blanks around the key and the value, a key of
// visible characters, a 32-bit decimal with an optional sign, or for a list key comma-separated ones.
bool parseLine(std::string_view line, std::string& key, int& value, Storage::List& list) {
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    const size_t keyStart = i;
    while (i < line.size() && line[i] > ' ' && line[i] < 0x7f) ++i;
    if (i == keyStart || i == line.size() || !isBlank(line[i])) return false;
    key.assign(line.substr(keyStart, i - keyStart));
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t end = line.size();
    while (end > i && isBlank(line[end - 1])) --end;
    if (MergePolicy::isList(key)) {
        std::optional<Storage::List> values = MergePolicy::readList(key, line.substr(i, end - i));
        if (values) list = std::move(*values);
        return values.has_value();
    }
    std::optional<int32_t> number = numbers::readInteger(line.substr(i, end - i), {.plusSign = true});
    if (number) value = *number;
    return number.has_value();
}

// Key by key, into `merged` (which holds what the file holds now): what only one side changed
// since we last agreed is taken; what both changed is settled by the key's policy; a key we hold
// is never dropped, except one that follows its latest writer and that another window has
// forgotten since (a finished game's board). A key forgotten here goes, unless another window has
// written it since and its rule keeps theirs over ours.
template <typename V>
void mergeKeys(std::map<std::string, V>& merged, const std::map<std::string, V>& mine,
               const std::map<std::string, V>& base, const std::map<std::string, V>& theirs,
               const std::set<std::string>& changed, const std::set<std::string>& removed, bool fileRead) {
    for (auto& [key, value] : mine) {
        auto b = base.find(key);
        auto t = theirs.find(key);
        const bool changedHere = changed.count(key) > 0;
        if (t == theirs.end() && !changedHere && fileRead && MergePolicy::of(key) == MergePolicy::Keep::Latest)
            continue;
        if (t == theirs.end())
            merged[key] = value;
        else if (!changedHere)
            continue;
        else if (b != base.end() && t->second == b->second)
            merged[key] = value;
        else
            merged[key] = MergePolicy::merge(key, value, t->second);
    }
    for (const std::string& key : removed) {
        auto b = base.find(key);
        auto t = merged.find(key);
        if (t != merged.end() && ((b != base.end() && t->second == b->second) ||
                                  MergePolicy::of(key) == MergePolicy::Keep::Latest))
            merged.erase(t);
    }
}

// lstat does not follow links, so a dangling link also counts as taken and rename() will not
// replace it.
bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// The lock every process of the player holds while it reads, merges and writes the store. The
// kernel lets go of it when its holder ends, however it ends.
class StoreLock {
public:
    ~StoreLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Empty when held; otherwise why not, with `busy` set when another process holds it. Waits
    // for it no later than `until`: a save in the middle of a frame does not wait at all.
    std::string take(const std::string& path, bool& busy,
                     std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point{}) {
        busy = false;
        // Read-only is enough for flock, so a lock file left by another user still serves.
        fd_ = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd_ < 0) return errnoText(errno);
        struct stat st {};
        if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return "not a regular file";
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            if (errno != EWOULDBLOCK) return {};  // a file system without locks: write as before
            if (std::chrono::steady_clock::now() >= until) {
                busy = true;
                return "another program holds it";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return {};
    }

private:
    int fd_ = -1;
};

}  // namespace

struct FileStorage::Parsed {
    std::map<std::string, int> values;
    std::map<std::string, List> lists;
    size_t damagedLines = 0;
    bool anyLine = false;
};

FileStorage::FileStorage(std::string directory, LogFn log) : directory_(std::move(directory)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::cerr << line << '\n'; };
    if (directory_.empty()) directory_.assign(1, '.');  // not = ".": GCC 12 at -O3 warns falsely of an overlap
    path_ = directory_ + "/" + kFileName;
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);  // a failure shows at the first save
    load();
}

std::optional<int> FileStorage::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void FileStorage::set(const std::string& key, int value) {
    if (change(key, value)) save();
}

void FileStorage::remove(const std::string& key) {
    if (change(key, std::nullopt)) save();
}

Storage::List FileStorage::getList(const std::string& key) const {
    auto it = lists_.find(key);
    return it == lists_.end() ? List{} : it->second;
}

void FileStorage::write(const std::vector<Change>& changes, const std::vector<ListChange>& lists) {
    bool any = false;
    for (const auto& [key, value] : changes) any = change(key, value) || any;
    for (const auto& [key, list] : lists) any = changeList(key, list) || any;
    if (any) save();
}

bool FileStorage::changeList(const std::string& key, const List& list) {
    auto it = lists_.find(key);
    if (list.empty()) {
        if (it == lists_.end()) return false;
        lists_.erase(it);
        removed_.insert(key);
        changed_.erase(key);
        return true;
    }
    if (it != lists_.end() && it->second == list && WholeFile::Stamp::of(path_) == stamp_) return false;
    lists_[key] = list;
    changed_.insert(key);
    removed_.erase(key);
    if (!writableKey(key) && unwritableKeysLogged_.insert(key).second)
        log_("store key \"" + key + "\" cannot be written to " + path_ + "; it lasts until the game closes");
    return true;
}

bool FileStorage::change(const std::string& key, std::optional<int> value) {
    auto it = values_.find(key);
    if (!value) {
        if (it == values_.end()) return false;
        values_.erase(it);
        removed_.insert(key);
        changed_.erase(key);
        return true;
    }
    // Nothing new to keep, unless another window has written since: then this is the last word.
    if (it != values_.end() && it->second == *value && WholeFile::Stamp::of(path_) == stamp_) return false;
    values_[key] = *value;
    changed_.insert(key);
    removed_.erase(key);
    if (!writableKey(key) && unwritableKeysLogged_.insert(key).second)
        log_("store key \"" + key + "\" cannot be written to " + path_ + "; it lasts until the game closes");
    return true;
}

// Accepts just what parseLine() can read back. A key "best score" with value 7 would come back as
// key "best" followed by "score 7", which is no number.
bool FileStorage::writableKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

// ---- reading ----

FileStorage::Parsed FileStorage::parse(const WholeFile& file) {
    Parsed p;
    std::string_view data = file.bytes;
    if (data.substr(0, kByteOrderMark.size()) == kByteOrderMark) data.remove_prefix(kByteOrderMark.size());
    size_t start = 0;
    while (start < data.size()) {
        size_t nl = data.find('\n', start);
        bool complete = nl != std::string_view::npos;
        std::string_view line = data.substr(start, (complete ? nl : data.size()) - start);
        start = complete ? nl + 1 : data.size();
        bool blank = true;
        for (char c : line) blank = blank && isBlank(c);
        if (blank) continue;
        p.anyLine = true;
        std::string key;
        int value = 0;
        List list;
        // We always end the file with a newline: a last line without one was cut short.
        if (!complete || !parseLine(line, key, value, list)) {
            ++p.damagedLines;
            continue;
        }
        // A key written twice: the later line wins, as in any config file.
        if (MergePolicy::isList(key))
            p.lists[key] = std::move(list);
        else
            p.values[key] = value;
    }
    return p;
}

void FileStorage::load() {
    WholeFile file = WholeFile::read(path_, kMaxFileBytes);
    std::string damage;
    switch (file.status) {
        case WholeFile::Status::Missing:
            return;  // the first run, or no folder yet: nothing to read
        case WholeFile::Status::NotRegular:
        case WholeFile::Status::Unreadable:
            // Not damaged, only out of reach (owned by another user, say): it stays exactly as it is.
            mustNotOverwrite_ = true;
            log_("store file " + path_ + " cannot be read (" + file.why +
                 "), so progress can neither be read nor saved; playing on from defaults");
            return;
        case WholeFile::Status::Directory:
        case WholeFile::Status::TooLarge:
            damage = file.why;
            break;
        case WholeFile::Status::Read: {
            Parsed p = parse(file);
            values_ = base_ = p.values;
            lists_ = listBase_ = p.lists;
            stamp_ = file.stamp;
            if (!p.anyLine)
                damage = "empty";
            else if (p.damagedLines > 0)
                damage = "unreadable lines: " + std::to_string(p.damagedLines);
            break;
        }
    }
    if (damage.empty()) return;

    const std::string what = "store file " + path_ + " is damaged (" + damage + ")";
    const std::string kept =
        values_.empty() && lists_.empty() ? "starting from defaults"
                                          : "keeping " + std::to_string(values_.size() + lists_.size()) + " readable values";
    std::string why;
    std::optional<std::string> aside;
    {
        StoreLock lock;
        bool busy = false;
        lock.take(directory_ + "/" + kLockName, busy);  // without it, keeping a copy is still worth trying
        bool fresh = false;
        aside = keepAside(file, why, fresh);
    }
    if (!aside) {
        mustNotOverwrite_ = true;
        log_(what + "; it could not be kept aside (" + why + "), so progress cannot be saved; " + kept);
        return;
    }
    log_(what + "; kept as " + *aside + ", " + kept);
    if (!values_.empty() || !lists_.empty()) save();  // the readable values survive the next start too
}

// A damaged store is copied to a name of its own and, a folder apart, left in place as well, so
// that a save which then fails loses nothing: the file goes only when a good one replaces it. A copy,
// not a second link: a hand edit in place must not change what was kept. A file larger than any
// store is copied only as far as a store can reach, and the copy's name says so: a stray 2 GB file
// never costs 2 GB of memory or of disk.
std::optional<std::string> FileStorage::keepAside(const WholeFile& file, std::string& why, bool& fresh) {
    const std::string prefix = std::string(kFileName) + ".damaged-";
    const bool folder = file.status == WholeFile::Status::Directory;
    const bool cut = !folder && file.stamp.size > static_cast<off_t>(kMaxFileBytes);
    fresh = false;
    WholeFile whole;
    if (!folder) {
        const size_t reach = cut ? kMaxFileBytes : static_cast<size_t>(file.stamp.size);
        whole = WholeFile::read(path_, reach);
        if (whole.status == WholeFile::Status::TooLarge && cut) {
            whole.bytes.resize(reach);
        } else if (whole.status != WholeFile::Status::Read) {
            why = whole.why;
            return std::nullopt;
        }
        // Kept by an earlier start that could not save since: that copy still holds these bytes.
        std::error_code ec;
        for (auto& e : std::filesystem::directory_iterator(directory_, ec)) {
            struct stat st {};
            if (e.path().filename().string().rfind(prefix, 0) == 0 && ::lstat(e.path().c_str(), &st) == 0 &&
                S_ISREG(st.st_mode) && st.st_size == static_cast<off_t>(whole.bytes.size()) &&
                (e.path().string().ends_with(kCutSuffix) == cut) &&
                WholeFile::read(e.path().string(), whole.bytes.size()).bytes == whole.bytes)
                return e.path().string();
        }
    }
    const std::string base = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0; n < 1000; ++n) {
        std::string aside = n == 0 ? base : base + "-" + std::to_string(n);  // never over an older one
        if (cut) aside += kCutSuffix;
        if (exists(aside)) continue;
        int err = 0;
        if (folder) {
            // A folder holds no progress of ours and takes the file's place: it moves aside whole.
            if (::rename(path_.c_str(), aside.c_str()) != 0) err = errno;
        } else if (auto failed = WholeFile::write(aside, whole.bytes)) {
            err = failed->error;
        }
        if (err != 0) {
            why = errnoText(err);
            return std::nullopt;
        }
        fresh = true;
        return aside;
    }
    why = "too many damaged copies already";
    return std::nullopt;
}

// ---- writing ----

void FileStorage::cannotSave(const std::string& kind, const std::string& why) {
    if (!failuresSaid_.insert(kind).second) return;
    log_("progress cannot be saved: " + why);
}

// Left behind by a process killed in the middle of a save; only the lock's holder writes one.
void FileStorage::removeStaleTemporaries() {
    const std::string prefix = std::string(kFileName) + ".tmp";
    std::error_code ec;
    for (auto& e : std::filesystem::directory_iterator(directory_, ec)) {
        struct stat st {};
        if (e.path().filename().string().rfind(prefix, 0) == 0 && ::lstat(e.path().c_str(), &st) == 0 &&
            (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
            ::unlink(e.path().c_str());
    }
}

FileStorage::~FileStorage() { finishWrites(); }

void FileStorage::finishWrites() {
    // The window closing: what waits for another process's lock gets a last, bounded chance.
    if (pending_) save(std::chrono::steady_clock::now() + kClosingPatience);
    if (pending_)
        cannotSave("lock: closing", directory_ + "/" + kLockName + ": another program held it as the game closed; " +
                                        "the last changes were not saved");
}

void FileStorage::retryWrite() {
    if (pending_) save();
}

void FileStorage::save(std::chrono::steady_clock::time_point until) {
    if (mustNotOverwrite_) return;
    const std::string lockPath = directory_ + "/" + kLockName;
    StoreLock lock;
    bool busy = false;
    if (std::string why = lock.take(lockPath, busy, until); !why.empty()) {
        // Held by another window: the changes stay here and go with the next save or retry.
        pending_ = busy;
        if (!busy) cannotSave("lock: " + why, lockPath + ": " + why);
        return;
    }
    pending_ = false;
    removeStaleTemporaries();

    // What the file holds now, perhaps written by another window since we last looked.
    WholeFile file = WholeFile::read(path_, kMaxFileBytes);
    Parsed theirs;
    switch (file.status) {
        case WholeFile::Status::Missing:
            break;
        case WholeFile::Status::NotRegular:
        case WholeFile::Status::Unreadable:
            cannotSave("read: " + file.why, path_ + " cannot be read (" + file.why + ")");
            return;
        case WholeFile::Status::Read:
            theirs = parse(file);
            if (theirs.anyLine && theirs.damagedLines == 0) break;
            [[fallthrough]];
        case WholeFile::Status::Directory:
        case WholeFile::Status::TooLarge: {
            std::string why;
            bool fresh = false;
            auto aside = keepAside(file, why, fresh);
            if (!aside) {
                cannotSave("aside: " + why, path_ + " is damaged and could not be kept aside (" + why + ")");
                return;
            }
            if (fresh) log_("store file " + path_ + " was damaged by another program; kept as " + *aside);
            break;
        }
    }

    const bool fileRead = file.status == WholeFile::Status::Read && theirs.damagedLines == 0;
    std::map<std::string, int> merged = theirs.values;
    mergeKeys(merged, values_, base_, theirs.values, changed_, removed_, fileRead);
    std::map<std::string, List> mergedLists = theirs.lists;
    mergeKeys(mergedLists, lists_, listBase_, theirs.lists, changed_, removed_, fileRead);
    if (!writeFile(merged, mergedLists)) return;
    stamp_ = WholeFile::Stamp::of(path_);
    changed_.clear();
    removed_.clear();
    values_ = merged;
    base_ = std::move(merged);
    lists_ = mergedLists;
    listBase_ = std::move(mergedLists);
}

bool FileStorage::writeFile(const std::map<std::string, int>& values, const std::map<std::string, List>& lists) {
    // Both in key order, as one sorted file.
    std::string text;
    auto v = values.begin();
    auto l = lists.begin();
    while (v != values.end() || l != lists.end()) {
        if (l == lists.end() || (v != values.end() && v->first < l->first)) {
            if (writableKey(v->first)) text += v->first + " " + std::to_string(v->second) + "\n";
            ++v;
        } else {
            if (writableKey(l->first)) text += l->first + " " + MergePolicy::listText(l->first, l->second) + "\n";
            ++l;
        }
    }
    if (text.empty()) return true;  // an empty file would read as damaged; there is nothing to keep

    if (auto failed = WholeFile::write(path_, text)) {
        cannotSave(failed->step + ": " + errnoText(failed->error), failed->path + ": " + errnoText(failed->error));
        return false;
    }
    // The rename itself lasts through a power cut only once the folder is synced.
    int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

}  // namespace eng
