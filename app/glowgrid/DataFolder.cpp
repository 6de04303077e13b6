/*
 * Finds the folder holding the game's art, starting from where the program itself lies. The
 * installed place is tried first, then the folder named on the first line of a note beside the
 * program. If neither holds an "art" folder, the result carries a problem text to show.
 */
#include "app/glowgrid/DataFolder.h"

#include <fstream>
#include <system_error>

#ifndef GLOWGRID_DATA_FROM_BIN
#define GLOWGRID_DATA_FROM_BIN "../share/glowgrid"
#endif

namespace desktop {

namespace fs = std::filesystem;

namespace {

bool holdsArt(const fs::path& folder) {
    // With an error code, a path that cannot be examined counts as having no art instead of
    // throwing.
    std::error_code ec;
    return fs::is_directory(folder / "art", ec);
}

std::string clean(const fs::path& p) {
    // Resolves the dots by text alone: "/usr/bin/../share/glowgrid/" becomes
    // "/usr/share/glowgrid".
    std::string s = p.lexically_normal().string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

}  // namespace

fs::path DataFolder::programFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

DataFolder DataFolder::find(const fs::path& programFolder) {
    DataFolder found;
    if (programFolder.empty()) {
        found.path_ = GLOWGRID_DATA_FROM_BIN;
        found.problem_ = "the game's art cannot be found: the program does not know its own folder";
        return found;
    }
    const fs::path installed = programFolder / GLOWGRID_DATA_FROM_BIN;
    found.path_ = clean(installed);
    if (holdsArt(installed)) return found;

    // Only a program in the build tree has the note; the installed one never looks further.
    std::ifstream note(programFolder / kBuildNote);
    std::string line;
    if (note && std::getline(note, line) && !line.empty() && holdsArt(line)) {
        found.path_ = clean(line);
        return found;
    }
    found.problem_ = "the game's art is missing: no folder " + found.path_ + "/art";
    return found;
}

}  // namespace desktop
