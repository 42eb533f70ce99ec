// Starting programs by argument vector: output, exit codes, bounds, and programs that are missing.
#include "platform/os/process.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "scoped_test_env.h"

using namespace vintrel::os;

namespace {

TEST(ProcessTest, ArgumentsReachTheProgramUntouched) {
    ProgramResult result = runProgram({findProgram("printf"), "%s|", "a b", "$(x)", "*"});
    EXPECT_TRUE(result.started);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output, "a b|$(x)|*|");
}

TEST(ProcessTest, ExitCodesAreReported) {
    EXPECT_EQ(runProgram({findProgram("true")}).exitCode, 0);
    EXPECT_EQ(runProgram({findProgram("false")}).exitCode, 1);
}

TEST(ProcessTest, OutputIsBoundedAndTheRestDrained) {
    ProgramResult result = runProgram({findProgram("head"), "-c", "100000", "/dev/zero"}, 10);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.size(), 10u);
}

TEST(ProcessTest, MissingProgramsAreNotStarted) {
    // A user-mode emulator starts a child as a copy of itself before the exec, so a
    // failed exec shows there only as the child's exit code.
    const char* emulator = std::getenv("VINTREL_TEST_EMULATOR");
    if (emulator != nullptr && *emulator != '\0') GTEST_SKIP() << "run under " << emulator;
    vintrel::testing::TempFolder empty;
    EXPECT_FALSE(runProgram({empty / "no-such-program"}).started);
    EXPECT_FALSE(runProgram({}).started);
    vintrel::testing::ScopedEnv path("PATH", empty.path());
    EXPECT_EQ(findProgram("sh"), "");
    EXPECT_EQ(findProgram("/bin/sh"), "/bin/sh");
}

}  // namespace
