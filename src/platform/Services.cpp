/*
 * Passes the game's requests for storage, logging, sound and device features to the backend of the
 * current engine. The engine is looked up at each call and nothing is held here, so those calls
 * need a current engine. The two address checks stand apart: they judge the text alone, and
 * openUrl does not run them itself.
 */
#include "platform/Services.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/Audio.h"
#include "platform/Engine.h"

namespace eng {

namespace Prefs {
// A stored 0 and a missing key look the same here; hasKey or find tells them apart.
int getInt(const std::string& key) { return Engine::current().backend().storage().get(key).value_or(0); }
void setInt(const std::string& key, int value) { Engine::current().backend().storage().set(key, value); }
bool hasKey(const std::string& key) { return Engine::current().backend().storage().get(key).has_value(); }
std::optional<int> find(const std::string& key) { return Engine::current().backend().storage().get(key); }
void deleteKey(const std::string& key) { Engine::current().backend().storage().remove(key); }
// The explicit std::string selects the overload above; passing the pointer on as it is would make
// this function call itself without end.
int getInt(const char* key) { return getInt(std::string(key)); }
void setInt(const char* key, int value) { setInt(std::string(key), value); }
void setAll(const std::vector<std::pair<std::string, std::optional<int>>>& changes) {
    Engine::current().backend().storage().apply(changes);
}
std::vector<int> getList(const std::string& key) { return Engine::current().backend().storage().getList(key); }
void setAll(const std::vector<std::pair<std::string, std::optional<int>>>& changes,
            const std::vector<std::pair<std::string, std::vector<int>>>& lists) {
    Engine::current().backend().storage().write(changes, lists);
}
}  // namespace Prefs

int localDate() { return Engine::current().backend().localDate(); }

void log(const std::string& line) { Engine::current().backend().logLine(line); }

void warn(const std::string& line) { Engine::current().backend().warnLine(line); }

void openUrl(const std::string& url) { Engine::current().backend().openUrl(url); }

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        size_t n = std::strlen(prefix);
        if (url.size() <= n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("http://") && !startsWith("https://")) return false;
    // A control character has no place in an address and could confuse the opener.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

bool isSettingAddress(const std::string& url) {
    // An address of exactly 2048 characters is taken, one of 2049 is not. The space needs its own
    // test because isWebAddress refuses only characters below 0x20 and 0x7f.
    return isWebAddress(url) && url.size() <= kMaxSettingAddress && url.find_first_of(" \t") == std::string::npos;
}

bool shareText(const std::string& text) { return Engine::current().backend().shareText(text); }

void vibrate(int milliseconds) { Engine::current().backend().vibrate(milliseconds); }

void playClipAtPoint(const AudioClip* clip, Vec3, float volume) {  // the board is flat: no panning
    // A null clip plays nothing, and the engine is then not asked for at all.
    if (clip) Engine::current().backend().playOneShot(*clip, volume);
}

}  // namespace eng
