// The performance set's file: 128 lines, a slot's path a line; a file of
// fewer lines, or none, loads nothing and keeps the set; lines past the
// 128th are not read; a line is cleaned as a path; a save that fails leaves
// the old file whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "instrument/content/performance_set_file.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"

namespace {

// Ends every line with "\n", e.g. linesOf(2, "/n/") gives "/n/0\n/n/1\n".
std::string linesOf(int count, const std::string& prefix) {
    std::string text;
    for (int i = 0; i < count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

// Only lines ended by "\n" are kept; trailing text without one is dropped and "\r" stays in the
// line. A count of 128 therefore means every saved line was ended.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

class PerformanceSetTest : public ::testing::Test {
protected:
    std::string entry(int slot) const { return instance->performanceSet()[slot].c_str(); }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder files;
    const std::string setFile = files / "live.KQ_V_Set";
    std::unique_ptr<Vintrel_c> instance = createVintrel(nullptr, 8, 8);
};

// Slot i is written as line index i; the 126 other slots give empty lines.
TEST_F(PerformanceSetTest, KitsInSlotsFiveAndNineAreLinesSixAndTen) {
    instance->performanceSet()[5] = "/kits/a.KQ_V_Kit";
    instance->performanceSet()[9] = "/kits/b.KQ_V_Kit";
    ASSERT_TRUE(instance->savePerformanceSet(setFile.c_str()));
    const std::vector<std::string> lines = splitLines(vintrel::testing::readFileText(setFile));
    ASSERT_EQ(lines.size(), 128u);
    EXPECT_EQ(lines[5], "/kits/a.KQ_V_Kit");
    EXPECT_EQ(lines[9], "/kits/b.KQ_V_Kit");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), ""), 126);
}

TEST_F(PerformanceSetTest, AFileLoadsOnlyWithAllItsLinesAndOtherwiseKeepsTheSet) {
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* slot0;
        const char* slot127;
    };
    // "200 lines" still ends at "/new/127", so lines past the 128th are ignored. "last line
    // unended" reaches 128 with "/last". "carriage returns" cleans its first line to
    // "C:/kits/xy.kit" and is followed by "/n/0".."/n/126", so slot 127 holds "/n/126".
    const Case cases[] = {
        {"127 lines", linesOf(127, "/new/"), false, "/old", "/old"},
        {"128 lines", linesOf(128, "/new/"), true, "/new/0", "/new/127"},
        {"200 lines", linesOf(200, "/new/"), true, "/new/0", "/new/127"},
        {"last line unended", linesOf(127, "/new/") + "/last", true, "/new/0", "/last"},
        {"carriage returns", "C:\\kits\\x|y.kit\r\n" + linesOf(127, "/n/"), true, "C:/kits/xy.kit",
         "/n/126"},
        {"empty file", "", false, "/old", "/old"},
    };
    for (const Case& c : cases) {
        // Each case starts from "/old", so a refused load shows as the set left untouched.
        instance->performanceSet().fill("/old");
        vintrel::testing::writeFileText(setFile, c.text);
        EXPECT_EQ(instance->loadPerformanceSet(setFile.c_str()), c.loads) << c.name;
        EXPECT_EQ(entry(0), c.slot0) << c.name;
        EXPECT_EQ(entry(127), c.slot127) << c.name;
    }
    EXPECT_FALSE(instance->loadPerformanceSet((files / "missing.KQ_V_Set").c_str()));
    EXPECT_EQ(entry(0), "/old");
}

TEST_F(PerformanceSetTest, SavedThenLoadedGivesTheSameEntries) {
    // Slots 0, 3, …, 126 are filled, 43 in all.
    for (int i = 0; i < 128; i += 3) {
        instance->performanceSet()[i] = ("/kits/k" + std::to_string(i) + ".KQ_V_Kit").c_str();
    }
    const auto saved = instance->performanceSet();
    ASSERT_TRUE(instance->savePerformanceSet(setFile.c_str()));
    instance->performanceSet().fill("/other");
    ASSERT_TRUE(instance->loadPerformanceSet(setFile.c_str()));
    EXPECT_TRUE(instance->performanceSet() == saved);
}

TEST_F(PerformanceSetTest, AFailedSaveLeavesTheOldFileWhole) {
    const std::string old = linesOf(128, "/old/");
    vintrel::testing::writeFileText(setFile, old);
    // Each entry is "/" plus 300 'k', 301 characters. 128 ended lines need 38,656 bytes, well past
    // the 8000-byte limit.
    instance->performanceSet().fill(std::string(300, 'k').insert(0, "/").c_str());
    bool saved = true;
    {
        FileSizeLimit diskFull(8000);
        ASSERT_TRUE(diskFull.active());
        saved = instance->savePerformanceSet(setFile.c_str());
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(vintrel::testing::readFileText(setFile), old);
    // A save into a folder that does not exist fails too.
    EXPECT_FALSE(instance->savePerformanceSet((files / "no folder/live.KQ_V_Set").c_str()));
}

}  // namespace
