// Tests of the library folder listing: which entries count as library files,
// their order and cap, and a failed listing told from an empty one.
#include "librarian/scan/library_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "framework/base/files/file_fixture.h"
#include "platform/os/recording_trace_sink.h"

namespace {

using namespace Tool::Search;
using Names = std::vector<std::string>;

class LibraryListingTest : public FileFixture {
protected:
    // Lists `folder` with the one extension KQ_V_Pad and returns the entry paths, which here are
    // bare file names. `ok` receives the listing's result, which tells a failure from an empty
    // folder.
    Names list(const std::string& folder, int max = 16000, bool* ok = nullptr) {
        StringList extensions;
        StringList::splitWords(extensions, "KQ_V_Pad");
        LibraryFileSet set;
        const bool listed =
            listLibraryFolder(Tool::Disk::Path_c(folder.c_str()), extensions, set, max);
        if (ok) *ok = listed;
        Names names;
        for (const auto& entry : set) names.push_back(entry.path.c_str());
        return names;
    }
    // Records the traces written for skipped names.
    vintrel::testing::RecordingTraceSink traces;
};

TEST_F(LibraryListingTest, TakesRegularFilesOfTheExtensionInAnyCaseWithoutDescending) {
    makeFile("pads/b.KQ_V_Pad");
    makeFile("pads/A.kq_v_pad");
    makeFile("pads/Cache.kqcf");
    makeFile("pads/c.wav");
    makeFile("pads/sub/inner.KQ_V_Pad");
    makeFolder("pads/folder.KQ_V_Pad");
    ASSERT_EQ(::mkfifo(at("pads/pipe.KQ_V_Pad").c_str(), 0600), 0);
    makeFile("elsewhere/linked.KQ_V_Pad");
    std::filesystem::create_symlink(at("elsewhere/linked.KQ_V_Pad"), at("pads/link.KQ_V_Pad"));
    std::filesystem::create_symlink(at("nowhere"), at("pads/dangling.KQ_V_Pad"));
    // A link to a regular file is listed. The folder, the pipe, the dangling link, Cache.kqcf, the
    // wav and the file in sub are not. A sorts before b without regard to case.
    EXPECT_EQ(list(at("pads")), (Names{"A.kq_v_pad", "b.KQ_V_Pad", "link.KQ_V_Pad"}));
}

TEST_F(LibraryListingTest, NamesEqualWithoutCaseGiveOneEntry) {
    makeFile("pads/Kick.KQ_V_Pad");
    makeFile("pads/KICK.KQ_V_Pad");
    makeFile("pads/kick.KQ_V_PAD");
    // Which of the three names is kept is not checked.
    EXPECT_EQ(list(at("pads")).size(), 1u);
}

TEST_F(LibraryListingTest, NamesTheCatalogueCannotKeepAreSkippedWithATrace) {
    makeFile("pads/good.KQ_V_Pad");
    makeFile("pads/star*.KQ_V_Pad");
    makeFile("pads/back\\slash.KQ_V_Pad");
    makeFile("pads/line\nbreak.KQ_V_Pad");
    makeFile("pads/ab:c.KQ_V_Pad");
    EXPECT_EQ(list(at("pads")), (Names{"good.KQ_V_Pad"}));
    // One trace for each skipped name, four in all.
    EXPECT_EQ(traces.lines.size(), 4u);
}

TEST_F(LibraryListingTest, CapKeepsTheFirstNamesInCaselessOrder) {
    for (int i = 0; i < 16001; ++i) {
        char name[32];
        // Names are made from p16000 down to p00000 (i = 0 gives 16000 - 0), so the result cannot
        // come from creation order.
        std::snprintf(name, sizeof(name), "pads/p%05d.KQ_V_Pad", 16000 - i);
        makeFile(name);
    }
    const Names listed = list(at("pads"));
    // With 16001 files and a cap of 16000, p16000, last in caseless order, is the one dropped.
    ASSERT_EQ(listed.size(), 16000u);
    EXPECT_EQ(listed.front(), "p00000.KQ_V_Pad");
    EXPECT_EQ(listed.back(), "p15999.KQ_V_Pad");
}

TEST_F(LibraryListingTest, MissingFolderListsNothingButAFolderThatIsAFileFails) {
    bool ok = false;
    // A missing folder lists nothing and still succeeds, while a plain file in its place fails.
    EXPECT_TRUE(list(at("missing"), 16000, &ok).empty());
    EXPECT_TRUE(ok);
    makeFile("plain");
    EXPECT_TRUE(list(at("plain"), 16000, &ok).empty());
    EXPECT_FALSE(ok);
}

}  // namespace
