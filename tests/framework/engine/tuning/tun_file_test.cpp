// TUN note lines: what is accepted, what is rejected and what is ignored.
#include "framework/engine/tuning/tun_file.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Kind = TunFile::LineKind;

// One parsed line and what it must give; key and hz are only compared when kind is NoteAccepted,
// so rejected and other rows carry zeros.
struct LineCase {
    const char* line;
    Kind kind;
    int key;
    float hz;  // checked when accepted
};

// Without this, gtest would print the parameter as raw bytes in failure messages; quoting the line
// also makes blank, padded and carriage-return lines visible.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << '"' << c.line << '"';
}

class TunLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(TunLineTest, ParsesNoteLines) {
    const LineCase& c = GetParam();
    const TunFile::NoteLine note = TunFile::parseLine(c.line);
    EXPECT_EQ(note.kind, c.kind);
    if (c.kind != Kind::NoteAccepted) return;
    EXPECT_EQ(note.key, c.key);
    // The tolerance scales with the expected frequency: for 440 Hz it allows 0.00044 Hz either
    // way.
    EXPECT_NEAR(note.frequency, c.hz, c.hz * 1e-6);
}

// Key 69 with 6900 gives 440 Hz however it is spelled: any case, no spaces, a comma as the decimal
// point, a trailing carriage return, or spaces inside the numbers. Keys above 127 clamp to 127,
// even when they overflow. Text after the value, a sign, a missing "=" or value, two points,
// "notes", an overflowing value and 160000 are rejected. Section headers, comments, other keys and
// empty lines are Other.
INSTANTIATE_TEST_SUITE_P(
    Lines, TunLineTest,
    testing::Values(LineCase{"NOTE 69 = 6900.0", Kind::NoteAccepted, 69, 440.0f},
                    LineCase{"note69=6900", Kind::NoteAccepted, 69, 440.0f},
                    LineCase{"  Note 69 =6900,0\r", Kind::NoteAccepted, 69, 440.0f},
                    LineCase{"note 6 9 = 69 00", Kind::NoteAccepted, 69, 440.0f},
                    LineCase{"note 200 = 0", Kind::NoteAccepted, 127, 8.175799f},
                    LineCase{"note 99999999999999999999 = 0", Kind::NoteAccepted, 127, 8.175799f},
                    LineCase{"note 60 = 6000.5", Kind::NoteAccepted, 60, 261.70123f},
                    LineCase{"note 69 = 6900 ;x", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 = -6900", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 = +6900", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 6900", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 =", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 = 1.2.3", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"notes 69 = 6900", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 = 99999999999999999999999999", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"note 69 = 160000", Kind::NoteRejected, 0, 0.0f},
                    LineCase{"[Tuning]", Kind::Other, 0, 0.0f},
                    LineCase{"; note 69 = 1", Kind::Other, 0, 0.0f},
                    LineCase{"basefreq = 8.17", Kind::Other, 0, 0.0f},
                    LineCase{"", Kind::Other, 0, 0.0f}, LineCase{"not", Kind::Other, 0, 0.0f}));

// If the trailing "x" were read, the line would be rejected like the ";x" case, so acceptance
// shows that parsing stops before the end of a long line.
TEST(TunFileTest, LongLinesAreCut) {
    const std::string line = "note 69 = 6900" + std::string(400, ' ') + "x";
    EXPECT_EQ(TunFile::parseLine(line).kind, Kind::NoteAccepted);
}

// apply fails if any line is rejected, but accepted lines are still written: key 3 is set in the
// same call in which key 4 is rejected and left at zero. Index 128 stays untouched.
TEST(TunFileTest, ApplySetsAcceptedKeysAndReportsRejections) {
    float table[129] = {};
    EXPECT_TRUE(TunFile::apply("[Tuning]\nnote 1 = 100\r\nnote 2=200\n", table));
    EXPECT_NEAR(table[1], TunFile::centsToFrequency(100), 1e-4);
    EXPECT_NEAR(table[2], TunFile::centsToFrequency(200), 1e-4);
    EXPECT_FALSE(TunFile::apply("note 3 = 300\nnote 4 = -1\n", table));
    EXPECT_NEAR(table[3], TunFile::centsToFrequency(300), 1e-4);
    EXPECT_EQ(table[4], 0.0f);
    EXPECT_EQ(table[128], 0.0f);
}

// The loop adds kMaxLines + 1 newlines, so every line is an empty Other line; apply still fails,
// because the count alone is over the limit. A null table also fails.
TEST(TunFileTest, LineCountIsBounded) {
    std::string text;
    for (int i = 0; i <= TunFile::kMaxLines; ++i) text += "\n";
    float table[129] = {};
    EXPECT_FALSE(TunFile::apply(text, table));
    EXPECT_FALSE(TunFile::apply("note 1 = 0", nullptr));
}

}  // namespace
