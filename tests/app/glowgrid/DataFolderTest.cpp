// Where the desktop game finds its art: beside its own folder as installed (any prefix), through
// the build tree's note only where there is no installed data, and never anywhere else.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/glowgrid/DataFolder.h"

namespace fs = std::filesystem;
using desktop::DataFolder;

namespace {

// Builds a throwaway tree with a program folder at prefix/bin and a source folder at
// source/content, then checks which data folder DataFolder picks from there. Neither place has art
// at first, so a test adds installed art, source art or a note before it calls find(), and what it
// leaves out is part of the case.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's trees.
        root = fs::temp_directory_path() / ("glowgrid-data-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "prefix/bin");
        fs::create_directories(root / "source/content");
    }
    void TearDown() override { fs::remove_all(root); }

    void installedArt() { fs::create_directories(root / "prefix/share/glowgrid/art"); }
    void sourceArt() { fs::create_directories(root / "source/content/art"); }
    // Written as a plain string because streaming an fs::path would put quotes round it. The
    // stream closes at the end of the statement, so the note is on disk before find() reads it.
    void note(const fs::path& folder) { std::ofstream(root / "prefix/bin" / DataFolder::kBuildNote) << folder.string() << "\n"; }
    DataFolder find() { return DataFolder::find(root / "prefix/bin"); }

    fs::path root;
};

}  // namespace

TEST_F(DataFolderTest, TheInstalledGameReadsItsOwnShare) {
    installedArt();
    DataFolder d = find();
    EXPECT_EQ(d.path(), (root / "prefix/share/glowgrid").string());
    EXPECT_EQ(d.artDirectory(), (root / "prefix/share/glowgrid/art").string());
    EXPECT_TRUE(d.problem().empty()) << d.problem();
}

TEST_F(DataFolderTest, AMovedPrefixStillFindsItsShare) {
    installedArt();
    fs::rename(root / "prefix", root / "elsewhere");
    DataFolder d = DataFolder::find(root / "elsewhere/bin");
    EXPECT_EQ(d.path(), (root / "elsewhere/share/glowgrid").string());
    EXPECT_TRUE(d.problem().empty());
}

TEST_F(DataFolderTest, TheBuildTreesNoteLeadsToTheSource) {
    sourceArt();
    note(root / "source/content");
    DataFolder d = find();
    EXPECT_EQ(d.path(), (root / "source/content").string());
    EXPECT_TRUE(d.problem().empty());
}

TEST_F(DataFolderTest, InstalledDataWinsOverANote) {
    installedArt();
    sourceArt();
    note(root / "source/content");
    EXPECT_EQ(find().path(), (root / "prefix/share/glowgrid").string());
}

TEST_F(DataFolderTest, MissingArtIsOneLineAndNoOtherFolder) {
    const struct {
        const char* what;
        bool withNote;
    } cases[] = {{"no note", false}, {"a note to a folder without art", true}};
    for (const auto& c : cases) {
        // The note stays on disk once written, so the case without one has to run first.
        if (c.withNote) note(root / "source/content");
        DataFolder d = find();
        EXPECT_EQ(d.path(), (root / "prefix/share/glowgrid").string()) << c.what;
        EXPECT_NE(d.problem().find(d.artDirectory()), std::string::npos) << c.what << ": " << d.problem();
        EXPECT_EQ(d.problem().find('\n'), std::string::npos) << c.what;
    }
    // An empty program folder has to give a problem too.
    EXPECT_FALSE(DataFolder::find({}).problem().empty());
}

TEST_F(DataFolderTest, TheProgramKnowsItsOwnFolder) {
    const fs::path own = DataFolder::programFolder();
    ASSERT_FALSE(own.empty());
    // Tied to this test program's file name: renaming the built program breaks the check.
    EXPECT_TRUE(fs::exists(own / "desktop_data_folder_test"));
}
