// The content folders: built under the stored root, created when missing
// (never the MIDI library), and nothing at all without an absolute root.
#include "instrument/content/content_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "framework/base/files/file_fixture.h"
#include "framework/base/system/os_lib.h"
#include "platform/os/scoped_test_env.h"

namespace {

// Runs the test inside another working folder, restored at scope end.
class WorkingFolder {
public:
    // previous_ is set in the initializer list, so the old working folder is captured before the
    // body changes it.
    explicit WorkingFolder(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    // Runs at scope end even when an ASSERT leaves the test early, so a later test never starts in
    // a case's folder.
    ~WorkingFolder() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

class ContentFoldersTest : public FileFixture {
protected:
    vintrel::testing::SettingsSandbox sandbox;
};

// Eleven cases: the root itself, six entries below the cellar, and four entries that must stay
// empty.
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
        // The path is compared as text, and its absoluteness must match its non-emptiness, so each
        // empty entry must also be non-absolute; streaming c.index names the failing entry.
        EXPECT_EQ(std::string(folders.path(c.index).c_str()), c.path) << c.index;
        EXPECT_EQ(folders.path(c.index).isAbsolute(), !c.path.empty()) << c.index;
    }
}

// The root is given directly rather than read from the setting, and "deep/content" does not exist
// yet, so the four libraries can only appear if their parents are made too.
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
    // A file already inside the kits folder must keep its content once the missing folders are
    // made around it.
    makeFile("KQ V Beat Cellars/KQ V Kits/rock.kit", "kit");
    ContentFolders folders;
    folders.build(Tool::Disk::Path_c(root().c_str()));
    folders.createMissingFolders();
    EXPECT_EQ(readFile(at("KQ V Beat Cellars/KQ V Kits/rock.kit")), "kit");
}

// Nothing may land in the host's working folder: a root that is empty, not
// absolute or a Windows drive path gives no content paths at all.
TEST_F(ContentFoldersTest, WithoutAnAbsoluteRootNothingIsCreated) {
    // A fresh working folder per test; since it must still be empty after every case, any relative
    // path that is used shows up here.
    const vintrel::testing::TempFolder working;
    const WorkingFolder inside(working.path());
    // The values are empty, relative, a bare name, a Windows drive path and blanks only; each must
    // leave hasRoot false and all kCount entries empty.
    for (const char* stored : {"", "relative/content", "KQ V", "C:\\Content\\KQV", "   "}) {
        SCOPED_TRACE(stored);
        // ASSERT inside the loop ends the whole test at the first failed write, not just the case.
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
    // The stored value holds quotes, a backslash and a '|'; with root() "/tmp/x" it reads back as
    // "/tmp/x/Content", so quotes and '|' are dropped and the backslash becomes a slash.
    const std::string stored = "\"" + root() + "\\Content|\"";
    ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", stored.c_str()));
    EXPECT_EQ(std::string(ContentFolders::readStoredRoot().c_str()), root() + "/Content");
}

// Which root the rule picks: the setting, else the user's data home, else
// the first shared data folder holding the content (relative entries and
// later entries passed over), with unset variables at their defaults.
TEST_F(ContentFoldersTest, RootIsTheSettingElseTheDataHomeElseTheFirstSharedFolder) {
    // The suffix a data folder needs below it to count as holding the content.
    const std::string kqv = "/Morvask/KQV";
    // "@" stands for the case's own folder, which is also the working folder,
    // so that a relative entry would find content if it were followed.
    const struct {
        const char* what;
        bool stored;
        std::optional<std::string> dataHome, dataDirs;
        std::vector<std::string> made;  // content folders made below the case's folder
        std::string expected;           // below the case's folder; "" none
        // nullptr means findRoot must report an empty userCopy.
        const char* userCopy;           // of a shared root, below the case's folder
    } cases[] = {
        {"setting", true, "@/data", "@/s1", {"data" + kqv, "s1" + kqv}, "set", nullptr},
        {"data home", false, "@/data", "@/s1", {"data" + kqv, "s1" + kqv}, "data" + kqv, nullptr},
        {"first shared",
         false,
         "@/data",
         "@/s0:@/s1:@/s2",
         {"s1" + kqv, "s2" + kqv},
         "s1" + kqv,
         "data/Morvask/KQV"},
        {"relative entry",
         false,
         "@/data",
         "s1:@/s2",
         {"s1" + kqv, "s2" + kqv},
         "s2" + kqv,
         "data/Morvask/KQV"},
        {"data home unset",
         false,
         std::nullopt,
         "@/s1",
         {"home/.local/share" + kqv, "s1" + kqv},
         "home/.local/share" + kqv,
         nullptr},
        {"relative data home",
         false,
         "data",
         "@/s1",
         {"data" + kqv, "s1" + kqv},
         "s1" + kqv,
         "home/.local/share/Morvask/KQV"},
        {"none", false, "@/data", "@/s1", {"data/Morvask", "s1/KQV"}, "", nullptr},
    };
    // Numbers the cases, so each gets its own folder case0, case1 and so on, and no case sees
    // another's folders.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = makeFolder("case" + std::to_string(n++));
        const WorkingFolder inside(folder);
        // Replaces each '@' with the case folder, e.g. "@/s0:@/s1" becomes
        // "<folder>/s0:<folder>/s1"; an empty optional passes through untouched.
        auto placed = [&](std::optional<std::string> value) {
            for (size_t at = 0; value && (at = value->find('@', at)) != std::string::npos;) {
                value->replace(at, 1, folder);
            }
            return value;
        };
        // HOME is set per case so that the fallback data home lands under the case folder.
        const vintrel::testing::ScopedEnv home("HOME", folder + "/home");
        const vintrel::testing::ScopedEnv dataHome("XDG_DATA_HOME", placed(c.dataHome));
        const vintrel::testing::ScopedEnv dataDirs("XDG_DATA_DIRS", placed(c.dataDirs));
        // The content folders must exist before findRoot looks for them.
        for (const std::string& made : c.made)
            std::filesystem::create_directories(folder + "/" + made);
        const std::string stored = c.stored ? folder + "/set" : "";
        ASSERT_TRUE(OsLib_c::writeRegistryString("KQVData", stored.c_str()));
        const ContentRoot found = ContentFolders::findRoot();
        // An empty expected value maps to "", otherwise to a path below the case folder.
        EXPECT_EQ(std::string(found.path.c_str()),
                  c.expected.empty() ? "" : folder + "/" + c.expected);
        EXPECT_EQ(std::string(found.userCopy.c_str()),
                  c.userCopy != nullptr ? folder + "/" + c.userCopy : "");
    }
}

