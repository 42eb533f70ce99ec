// Replacing a file written in pieces: the target changes only on a commit of a
// file whose every write succeeded, and no temporary file is ever left behind.
#include "platform/os/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "scoped_test_env.h"

namespace {

using vintrel::os::ReplacingFile;
using vintrel::testing::folderNames;
using vintrel::testing::readFileText;
using vintrel::testing::writeFileText;

TEST(ReplacingFileTest, CommitPutsTheNewBytesInPlaceWithTheMode) {
    vintrel::testing::TempFolder folder;
    const std::string path = folder / "out.bin";
    writeFileText(path, "old contents");
    ReplacingFile file;
    ASSERT_TRUE(file.open(path, 0644));
    EXPECT_TRUE(file.write("new", 3));
    EXPECT_EQ(readFileText(path), "old contents");  // not yet
    EXPECT_TRUE(file.write(" bytes", 6));
    ASSERT_TRUE(file.commit());
    EXPECT_EQ(readFileText(path), "new bytes");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(folderNames(folder.path()).size(), 1u);
}

TEST(ReplacingFileTest, AbandonedFilesLeaveTheTargetAndNoTemporary) {
    vintrel::testing::TempFolder folder;
    const std::string path = folder / "out.bin";
    writeFileText(path, "old");
    {
        ReplacingFile file;
        ASSERT_TRUE(file.open(path, 0644));
        EXPECT_TRUE(file.write("partial", 7));
    }  // destroyed without a commit
    EXPECT_EQ(readFileText(path), "old");
    EXPECT_EQ(folderNames(folder.path()).size(), 1u);
}

TEST(ReplacingFileTest, RefusesFoldersAndMissingFolders) {
    vintrel::testing::TempFolder folder;
    ReplacingFile file;
    EXPECT_FALSE(file.open(folder.path(), 0644));
    EXPECT_FALSE(file.open(folder / "missing/out.bin", 0644));
    EXPECT_FALSE(file.write("x", 1));
    EXPECT_FALSE(file.commit());
    EXPECT_TRUE(folderNames(folder.path()).empty());
}

}  // namespace
