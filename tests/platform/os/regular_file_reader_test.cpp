// Piecewise regular-file reading: reads at any offset stop at the end of the
// file, and everything that is not a regular file is refused at once.
#include "platform/os/regular_file_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/os/regular_file.h"
#include "scoped_test_env.h"

namespace {

using namespace vintrel::os;

TEST(RegularFileReaderTest, ReadsPiecesAtOffsetsUpToTheEnd) {
    vintrel::testing::TempFolder folder;
    vintrel::testing::writeFileText(folder / "f", "0123456789");
    RegularFileReader file;
    ASSERT_EQ(file.open((folder / "f").c_str()), kFileRead);
    EXPECT_EQ(file.size(), 10u);
    char out[8] = {};
    EXPECT_EQ(file.readAt(3, out, 4), 4);
    EXPECT_EQ(std::string(out, 4), "3456");
    EXPECT_EQ(file.readAt(8, out, 8), 2);
    EXPECT_EQ(std::string(out, 2), "89");
    EXPECT_EQ(file.readAt(10, out, 8), 0);
    EXPECT_EQ(file.readAt(1ull << 62, out, 8), 0);
}

TEST(RegularFileReaderTest, RefusesWhatIsNotARegularFile) {
    vintrel::testing::TempFolder folder;
    RegularFileReader file;
    EXPECT_EQ(file.open(folder.path().c_str()), kFileNotRegular);
    EXPECT_EQ(file.open("/dev/zero"), kFileNotRegular);
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(file.open(fifo.c_str()), kFileNotRegular);  // returns, no writer needed
    EXPECT_EQ(file.open((folder / "none").c_str()), kFileMissing);
    EXPECT_EQ(file.open(nullptr), kFileMissing);
    EXPECT_FALSE(file.isOpen());
    char out[4];
    EXPECT_EQ(file.readAt(0, out, 4), -1);
}

}  // namespace
