#pragma once
// The store, the log and the opener, as the game calls them.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// 32-bit integers under text keys, kept on the device; a missing key reads 0.
namespace Prefs {
int getInt(const std::string& key);
void setInt(const std::string& key, int value);
bool hasKey(const std::string& key);
std::optional<int> find(const std::string& key);
// The same for a key written as a literal: its string is made here, not at every call.
int getInt(const char* key);
void setInt(const char* key, int value);
void deleteKey(const std::string& key);
// Several values kept together (none for a key forgets it): all of them are stored, or none.
void setAll(const std::vector<std::pair<std::string, std::optional<int>>>& changes);
// A key holding a list of numbers (recent times, days), oldest first; empty when it holds none.
std::vector<int> getList(const std::string& key);
// Values and lists kept together in one write (an empty list forgets its key).
void setAll(const std::vector<std::pair<std::string, std::optional<int>>>& changes,
            const std::vector<std::pair<std::string, std::vector<int>>>& lists);
}  // namespace Prefs

// The device's calendar day as YYYYMMDD, local time; 0 when it cannot tell.
int localDate();

// One plain line to the log.
void log(const std::string& line);
// One plain line that says something went wrong, seen even where the routine lines are not.
void warn(const std::string& line);

// Opens a web address in the system's browser.
void openUrl(const std::string& url);

// Hands a line to the device's share sheet where it has one, else puts it on the clipboard; true
// when it went to the clipboard.
bool shareText(const std::string& text);

// A short buzz of the device, where it has one.
void vibrate(int milliseconds);

// Whether an address may be handed to a browser: http or https, no control characters.
bool isWebAddress(const std::string& url);

// Whether an address a person gives as a setting (the settings file, a command line) is taken: a
// web address as above, without blanks, not a runaway line.
constexpr size_t kMaxSettingAddress = 2048;
bool isSettingAddress(const std::string& url);

}  // namespace eng
