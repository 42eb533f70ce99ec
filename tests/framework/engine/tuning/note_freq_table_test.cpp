// The tuning table part: the built table, key to frequency and back, TUN file
// loading through its parameters, and the files it refuses.
#include "framework/engine/tuning/note_freq_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "framework/base/params/para_set.h"
#include "framework/engine/tuning/tun_file.h"
#include "platform/os/scoped_test_env.h"

namespace {

using vintrel::testing::TempFolder;
using vintrel::testing::writeFileText;

// The table's single slot is defined on shared, which the sharing test passes to a second part.
class TuningFixture : public testing::Test {
protected:
    TuningFixture() { table.defineSingleSlotParameters(&shared); }

    // Reads the file path text of slot 0. A freshly built table shows "12 Tone Equal".
    std::string pathText() const {
        std::string out;
        table.getTextString(0, NoteFreqTable_c::kFilePath, out);
        return out;
    }

    ParaSet_c* shared = nullptr;
    NoteFreqTable_c table;
};

// Equal temperament with key 69 at 440 Hz. Key 60 is 440 × 2^(−9/12) ≈ 261.63, key 0 is 440 ×
// 2^(−69/12) ≈ 8.18, and index 128 is 440 × 2^(59/12) ≈ 13289.75, so the table has more entries
// than keys 0 to 127.
TEST_F(TuningFixture, BuiltTableIsEqualTempered) {
    const float* f = table.getFrequencies();
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f[69], 440.0f, 1e-3);
    EXPECT_NEAR(f[60], 261.6256f, 1e-3);
    EXPECT_NEAR(f[0], 8.1758f, 1e-4);
    EXPECT_NEAR(f[128], 13289.75f, 1e-2);
    EXPECT_EQ(pathText(), "12 Tone Equal");
    EXPECT_EQ(table.getPartId(), 0x54554E30);
}

// A fractional key interpolates linearly between its neighbours, so 60.5 gives the mean of keys 60
// and 61.
TEST_F(TuningFixture, KeyToFrequencyInterpolates) {
    const float* f = table.getFrequencies();
    EXPECT_NEAR(table.keyToFrequency(60.5f), (f[60] + f[61]) * 0.5f, 1e-3);
    EXPECT_NEAR(table.keyToFrequency(69.0f), 440.0f, 1e-3);
}

struct SearchCase {
    float hz;
    int key;
};

// Names each case by its frequency in the test output.
void PrintTo(const SearchCase& c, std::ostream* os) {
    *os << c.hz << " Hz";
}

class TuningSearchTest : public TuningFixture, public testing::WithParamInterface<SearchCase> {};

