#pragma once
// Where the desktop game finds its art. An installed game keeps it in <prefix>/share/glowgrid beside
// <prefix>/bin, so any prefix works and a moved prefix still runs. A program in the build tree has a
// note beside it naming the source's folder instead; installing never copies that note.

#include <filesystem>
#include <string>

namespace desktop {

class DataFolder {
public:
    // The note the build writes beside its programs: one line, the folder that holds art/.
    static constexpr const char* kBuildNote = "glowgrid-data-folder.txt";

    // programFolder: the folder of the running program (see programFolder()).
    static DataFolder find(const std::filesystem::path& programFolder);
    // The folder of the running program itself, followed through links; empty when unknown.
    static std::filesystem::path programFolder();

    const std::string& path() const { return path_; }
    std::string artDirectory() const { return path_ + "/art"; }
    // Empty, or the one line that says why the art will be missing.
    const std::string& problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

}  // namespace desktop
