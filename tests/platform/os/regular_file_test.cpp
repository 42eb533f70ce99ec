// Regular-file reading: whole files are read, everything that is not a regular
// file is refused at once (a pipe without a writer must not block), and the
// size limit holds.
#include "platform/os/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "scoped_test_env.h"

namespace {

using namespace vintrel::os;

class RegularFileTest : public testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        vintrel::testing::writeFileText(folder / name, bytes);
        return folder / name;
    }

    vintrel::testing::TempFolder folder;
};

TEST_F(RegularFileTest, ReadsAWholeFile) {
    std::string out = "old";
    EXPECT_EQ(readRegularFile(write("a.tun", "note 1=100\n").c_str(), 1024, out), kFileRead);
    EXPECT_EQ(out, "note 1=100\n");
}

TEST_F(RegularFileTest, RefusesFilesOverTheLimit) {
    std::string out;
    EXPECT_EQ(readRegularFile(write("big", std::string(2000, 'x')).c_str(), 1999, out),
              kFileTooLarge);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(readRegularFile(write("fits", std::string(2000, 'x')).c_str(), 2000, out), kFileRead);
}

TEST_F(RegularFileTest, RefusesWhatIsNotARegularFile) {
    std::string out;
    EXPECT_EQ(readRegularFile(folder.path().c_str(), 1024, out), kFileNotRegular);
    EXPECT_EQ(readRegularFile("/dev/null", 1024, out), kFileNotRegular);
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(readRegularFile(fifo.c_str(), 1024, out),
              kFileNotRegular);  // returns, no writer needed
}

TEST_F(RegularFileTest, MissingOrEmptyPathsAreMissing) {
    std::string out;
    EXPECT_EQ(readRegularFile((folder / "none").c_str(), 1024, out), kFileMissing);
    EXPECT_EQ(readRegularFile("", 1024, out), kFileMissing);
    EXPECT_EQ(readRegularFile(nullptr, 1024, out), kFileMissing);
}

}  // namespace
