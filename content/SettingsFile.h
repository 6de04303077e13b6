#pragma once
// The game's settings file, settings.txt beside the store: `key value` lines that an engineer or a
// player may write by hand. Lines starting with # are comments.
//
//   social-url https://www.facebook.com/glowgridgame

#include <cstddef>
#include <functional>
#include <string>

#include "content/Content.h"

namespace content {

// A settings file holds a few short lines; anything larger is not one.
constexpr size_t kMaxSettingsBytes = 64 * 1024;

// Reads the file into `settings` where it exists. Unknown keys and bad values are logged once each
// and leave the setting as it was; a missing file changes nothing and logs nothing.
void readSettingsFile(const std::string& path, Settings& settings, const std::function<void(const std::string&)>& log);

// Whether an address may be opened as the maker's page: http or https, nothing that a shell or
// opener could read as an option.
bool isWebAddress(const std::string& url);

}  // namespace content
