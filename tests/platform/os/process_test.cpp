// Starting programs by argument vector: output, exit codes, bounds, and programs that are missing.
#include "platform/os/process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "argument_recorder.h"
#include "scoped_test_env.h"

using namespace vintrel::os;

namespace {

// printf applies "%s|" to each remaining argument. The output shows the space, "$(x)" and "*"
// arriving unexpanded, so no shell stands between the call and the program.
TEST(ProcessTest, ArgumentsReachTheProgramUntouched) {
    ProgramResult result = runProgram({findProgram("printf"), "%s|", "a b", "$(x)", "*"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "a b|$(x)|*|");
}

// The exit codes of true and false come back as 0 and 1.
TEST(ProcessTest, ExitCodesAreReported) {
    EXPECT_EQ(runProgram({findProgram("true")}).exitCode, 0);
    EXPECT_EQ(runProgram({findProgram("false")}).exitCode, 1);
}

TEST(ProcessTest, OutputIsBoundedAndTheRestDrained) {
    // head writes 100000 bytes while the bound keeps only 10. An exit code of 0 shows that head
    // still ran to its end after the bound was reached.
    ProgramResult result = runProgram({findProgram("head"), "-c", "100000", "/dev/zero"}, 10);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), 10u);
}

TEST(ProcessTest, MissingProgramsAreNotStarted) {
    // A user-mode emulator starts a child as a copy of itself before the exec, so a
    // failed exec shows there only as the child's exit code.
    const char* emulator = std::getenv("VINTREL_TEST_EMULATOR");
    // Any non-empty value of the variable skips the test.
    if (emulator != nullptr && *emulator != '\0') GTEST_SKIP() << "run under " << emulator;
    vintrel::testing::TempFolder empty;
    // Neither a path to a missing program nor an empty vector counts as started.
    EXPECT_FALSE(runProgram({empty / "no-such-program"}).started);
    EXPECT_FALSE(runProgram({}).started);
    // With PATH naming an empty folder, a bare name is not found. An absolute path comes back as
    // given.
    vintrel::testing::ScopedEnv path("PATH", empty.path());
    EXPECT_EQ(findProgram("sh"), "");
    EXPECT_EQ(findProgram("/bin/sh"), "/bin/sh");
}

// The program's name holds a space, and the sample's name holds a space, a semicolon and "$(x)".
// These show that each argument reaches the program whole.
TEST(ProcessTest, ADetachedProgramGetsItsFolderAndEachArgumentWhole) {
    vintrel::testing::TempFolder files;
    const vintrel::testing::ArgumentRecorder recorder(files / "editor program");
    const std::string folder = files / "my samples";
    std::filesystem::create_directories(folder);
    const std::string sample = folder + "/a kick; $(x).wav";
    ASSERT_TRUE(startDetached({recorder.program(), sample}, folder));
    // The record holds the child's working folder, then one line per argument, or is empty if
    // nothing came within the wait.
    const std::vector<std::string> record = recorder.waitForRecord();
    ASSERT_EQ(record.size(), 2u);
    // The child's folder is compared with the canonical form so that a link in the temporary root
    // does not cause a mismatch.
    EXPECT_EQ(std::filesystem::path(record[0]), std::filesystem::canonical(folder));
    EXPECT_EQ(record[1], sample);
}

// The skip applies because a missing program shows under the emulator only as an exit code.
TEST(ProcessTest, NothingStartsDetachedWithoutAProgramOrAFolder) {
    const char* emulator = std::getenv("VINTREL_TEST_EMULATOR");
    if (emulator != nullptr && *emulator != '\0') GTEST_SKIP() << "run under " << emulator;
    vintrel::testing::TempFolder files;
    const vintrel::testing::ArgumentRecorder recorder(files / "program");
    // Each of these is refused before anything starts: an empty vector, an empty program name, an
    // empty or missing folder, and a missing program.
    EXPECT_FALSE(startDetached({}, files.path()));
    EXPECT_FALSE(startDetached({"", "x"}, files.path()));
    EXPECT_FALSE(startDetached({recorder.program()}, ""));
    EXPECT_FALSE(startDetached({recorder.program()}, files / "no such folder"));
    EXPECT_FALSE(startDetached({files / "no such program"}, files.path()));
}

}  // namespace
