// Saving through Disk_c: a file being written stays out of sight until close
// puts it in place whole; a failed, discarded or unclosed save leaves the old
// file as it was; a link at the target is replaced, never written through; a
// temporary file that could not be written whole is not left behind.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "framework/base/files/disk.h"
#include "framework/base/files/file_fixture.h"

namespace {

namespace fs = std::filesystem;
using DiskSaveTest = FileFixture;

bool writeText(Disk_c& disk, const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), disk.getFile()) == text.size();
}

TEST_F(DiskSaveTest, SaveIsPutInPlaceOnlyWhenClosed) {
    const std::string kit = makeFile("Kits/kit.KQ_V_Kit", "old kit");
    Disk_c disk;
    ASSERT_TRUE(disk.openWrite(kit.c_str()));
    ASSERT_TRUE(writeText(disk, "new kit"));
    std::fflush(disk.getFile());
    EXPECT_EQ(readFile(kit), "old kit");  // a reader meanwhile sees the old file whole
    EXPECT_TRUE(disk.close());
    EXPECT_EQ(readFile(kit), "new kit");
    EXPECT_EQ(entryCount(at("Kits")), 1);  // nothing left beside it
}

TEST_F(DiskSaveTest, FailedSaveLeavesTheOldFileWhole) {
    const std::string old(50000, 'o');
    const std::string kit = makeFile("Kits/kit.KQ_V_Kit", old);
    Disk_c disk;
    bool closed = true;
    {
        FileSizeLimit diskFull(20000);
        ASSERT_TRUE(diskFull.active());
        ASSERT_TRUE(disk.openWrite(kit.c_str()));
        writeText(disk, std::string(100000, 'n'));
        closed = disk.close();
    }
    EXPECT_FALSE(closed);
    EXPECT_EQ(readFile(kit), old);
    EXPECT_EQ(entryCount(at("Kits")), 1);
}

TEST_F(DiskSaveTest, DiscardedOrUnclosedSaveLeavesTheOldFile) {
    const std::string kit = makeFile("kit.KQ_V_Kit", "old kit");
    {
        Disk_c disk;
        ASSERT_TRUE(disk.openWrite(kit.c_str()));
        writeText(disk, "half a ki");
        disk.discard();
        EXPECT_FALSE(disk.isOpen());
    }
    {
        Disk_c abandoned;  // a writer that gave up without closing
        ASSERT_TRUE(abandoned.openWrite(kit.c_str()));
        writeText(abandoned, "half a ki");
    }
    EXPECT_EQ(readFile(kit), "old kit");
    EXPECT_EQ(entryCount(root()), 2);  // the kit and the tests' tmp folder
}

TEST_F(DiskSaveTest, SaveReplacesALinkInsteadOfWritingThroughIt) {
    const std::string elsewhere = makeFile("elsewhere.txt", "not ours");
    const std::string kit = at("kit.KQ_V_Kit");
    fs::create_symlink(elsewhere, kit);
    Disk_c disk;
    ASSERT_TRUE(disk.openWrite(kit.c_str()));
    ASSERT_TRUE(writeText(disk, "new kit"));
    ASSERT_TRUE(disk.close());
    EXPECT_EQ(readFile(elsewhere), "not ours");
    EXPECT_FALSE(fs::is_symlink(kit));
    EXPECT_EQ(readFile(kit), "new kit");
}

TEST_F(DiskSaveTest, SaveKeepsThePermissionsOfTheFileItReplaces) {
    const std::string kit = makeFile("kit.KQ_V_Kit", "old kit");
    fs::permissions(kit, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    Disk_c disk;
    ASSERT_TRUE(disk.openWrite(kit.c_str()));
    ASSERT_TRUE(disk.close());
    EXPECT_EQ(fs::status(kit).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(readFile(kit), "");
}

TEST_F(DiskSaveTest, ShortTemporaryFileIsNotLeftBehind) {
    Disk_c disk;
    char name[Disk_c::kPathSize] = "preview.wav";
    const std::string bytes(100000, 'b');
    int written = -1;
    {
        FileSizeLimit diskFull(20000);
        ASSERT_TRUE(diskFull.active());
        written = disk.writeTempFile(bytes.data(), static_cast<int>(bytes.size()), name);
    }
    EXPECT_LT(written, static_cast<int>(bytes.size()));
    EXPECT_FALSE(present(name));
}

}  // namespace
