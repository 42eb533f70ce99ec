// The field rules of a text kit list's layer lines.
#include "instrument/imports/text_kit_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextKitLine, FieldsAreReadInTheirPlaces) {
    // Fields 1, 3, 9 and 10 are not read, and neither is the text after the 14th comma. Blanks
    // inside the start field are dropped, so "1 2 0" reads 120. The name loses its leading tab but
    // keeps its trailing blank.
    const auto l = parseTextKitLine("9, 1 2 0,9,38,\tSnare ,snare.wav,10,100,9,9,1.5,3,7,1,tail");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->sampleStart, 120);
    EXPECT_EQ(l->note, 38);
    EXPECT_EQ(l->padName, "Snare ");
    EXPECT_EQ(l->fileName, "snare.wav");
    EXPECT_EQ(l->lowVelocity, 10);
    EXPECT_EQ(l->highVelocity, 100);
    EXPECT_FLOAT_EQ(l->level1, 1.5f);
    EXPECT_FLOAT_EQ(l->level2, 3.0f);
    EXPECT_EQ(l->group, 7);
    EXPECT_TRUE(l->exclusive);
}

// A line is taken only if a comma follows its 14th field. Any sign or letter in a number field
// rejects it. Bytes from 128 up are skipped, so "3", two such bytes and "6" read as note 36.
TEST(TextKitLine, LinesAreTakenOrRejectedWhole) {
    const struct {
        const char* what;
        const char* line;
        bool taken;
    } cases[] = {
        {"ends right after the 14th comma", "0,0,0,36,K,k.wav,0,0,0,0,1,1,0,0,", true},
        {"no comma after the 14th field", "0,0,0,36,K,k.wav,0,0,0,0,1,1,0,0", false},
        {"a minus in the note", "0,0,0,-36,K,k.wav,0,0,0,0,1,1,0,0,", false},
        {"a letter in a number", "0,0,0,3x,K,k.wav,0,0,0,0,1,1,0,0,", false},
        {"a second point in a level", "0,0,0,36,K,k.wav,0,0,0,0,1.2.3,1,0,0,", false},
        {"a byte from 128 on is skipped",
         "0,0,0,3\xC2\xA0"
         "6,K,k.wav,0,0,0,0,1,1,0,0,",
         true},
        {"text without its comma", "0,0,0,36,K", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(parseTextKitLine(c.line).has_value(), c.taken) << c.what;
}

// Each value is held to its range. The start frame stops at 2000000000, the note and group at 127,
// velocity 200 at 127 and the levels at 128. A low velocity of 200 with a high of 0 stays 127 and
// 0: the whole-range rule needs both to be 0.
TEST(TextKitLine, ValuesAreHeldInTheirRanges) {
    const auto l = parseTextKitLine("0,99999999999999,0,300,K,k.wav,200,0,0,0,999.5,129,500,1,");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->sampleStart, 2000000000);
    EXPECT_EQ(l->note, 127);
    EXPECT_EQ(l->lowVelocity, 127);
    EXPECT_EQ(l->highVelocity, 0);
    EXPECT_FLOAT_EQ(l->level1, 128.0f);
    EXPECT_FLOAT_EQ(l->level2, 128.0f);
    EXPECT_EQ(l->group, 127);
}

TEST(TextKitLine, VelocitiesZeroAndZeroSpanTheWholeRange) {
    const auto l = parseTextKitLine("0,0,0,36,K,k.wav,0,0,0,0,1,1,0,0,");
    ASSERT_TRUE(l);
    EXPECT_EQ(l->lowVelocity, 0);
    EXPECT_EQ(l->highVelocity, 127);
}

TEST(TextKitLine, NamesAndFilesAreCutToTheirBuffers) {
    const std::string longText(300, 'n');
    const std::string line = "0,0,0,36," + longText + "," + longText + ",0,0,0,0,1,1,0,0,";
    const auto l = parseTextKitLine(line.c_str());
    ASSERT_TRUE(l);
    // A 300-character name and file are each cut to kMaxText.
    EXPECT_EQ(l->padName.size(), TextKitLine::kMaxText);
    EXPECT_EQ(l->fileName.size(), TextKitLine::kMaxText);
}

}  // namespace
