// The store file reader: any bytes as store.txt. Whatever it finds, the store starts with exactly
// the lines it can read safely, keeps a damaged file aside whole, says so in one line, and saves
// normally afterwards.

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileStorage.h"
#include "tests/fuzz/FuzzCheck.h"

namespace fs = std::filesystem;

namespace {

// A folder of this run's own (mkdtemp), in memory where the machine has one: every input is
// written and read back. libFuzzer may end a run without exit handlers, so each run first clears
// the folders of its own user's runs gone; another user's folders are never in its way.
struct WorkDir {
    fs::path path;
    WorkDir() {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const std::string prefix = "glowgrid-fuzz-store-";
        std::error_code ec;
        for (auto& e : fs::directory_iterator(base, ec)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            pid_t pid = static_cast<pid_t>(std::atol(name.c_str() + prefix.size()));
            struct stat st {};
            if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH && ::stat(e.path().c_str(), &st) == 0 &&
                st.st_uid == ::getuid())
                fs::remove_all(e.path(), ec);
        }
        std::string name = (base / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (::mkdtemp(name.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        path = name;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& workDir() {
    static const WorkDir dir;
    return dir.path;
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// What a reader may take from the file, worked out the plain way: after a byte-order mark at the
// very start, a complete line of blanks, a key of visible characters, blanks, an optional sign and
// digits within 32 bits (for a key that holds a list, one or more of those between commas),
// trailing blanks.
struct Expected {
    std::map<std::string, int> values;
    std::map<std::string, std::vector<int>> lists;
    bool damaged = false;
};

// "-12" or "+7" within 32 bits.
bool readNumber(const std::string& digits, int& out) {
    bool negative = !digits.empty() && digits[0] == '-';
    bool plus = !digits.empty() && digits[0] == '+';
    std::string body = negative || plus ? digits.substr(1) : digits;
    bool number = !body.empty() && body.find_first_not_of("0123456789") == std::string::npos;
    long long value = 0;
    for (char c : number ? body : std::string()) {
        value = value * 10 + (c - '0');
        if (value > 1LL << 32) break;  // far enough past any 32-bit value to say it is out
    }
    if (negative) value = -value;
    if (!number || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// The keys that hold lists, as the store's rules name them.
bool isListKey(const std::string& key) {
    return key.rfind("recent.", 0) == 0 || key.rfind("relaxedRecent.", 0) == 0 || key == "dailyDays" ||
           key == "endlessSize";
}

// What stands between a list's numbers: a size is written rows x columns, "9x11".
char jointOf(const std::string& key) { return key == "endlessSize" ? 'x' : ','; }

Expected expectedFrom(const std::string& bytes) {
    Expected e;
    if (bytes.size() > eng::FileStorage::kMaxFileBytes) {
        e.damaged = true;
        return e;
    }
    bool anyLine = false;
    size_t start = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        bool complete = nl != std::string::npos;
        std::string line = bytes.substr(start, (complete ? nl : bytes.size()) - start);
        start = complete ? nl + 1 : bytes.size();
        while (!line.empty() && blank(line.back())) line.pop_back();
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        anyLine = true;
        size_t b = 0;
        while (b < line.size() && blank(line[b])) ++b;
        size_t k = b;
        while (k < line.size() && line[k] > ' ' && line[k] < 0x7f) ++k;
        size_t v = k;
        while (v < line.size() && blank(line[v])) ++v;
        const std::string key = line.substr(b, k - b), digits = line.substr(v);
        std::vector<int> numbers;
        bool readable = complete && k != b && v != k;
        const char joint = jointOf(key);
        for (size_t at = 0; readable; at = digits.find(joint, at) + 1) {
            int n = 0;
            readable = readNumber(digits.substr(at, digits.find(joint, at) - at), n);
            numbers.push_back(n);
            if (digits.find(joint, at) == std::string::npos) break;
        }
        if (!readable || (numbers.size() > 1 && !isListKey(key))) {
            e.damaged = true;
            continue;
        }
        if (isListKey(key))
            e.lists[key] = numbers;
        else
            e.values[key] = numbers[0];
    }
    if (!anyLine) e.damaged = true;
    return e;
}

std::vector<fs::path> damagedCopies() {
    std::vector<fs::path> out;
    for (auto& f : fs::directory_iterator(workDir()))
        if (f.path().filename().string().rfind("store.txt.damaged-", 0) == 0) out.push_back(f.path());
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = workDir();
    for (auto& f : fs::directory_iterator(dir)) fs::remove_all(f.path());
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    { std::ofstream(dir / "store.txt", std::ios::binary) << bytes; }

    std::vector<std::string> log;
    auto logTo = [&log](const std::string& l) { log.push_back(l); };
    const Expected want = expectedFrom(bytes);
    {
        eng::FileStorage store(dir.string(), logTo);
        FUZZ_CHECK(store.values() == want.values && store.lists() == want.lists,
                   "the store kept other values than the readable lines");
        FUZZ_CHECK(log.size() == (want.damaged ? 1u : 0u), "a damaged file is said once, a sound one never");
        auto copies = damagedCopies();
        if (want.damaged) {
            FUZZ_CHECK(copies.size() == 1 && readFile(copies[0]) == bytes.substr(0, eng::FileStorage::kMaxFileBytes),
                       "the damaged file is kept aside whole, as far as a store reaches");
            // The readable values, and only they, are saved at once; with none, the damaged file
            // stays in its place until a good one replaces it.
            std::map<std::string, std::string> lines;
            for (auto& [key, value] : want.values) lines[key] = std::to_string(value);
            for (auto& [key, list] : want.lists)
                for (int n : list) lines[key] += (lines[key].empty() ? "" : std::string(1, jointOf(key))) + std::to_string(n);
            std::string text;
            for (auto& [key, value] : lines) text += key + " " + value + "\n";
            FUZZ_CHECK(readFile(dir / "store.txt") == (text.empty() ? bytes : text),
                       "the readable values are saved at once, or the damaged file stays in place");
        } else {
            FUZZ_CHECK(copies.empty() && readFile(dir / "store.txt") == bytes, "a sound file is left as it was");
        }
        store.set("TopScore", store.get("TopScore").value_or(0) == 7 ? 8 : 7);
    }
    eng::FileStorage again(dir.string(), logTo);
    std::map<std::string, int> saved = want.values;
    saved["TopScore"] = saved.count("TopScore") && saved["TopScore"] == 7 ? 8 : 7;
    FUZZ_CHECK(again.values() == saved && again.lists() == want.lists, "a save after the start keeps every value");
    FUZZ_CHECK(log.size() == (want.damaged ? 1u : 0u), "the saved file reads back without complaint");
    return 0;
}