// Both unset and empty give the two defaults. In "/a::b:/c/" the empty entry and the relative "b"
// are dropped, while "/c/" keeps its trailing slash.
TEST_F(ContentFoldersTest, UnsetOrEmptySharedDataFoldersAreTheSystemDefaults) {
    const std::vector<std::string> defaults = {"/usr/local/share", "/usr/share"};
    for (const std::optional<std::string>& value :
         {std::optional<std::string>(), std::optional<std::string>("")}) {
        const vintrel::testing::ScopedEnv dirs("XDG_DATA_DIRS", value);
        EXPECT_EQ(vintrel::os::DataFolders::fromEnvironment().shared, defaults);
    }
    const vintrel::testing::ScopedEnv dirs("XDG_DATA_DIRS", "/a::b:/c/");
    EXPECT_EQ(vintrel::os::DataFolders::fromEnvironment().shared,
              (std::vector<std::string>{"/a", "/c/"}));
}

// Before adoption, createMissingFolders must not write into the shared root; after it, the copy
// holds the shared kit, keeps the user's own loop and becomes kRoot.
TEST_F(ContentFoldersTest, SharedRootIsCopiedWithoutOverwritingAndTheCopyUsed) {
    makeFile("shared/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit", "shared kit");
    makeFile("shared/KQ V Beat Cellars/KQ V Loops/loop.KQ_V_Loop", "shared loop");
    makeFile("mine/KQ V Beat Cellars/KQ V Loops/loop.KQ_V_Loop", "my loop");
    ContentFolders folders;
    folders.build(ContentRoot{Tool::Disk::Path_c(at("shared").c_str()),
                              Tool::Disk::Path_c(at("mine").c_str())});
    folders.createMissingFolders();
    EXPECT_FALSE(present(at("shared/KQ V Beat Cellars/KQ V Pads")));
    ASSERT_TRUE(folders.adoptSharedRoot());
    EXPECT_EQ(std::string(folders.path(ContentFolders::kRoot).c_str()), at("mine"));
    EXPECT_EQ(readFile(at("mine/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit")), "shared kit");
    EXPECT_EQ(readFile(at("mine/KQ V Beat Cellars/KQ V Loops/loop.KQ_V_Loop")), "my loop");
    folders.createMissingFolders();
    EXPECT_TRUE(present(at("mine/KQ V Beat Cellars/KQ V Pads")));
    // Once the copy is the root, a second adoption reports false.
    EXPECT_FALSE(folders.adoptSharedRoot());
}

// "data" is a file, so "data/Morvask/KQV" cannot be made. Adoption fails, kits stay on the shared
// root, and the shared root still gets no new folders.
TEST_F(ContentFoldersTest, SharedRootIsUsedAsItIsWhenItCannotBeCopied) {
    makeFile("shared/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit", "shared kit");
    makeFile("data", "a file where the data home would be");
    ContentFolders folders;
    folders.build(ContentRoot{Tool::Disk::Path_c(at("shared").c_str()),
                              Tool::Disk::Path_c(at("data/Morvask/KQV").c_str())});
    EXPECT_FALSE(folders.adoptSharedRoot());
    EXPECT_EQ(std::string(folders.path(ContentFolders::kKits).c_str()),
              at("shared/KQ V Beat Cellars/KQ V Kits"));
    folders.createMissingFolders();
    EXPECT_FALSE(present(at("shared/KQ V Beat Cellars/KQ V Pads")));
}

}  // namespace
