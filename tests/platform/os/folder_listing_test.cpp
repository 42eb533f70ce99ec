// Tests of the checked folder listing: entry kinds with links followed, and a
// folder that cannot be read told from an empty one.
#include "platform/os/folder_listing.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "platform/os/scoped_test_env.h"

namespace {

using vintrel::os::EntryKind;
using vintrel::os::ListedEntry;
using vintrel::os::listFolder;

// The folder holds one of each case: a regular file, a folder, a named pipe, links to the file and
// to the folder, and a link to nothing.
TEST(FolderListingTest, GivesEachEntryItsKindWithLinksFollowed) {
    vintrel::testing::TempFolder folder;
    vintrel::testing::writeFileText(folder / "file", "x");
    std::filesystem::create_directory(folder / "sub");
    // A named pipe is neither a file nor a folder, so it is expected as kOther.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    std::filesystem::create_symlink(folder / "file", folder / "to file");
    std::filesystem::create_symlink(folder / "sub", folder / "to sub");
    // A dangling link has no target to follow. It is listed as kOther, and it does not make the
    // whole listing fail.
    std::filesystem::create_symlink(folder / "nothing", folder / "dangling");
    std::vector<ListedEntry> entries;
    ASSERT_TRUE(listFolder(folder.path().c_str(), entries));
    // The test relies on no listing order, so entries are sorted by name before the comparison.
    std::sort(entries.begin(), entries.end(),
              [](const ListedEntry& a, const ListedEntry& b) { return a.name < b.name; });
    std::vector<std::pair<std::string, EntryKind>> seen;
    for (const auto& entry : entries) seen.emplace_back(entry.name, entry.kind);
    // Links report their target's kind, so "to sub" is kFolder. Six entries are expected and
    // nothing else, so no "." or ".." entries appear.
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, EntryKind>>{{"dangling", EntryKind::kOther},
                                                              {"file", EntryKind::kFile},
                                                              {"pipe", EntryKind::kOther},
                                                              {"sub", EntryKind::kFolder},
                                                              {"to file", EntryKind::kFile},
                                                              {"to sub", EntryKind::kFolder}}));
}

TEST(FolderListingTest, EmptyFolderListsNothingAndAFolderThatCannotBeReadFails) {
    vintrel::testing::TempFolder folder;
    // A stale entry placed beforehand shows that the listing replaces the vector's contents rather
    // than appending to them.
    std::vector<ListedEntry> entries{{"stale", EntryKind::kFile}};
    EXPECT_TRUE(listFolder(folder.path().c_str(), entries));
    EXPECT_TRUE(entries.empty());
    vintrel::testing::writeFileText(folder / "plain", "x");
    entries = {{"stale", EntryKind::kFile}};
    // A path naming a plain file fails, and the stale entry is cleared even then.
    EXPECT_FALSE(listFolder((folder / "plain").c_str(), entries));
    EXPECT_TRUE(entries.empty());
    // Both a missing folder and an empty path fail.
    EXPECT_FALSE(listFolder((folder / "missing").c_str(), entries));
    EXPECT_FALSE(listFolder("", entries));
}

}  // namespace
