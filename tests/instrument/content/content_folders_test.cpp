// The content folders: built under the stored root, created when missing
// (never the MIDI library), and nothing at all without an absolute root.
#include "instrument/content/content_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/base/files/file_fixture.h"
#include "framework/base/system/os_lib.h"
#include "platform/os/scoped_test_env.h"

namespace {

// Runs the test inside another working folder, restored at scope end.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

class ContentFoldersTest : public FileFixture {
protected:
    vintrel::testing::SettingsSandbox sandbox;
};

TEST_F(ContentFoldersTest, PathsLieBelowTheCellarOfTheStoredRoot) {
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", root().c_str()));
    ContentFolders folders;
    folders.build(ContentFolders::readStoredRoot());
    const std::string cellar = root() + "/KQ V Beat Cellars/";
    const struct {
        ContentFolders::Index index;
        std::string path;
    } cases[] = {
        {ContentFolders::kRoot, root()},
        {ContentFolders::kTemp, cellar + "Temp"},
        {ContentFolders::kPads, cellar + "KQ V Pads"},
        {ContentFolders::kLoops, cellar + "KQ V Loops"},
        {ContentFolders::kKits, cellar + "KQ V Kits"},
        {ContentFolders::kMidi, cellar + "KQ V MIDI"},
        {ContentFolders::kSamplesConfig, cellar + "Samples.cfg"},
        {ContentFolders::kQuickSample, ""},
        {ContentFolders::kLastAuditionedPad, ""},
        {ContentFolders::kLoopPreviewBackup, ""},
        {ContentFolders::kPadPreviewBackup, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(std::string(folders.path(c.index).c_str()), c.path) << c.index;
        EXPECT_EQ(folders.path(c.index).isAbsolute(), !c.path.empty()) << c.index;
    }
}

TEST_F(ContentFoldersTest, MissingLibrariesAreMadeWithTheirParentsButNotMidi) {
    const std::string base = root() + "/deep/content";
    ContentFolders folders;
    folders.build(Tool::Disk::Path_c(base.c_str()));
    folders.createMissingFolders();
    const std::string cellar = base + "/KQ V Beat Cellars/";
    for (const char* made : {"KQ V Pads", "KQ V Loops", "KQ V Kits", "Temp"}) {
        EXPECT_TRUE(present(cellar + made)) << made;
    }
    EXPECT_FALSE(present(cellar + "KQ V MIDI"));
    EXPECT_FALSE(present(cellar + "Samples.cfg"));
}

TEST_F(ContentFoldersTest, ExistingFoldersAreLeftAsTheyAre) {
    makeFile("KQ V Beat Cellars/KQ V Kits/rock.kit", "kit");
    ContentFolders folders;
    folders.build(Tool::Disk::Path_c(root().c_str()));
    folders.createMissingFolders();
    EXPECT_EQ(readFile(at("KQ V Beat Cellars/KQ V Kits/rock.kit")), "kit");
}

// Nothing may land in the host's working folder: a root that is empty, not
// absolute or a Windows drive path gives no content paths at all.
TEST_F(ContentFoldersTest, WithoutAnAbsoluteRootNothingIsCreated) {
    const vintrel::testing::TempFolder working;
    const WorkingFolder inside(working.path());
    for (const char* stored : {"", "relative/content", "KQ V", "C:\\Content\\KQV", "   "}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", stored));
        ContentFolders folders;
        folders.build(ContentFolders::readStoredRoot());
        folders.createMissingFolders();
        EXPECT_FALSE(folders.hasRoot());
        for (int i = 0; i < ContentFolders::kCount; ++i) {
            EXPECT_TRUE(folders.path(static_cast<ContentFolders::Index>(i)).isEmpty()) << i;
        }
        EXPECT_EQ(entryCount(working.path()), 0);
    }
}

TEST_F(ContentFoldersTest, StoredRootIsCleaned) {
    const std::string stored = "\"" + root() + "\\Content|\"";
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", stored.c_str()));
    EXPECT_EQ(std::string(ContentFolders::readStoredRoot().c_str()), root() + "/Content");
}

}  // namespace
