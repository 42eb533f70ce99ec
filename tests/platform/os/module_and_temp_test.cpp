// The module path and the private temporary folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/os/module_path.h"
#include "platform/os/temp_folder.h"
#include "scoped_test_env.h"

using namespace vintrel::os;
using vintrel::testing::ScopedEnv;
using vintrel::testing::TempFolder;

namespace {

// canonical resolves links, so both sides are compared as real paths.
TEST(ModulePathTest, NamesTheModuleHoldingTheCode) {
    // The library is linked statically into this test, so the module is the test itself.
    EXPECT_EQ(modulePath(), std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_EQ(moduleFolder(), std::filesystem::canonical("/proc/self/exe").parent_path().string());
}

// TMPDIR points at a fresh folder. The private folder is expected there as "vintrel-" plus the
// user id, for example "vintrel-1000" for uid 1000, with mode 0700.
TEST(TempFolderTest, IsCreatedPrivate) {
    TempFolder root;
    ScopedEnv tmp("TMPDIR", root.path());
    std::string folder = privateTempFolder();
    EXPECT_EQ(folder, root / ("vintrel-" + std::to_string(::getuid())));
    // lstat does not follow a link, so this reads the mode of the name itself.
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(privateTempFolder(), folder);  // found again
}

TEST(TempFolderTest, OpenAccessIsRemovedFromOurOwnFolder) {
    TempFolder root;
    ScopedEnv tmp("TMPDIR", root.path());
    // The folder is made world-open beforehand. The chmod after mkdir is needed because the umask
    // can strip bits from mkdir's mode.
    std::string folder = root / ("vintrel-" + std::to_string(::getuid()));
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    // Our own existing folder is accepted and tightened to 0700 rather than refused.
    EXPECT_EQ(privateTempFolder(), folder);
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A link to a real folder, and then a plain file, each take the folder's name, and each must make
// the call give an empty string.
TEST(TempFolderTest, LinkOrFileInItsPlaceIsRefused) {
    TempFolder root;
    ScopedEnv tmp("TMPDIR", root.path());
    std::string folder = root / ("vintrel-" + std::to_string(::getuid()));
    std::filesystem::create_directory(root / "elsewhere");
    std::filesystem::create_directory_symlink(root / "elsewhere", folder);
    EXPECT_EQ(privateTempFolder(), "");
    // remove deletes the link itself and leaves "elsewhere" in place.
    std::filesystem::remove(folder);
    vintrel::testing::writeFileText(folder, "not a folder");
    EXPECT_EQ(privateTempFolder(), "");
}

}  // namespace
