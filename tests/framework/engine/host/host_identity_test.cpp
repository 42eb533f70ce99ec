// Host detection from the host's strings, and the fixed identity answers.
#include "framework/engine/host/host_identity.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One row of the detection table: the product and vendor strings given to detectHostKind, the kind
// it must answer and the version it must leave behind.
struct HostCase {
    const char* product;
    const char* vendor;
    int kind;
    int vendorVersion;  // after detection, starting from 1
};

// Lets gtest print a failing row as "product / vendor", with "(null)" for the last row, whose
// strings are both null.
void PrintTo(const HostCase& c, std::ostream* os) {
    *os << (c.product ? c.product : "(null)") << " / " << (c.vendor ? c.vendor : "(null)");
}

class HostDetectionTest : public ::testing::TestWithParam<HostCase> {};

TEST_P(HostDetectionTest, ProductAndVendorGiveTheKind) {
    const HostCase& c = GetParam();
    // The version starts at 1, so rows whose product carries no number expect it still to be 1.
    int version = 1;
    EXPECT_EQ(detectHostKind(c.product, c.vendor, &version), c.kind) << c.product;
    EXPECT_EQ(version, c.vendorVersion) << c.product;
}

// Rows are named by index because product strings hold spaces and other characters that gtest does
// not allow in test names. "SingerSongWriter10" with vendor "Muse Research" answers kHostReceptor,
// yet the version is still read as 10. "Cubasis" and "Nuendo" count as Cubase, but "Cubas" falls
// to kHostOther.
INSTANTIATE_TEST_SUITE_P(
    Table, HostDetectionTest,
    ::testing::Values(
        HostCase{"Cubase SX", "Steinberg", kHostCubase, 1}, HostCase{"Cubasis", "", kHostCubase, 1},
        HostCase{"Nuendo", "", kHostCubase, 1}, HostCase{"ProTools", "", kHostProTools, 1},
        HostCase{"Live 9", "Ableton", kHostLive, 1}, HostCase{"Fruity Wrapper", "", kHostFruity, 1},
        HostCase{"Orion", "", kHostOrion, 1}, HostCase{"Logic", "", kHostLogic, 1},
        HostCase{"Making Waves", "", kHostMakingWaves, 1},
        HostCase{"MultitrackStudio", "", kHostMultitrackStudio, 1},
        HostCase{"SingerSongWriter", "", kHostSingerSongWriter, 1},
        HostCase{"SingerSongWriter9", "", kHostSingerSongWriter, 9},
        HostCase{"SingerSongWriter10", "", kHostSingerSongWriter, 10},
        HostCase{"SingerSongWriter11 Pro", "", kHostSingerSongWriter, 11},
        HostCase{"SingerSongWriter12", "", kHostSingerSongWriter, 12},
        HostCase{"Cakewalk", "", kHostCakewalk, 1}, HostCase{"Samplitude", "", kHostSamplitude, 1},
        HostCase{"Tracktion", "", kHostTracktion, 1},
        HostCase{"GarageBand", "", kHostGarageBand, 1}, HostCase{"Receptor", "", kHostReceptor, 1},
        HostCase{"Anything", "Muse Research", kHostReceptor, 1},
        HostCase{"SingerSongWriter10", "Muse Research", kHostReceptor, 10},
        HostCase{"REAPER", "Muse Research", kHostReaper, 1},
        HostCase{"Chainer", "Muse Research", kHostChainer, 1},
        HostCase{"FX Teleport Server", "Muse Research", kHostFxTeleport, 1},
        HostCase{"Kore", "Muse Research", kHostKore, 1},
        HostCase{"REAPER", "Cockos", kHostReaper, 1},
        HostCase{"Ardour", "Ardour Community", kHostOther, 1}, HostCase{"Cubas", "", kHostOther, 1},
        HostCase{"", "", kHostOther, 1}, HostCase{nullptr, nullptr, kHostOther, 1}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

struct VersionCase {
    const char* text;
    int32_t version;
};

// Leading zeros and non-digits are skipped, and the next four digits are kept and padded with
// zeros to four places: "5.1.5" gives 5150, "v1.0" gives 1000, "0.0.7" gives 7000, and "12345"
// gives 1234.
TEST(VendorVersionTest, DigitsScaleToFourPlaces) {
    const VersionCase cases[] = {
        {"5.1.5", 5150}, {"1.2.3.4.5", 1234}, {"12345", 1234}, {"2", 2000},
        {"v1.0", 1000},  {"0.0.7", 7000},     {"9999", 9999},  {"1000", 1000},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(vendorVersionFromText(c.text), c.version) << c.text;
    }
}

// Text with no non-zero digit, including null, answers 0 rather than a scaled value.
TEST(VendorVersionTest, VersionWithoutNonZeroDigitAnswersZero) {
    const char* texts[] = {"", "0", "0.0.0", "beta", nullptr};
    for (const char* text : texts) {
        EXPECT_EQ(vendorVersionFromText(text), 0) << (text ? text : "(null)");
    }
}

// Only exact, case-sensitive matches answer 1: a trailing space, a missing final letter, an extra
// suffix or a capital first letter all answer -1, as do the empty string and null.
TEST(CanDoTest, AnswersOneForExactlyTheFiveCapabilities) {
    const char* yes[] = {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents",
                         "sendVstMidiEvent", "midiProgramNames"};
    for (const char* query : yes) {
        EXPECT_EQ(canDoAnswer(query), 1) << query;
    }
    const char* no[] = {"receiveVstEvents ",
                        "receiveVstEvent",
                        "sendVstTimeInfo",
                        "offline",
                        "bypass",
                        "midiProgramNamesX",
                        "",
                        "ReceiveVstEvents"};
    for (const char* query : no) {
        EXPECT_EQ(canDoAnswer(query), -1) << query;
    }
    EXPECT_EQ(canDoAnswer(nullptr), -1);
}

// One output pin: its index, the stereo pair and mono counts, and the expected label and flags.
struct PinCase {
    int index;
    int stereo;
    int mono;
    const char* label;
    int32_t flags;
};

// Indexes below twice the stereo count name a pair, numbered index/2+1, so 15 gives S08, with
// flags 3. Indexes above that name a mono output, numbered from the first index past the pairs:
// with 8 pairs, 35 gives M20, with flags 1. A single stereo pair with no mono outputs is labelled
// with the name itself.
TEST(OutputPinTest, LabelsNameTheStereoPairOrMonoOutput) {
    const PinCase cases[] = {
        {0, 8, 8, "KQ S01", 3},   {1, 8, 8, "KQ S01", 3},  {15, 8, 8, "KQ S08", 3},
        {16, 8, 8, "KQ M01", 1},  {23, 8, 8, "KQ M08", 1}, {63, 32, 0, "KQ S32", 3},
        {35, 8, 20, "KQ M20", 1}, {0, 1, 0, "KQV", 3},     {1, 1, 0, "KQV", 3},
    };
    for (const PinCase& c : cases) {
        char label[64];
        EXPECT_EQ(formatOutputPinLabel(c.index, c.stereo, c.mono, "KQV", label, sizeof(label)),
                  c.flags)
            << c.index;
        EXPECT_STREQ(label, c.label) << c.index;
    }
}

// A 4-byte buffer holds only three characters and the terminator, so the label is cut to "KQ ".
TEST(OutputPinTest, SingleStereoLabelTakesSixCharactersOfTheName) {
    char label[64];
    formatOutputPinLabel(0, 1, 0, "ABCDEFGHIJ", label, sizeof(label));
    EXPECT_STREQ(label, "ABCDEF");
    char small[4];
    formatOutputPinLabel(20, 8, 8, "KQV", small, sizeof(small));
    EXPECT_STREQ(small, "KQ ");
}

}  // namespace
