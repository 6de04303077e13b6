#include "platform/FileStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string_view>
#include <system_error>

namespace eng {

namespace {

std::string errnoText(int err) { return std::strerror(err); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// One line as we write it: a key of visible characters, blanks, a 32-bit decimal, blanks.
bool parseLine(std::string_view line, std::string& key, int& value) {
    size_t i = 0;
    while (i < line.size() && line[i] > ' ' && line[i] < 0x7f) ++i;
    if (i == 0 || i == line.size() || !isBlank(line[i])) return false;
    key.assign(line.substr(0, i));
    while (i < line.size() && isBlank(line[i])) ++i;
    size_t end = line.size();
    while (end > i && isBlank(line[end - 1])) --end;
    if (i == end) return false;
    const char* first = line.data() + i;
    const char* last = line.data() + end;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last;
}

// Reads a whole regular file of bounded size; on failure says why.
bool readSmallFile(const std::string& path, std::string& out, std::string& why) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        why = errnoText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "not a regular file";
        ::close(fd);
        return false;
    }
    char buf[4096];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > FileStorage::kMaxFileBytes) {
            why = "too large";
            ::close(fd);
            return false;
        }
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

FileStorage::FileStorage(std::string directory, LogFn log) : directory_(std::move(directory)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::cerr << line << '\n'; };
    if (directory_.empty()) directory_ = ".";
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
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;  // nothing new to keep
    values_[key] = value;
    if (!writableKey(key) && unwritableKeysLogged_.insert(key).second)
        log_("store key \"" + key + "\" cannot be written to " + path_ + "; it lasts until the game closes");
    save();
}

bool FileStorage::writableKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c <= ' ' || c >= 0x7f) return false;
    return true;
}

// ---- reading ----

void FileStorage::load() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return;  // the first run, or no folder: nothing to read
        // Whatever is there cannot even be looked at, so it cannot be kept safe either: leave it be.
        mustNotOverwrite_ = true;
        saveFailureLogged_ = true;
        log_("store file " + path_ + " cannot be read (" + errnoText(errno) +
             "), so progress cannot be saved; starting from defaults");
        return;
    }
    std::string data, why;
    if (!readSmallFile(path_, data, why)) {
        setAsideDamaged(why, 0);
        return;
    }

    size_t damaged = 0;
    size_t start = 0;
    bool anyLine = false;
    while (start < data.size()) {
        size_t nl = data.find('\n', start);
        bool complete = nl != std::string::npos;
        std::string_view line(data.data() + start, (complete ? nl : data.size()) - start);
        start = complete ? nl + 1 : data.size();
        bool blank = true;
        for (char c : line) blank = blank && isBlank(c);
        if (blank) continue;
        anyLine = true;
        std::string key;
        int value = 0;
        // We always end the file with a newline: a last line without one was cut short.
        if (!complete || !parseLine(line, key, value)) {
            ++damaged;
            continue;
        }
        values_[key] = value;  // a key written twice: the later line wins, as in any config file
    }
    if (!anyLine)
        setAsideDamaged("empty", 0);
    else if (damaged > 0)
        setAsideDamaged("unreadable lines", damaged);
}

void FileStorage::setAsideDamaged(const std::string& why, size_t damagedLines) {
    const std::string base = path_ + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string aside = base;
    for (int n = 1; exists(aside); ++n) aside = base + "-" + std::to_string(n);  // never over an older one

    std::string what = "store file " + path_ + " is damaged (" + why;
    if (damagedLines > 0) what += ": " + std::to_string(damagedLines);
    what += ")";
    std::string kept =
        values_.empty() ? "starting from defaults" : "keeping " + std::to_string(values_.size()) + " readable values";
    if (::rename(path_.c_str(), aside.c_str()) != 0) {
        mustNotOverwrite_ = true;
        saveFailureLogged_ = true;  // this line already says it
        log_(what + "; it could not be moved aside (" + errnoText(errno) + "), so progress cannot be saved; " + kept);
        return;
    }
    log_(what + "; kept as " + aside + ", " + kept);
    if (!values_.empty()) save();  // the readable values survive the next start too
}

// ---- writing ----

void FileStorage::cannotSave(const std::string& why) {
    if (saveFailureLogged_) return;
    saveFailureLogged_ = true;
    log_("progress cannot be saved: " + why);
}

void FileStorage::save() {
    if (mustNotOverwrite_) return;
    std::string text;
    for (auto& [key, value] : values_)
        if (writableKey(key)) text += key + " " + std::to_string(value) + "\n";

    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        cannotSave(tmp + ": " + errnoText(errno));
        return;
    }
    bool ok = writeAll(fd, text);
    int err = ok ? 0 : errno;
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), path_.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        cannotSave(path_ + ": " + errnoText(err));
        return;
    }
    // The rename itself lasts through a power cut only once the folder is synced.
    int dir = ::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

}  // namespace eng