// The search is a bisection that ends on even keys. 440 Hz gives 70 rather than 69, 439.9 gives
// 68, a frequency above the table gives 127 and one below gives 0.
TEST_P(TuningSearchTest, BisectionEndsOnEvenKeysExceptTheTop) {
    EXPECT_EQ(table.frequencyToKey(GetParam().hz), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Frequencies, TuningSearchTest,
                         testing::Values(SearchCase{440.0f, 70}, SearchCase{439.9f, 68},
                                         SearchCase{261.63f, 60}, SearchCase{20000.0f, 127},
                                         SearchCase{1.0f, 0}));

// Without defined parameters there is no table. The frequencies are null, keyToFrequency gives 0,
// frequencyToKey gives 60 and loads fail.
TEST(TuningTest, WithoutParametersThereIsNoTable) {
    NoteFreqTable_c table;
    EXPECT_EQ(table.getFrequencies(), nullptr);
    EXPECT_EQ(table.keyToFrequency(60.0f), 0.0f);
    EXPECT_EQ(table.frequencyToKey(440.0f), 60);
    EXPECT_FALSE(table.loadTunFile("/tmp/x.tun"));
}

// Setting the load command text moves that text into the path parameter and loads the file in
// cents. Key 70 at 6900 cents comes out at 440 Hz, and keys the file does not name keep their
// equal-tempered values; "note 70=6900" shows spaces around the equals sign are optional.
TEST_F(TuningFixture, LoadCommandMovesThePathAndLoads) {
    TempFolder folder;
    const std::string file = folder / "quarter.tun";
    writeFileText(folder / "quarter.tun", "[Tuning]\nnote 69 = 6950\nnote 70=6900\n");
    table.setText(0, NoteFreqTable_c::kLoadCommand, file.c_str());
    EXPECT_EQ(pathText(), file);
    EXPECT_NEAR(table.getFrequencies()[69], TunFile::centsToFrequency(6950), 1e-3);
    EXPECT_NEAR(table.getFrequencies()[70], 440.0f, 1e-3);
    EXPECT_NEAR(table.getFrequencies()[71], 493.8833f, 1e-3);  // unchanged
}

// Both resetToDefaults and resetProgramSlots(0, 1) rebuild the equal-tempered table, and the
// second also shows the path text restored.
TEST_F(TuningFixture, ResetGivesEqualTemperamentBack) {
    TempFolder folder;
    writeFileText(folder / "up.tun", "note 69 = 7000\n");
    ASSERT_TRUE(table.loadTunFile((folder / "up.tun").c_str()));
    table.resetToDefaults();
    EXPECT_NEAR(table.getFrequencies()[69], 440.0f, 1e-3);
    ASSERT_TRUE(table.loadTunFile((folder / "up.tun").c_str()));
    table.resetProgramSlots(0, 1);
    EXPECT_NEAR(table.getFrequencies()[69], 440.0f, 1e-3);
    EXPECT_EQ(pathText(), "12 Tone Equal");
}

// A second part defined on the same set returns the same frequency pointer, so the table belongs
// to the set and not to the part.
TEST_F(TuningFixture, SharedTableKeepsItsFrequenciesInTheSet) {
    NoteFreqTable_c second;
    second.defineSingleSlotParameters(&shared);
    EXPECT_EQ(second.getFrequencies(), table.getFrequencies());
}

// A line with text after its value makes the load return false and leaves key 69 at 440. The valid
// line still applies, so key 60 takes 100 cents.
TEST_F(TuningFixture, RejectedLinesLeaveTheirKeys) {
    TempFolder folder;
    writeFileText(folder / "bad.tun", "note 69 = 6900 ;x\nnote 60 = 100\n");
    EXPECT_FALSE(table.loadTunFile((folder / "bad.tun").c_str()));
    EXPECT_NEAR(table.getFrequencies()[69], 440.0f, 1e-3);
    EXPECT_NEAR(table.getFrequencies()[60], TunFile::centsToFrequency(100), 1e-4);
}

struct RefusedCase {
    const char* what;
    const char* path;  // relative paths live in the scratch folder
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.what;
}

class TuningRefusedTest : public TuningFixture, public testing::WithParamInterface<RefusedCase> {};

// Every refused path leaves key 69 at 440. big.tun holds one space more than kMaxFileBytes before
// an otherwise valid line, so only its size makes the load fail.
TEST_P(TuningRefusedTest, UnreadableFilesLeaveTheTable) {
    TempFolder folder;
    writeFileText(folder / "big.tun",
                  std::string(TunFile::kMaxFileBytes + 1, ' ') + "note 69 = 0\n");
    std::string path = GetParam().path;
    // Relative paths are joined to the scratch folder, while empty and absolute paths are used as
    // given.
    if (!path.empty() && path[0] != '/') path = folder / path;
    EXPECT_FALSE(table.loadTunFile(path.c_str())) << GetParam().what;
    EXPECT_NEAR(table.getFrequencies()[69], 440.0f, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Paths, TuningRefusedTest,
                         testing::Values(RefusedCase{"empty", ""},
                                         RefusedCase{"missing", "none.tun"},
                                         RefusedCase{"device", "/dev/zero"},
                                         RefusedCase{"folder", "/"},
                                         RefusedCase{"too large", "big.tun"}));

// The file is written as "Scale.TUN" but asked for as "scale.tun" after a backslash. The load
// succeeds, so the separator is mapped and the name is matched without regard to case.
TEST_F(TuningFixture, WindowsSeparatorsAndCaseAreResolved) {
    TempFolder folder;
    writeFileText(folder / "Scale.TUN", "note 69 = 6800\n");
    std::string path = std::string(folder.path()) + "\\scale.tun";
    EXPECT_TRUE(table.loadTunFile(path.c_str()));
    EXPECT_NEAR(table.getFrequencies()[69], TunFile::centsToFrequency(6800), 1e-3);
}

}  // namespace
