/*
 * Reads the whole file within a size cap, then splits it line by line into key and value and
 * writes each accepted value straight into the caller's settings, so the later of two good lines
 * wins.
 */
#include "content/SettingsFile.h"

#include <sstream>

#include "platform/Services.h"
#include "platform/WholeFile.h"

namespace content {

bool isWebAddress(const std::string& url) { return eng::isSettingAddress(url); }

void readSettingsFile(const std::string& path, Settings& settings, const std::function<void(const std::string&)>& log) {
    const eng::WholeFile file = eng::WholeFile::read(path, kMaxSettingsBytes);
    if (file.status == eng::WholeFile::Status::Missing) return;
    if (file.status != eng::WholeFile::Status::Read) {
        log(path + " cannot be read (" + file.why + "); the settings stay as they are");
        return;
    }
    std::istringstream in(file.bytes);
    std::string line;
    int lineNo = 0;
    // Lines past the first thousand are dropped silently, which also bounds how much one file can
    // log.
    while (std::getline(in, line) && lineNo < 1000) {
        ++lineNo;
        size_t b = line.find_first_not_of(" \t\r");
        if (b == std::string::npos || line[b] == '#') continue;
        size_t keyEnd = line.find_first_of(" \t=", b);
        std::string key = line.substr(b, keyEnd == std::string::npos ? std::string::npos : keyEnd - b);
        // Skips the whole run of blanks and = signs, so "social-url = x" and "social-url x" both
        // give x; a later = stays in the value.
        size_t v = keyEnd == std::string::npos ? std::string::npos : line.find_first_not_of(" \t=", keyEnd);
        std::string value = v == std::string::npos ? "" : line.substr(v);
        // getline leaves the \r of a CRLF ending, which would otherwise end up in the address.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (key == "social-url") {
            if (isWebAddress(value))
                settings.socialUrl = value;
            else
                log(path + ":" + std::to_string(lineNo) + ": social-url must be an http or https address; kept " +
                    settings.socialUrl);
        } else {
            log(path + ":" + std::to_string(lineNo) + ": unknown setting '" + key + "' ignored");
        }
    }
}

}  // namespace content
