// A file written in full beside its target and then moved into place only
// where nothing lies yet: the steps that let a converted sample take a free
// name without ever replacing another file.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/os/file_system.h"
#include "platform/os/scoped_test_env.h"

namespace {

using namespace vintrel::os;
using vintrel::testing::readFileText;
using vintrel::testing::TempFolder;
using vintrel::testing::writeFileText;

// The name must start with the target's folder followed by ".loop.d4t.part-", so the file is
// hidden and lies in the same folder as its target. Each call yields a new name. Both a missing
// parent folder and an empty path give an empty string.
TEST(FileMoves, ATemporaryFileIsMadeHiddenBesideItsTarget) {
    const TempFolder folder;
    const std::string temporary = makeTempFileBeside((folder / "loop.d4t").c_str());
    ASSERT_FALSE(temporary.empty());
    // rfind with a start of 0 only matches at the very beginning, so this checks a prefix rather
    // than a substring anywhere in the name.
    EXPECT_EQ(temporary.rfind(folder / ".loop.d4t.part-", 0), 0u);
    // The call must leave a real file behind, not just hand back a free name.
    EXPECT_EQ(pathStatus(temporary.c_str()), kPathExists);
    EXPECT_NE(makeTempFileBeside((folder / "loop.d4t").c_str()), temporary);
    EXPECT_TRUE(makeTempFileBeside((folder / "missing/loop.d4t").c_str()).empty());
    EXPECT_TRUE(makeTempFileBeside("").empty());
}

// A refused move must leave both files with their own text. A successful move must leave nothing
// at the old name.
TEST(FileMoves, AMoveNeverReplacesAFile) {
    const TempFolder folder;
    writeFileText(folder / "new", "new");
    writeFileText(folder / "taken", "someone else's");
    EXPECT_FALSE(moveFileNoReplace((folder / "new").c_str(), (folder / "taken").c_str()));
    EXPECT_EQ(readFileText(folder / "taken"), "someone else's");
    EXPECT_EQ(readFileText(folder / "new"), "new");
    EXPECT_TRUE(moveFileNoReplace((folder / "new").c_str(), (folder / "free").c_str()));
    EXPECT_EQ(readFileText(folder / "free"), "new");
    EXPECT_EQ(pathStatus((folder / "new").c_str()), kPathMissing);
    // A null source path is refused outright.
    EXPECT_FALSE(moveFileNoReplace(nullptr, (folder / "x").c_str()));
}

TEST(FileMoves, ANewFileIsMadeOnlyWhereNothingLies) {
    const TempFolder folder;
    writeFileText(folder / "taken", "someone else's");
    const std::string link = folder / "link";
    // This link points at a name that does not exist yet. Following it would create "elsewhere",
    // which is checked below never to happen.
    ASSERT_EQ(::symlink((folder / "elsewhere").c_str(), link.c_str()), 0);
    EXPECT_TRUE(createNewFile((folder / "free").c_str()));
    EXPECT_EQ(readFileText(folder / "free"), "");
    // The file just made now takes the name, so a second attempt fails like any other taken name.
    EXPECT_FALSE(createNewFile((folder / "free").c_str()));
    EXPECT_FALSE(createNewFile((folder / "taken").c_str()));
    EXPECT_EQ(readFileText(folder / "taken"), "someone else's");
    EXPECT_FALSE(createNewFile(link.c_str()));
    EXPECT_EQ(pathStatus((folder / "elsewhere").c_str()), kPathMissing);
    EXPECT_FALSE(createNewFile((folder / "missing/free").c_str()));
    EXPECT_FALSE(createNewFile(""));
    EXPECT_FALSE(createNewFile(nullptr));
}

}  // namespace
