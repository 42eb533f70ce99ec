// The search fields of the four kinds as criteria, and criteria written back.
#include "instrument/library/search_parameters.h"

#include <gtest/gtest.h>

#include <string>

#include "search_field_parts.h"

namespace {

using namespace search_fields;
using librarian_editor_test::SearchFieldParts;
using Tool::Search::BeginsWith;
using Tool::Search::Contains;
using Tool::Search::Equal;
using Tool::Search::Equals;
using Tool::Search::GreaterOrEqual;
using Tool::Search::Less;

// Pad search parameters of the per-sound part.
enum : int {
    // Parameter indices within the per-sound part's set; the tests always address each one
    // together with a sound slot.
    kSName = 88,
    kSType = 89,
    kSDescription = 90,
    kSSoundLength = 92,
    kSSampleRate = 93,
    kSBitDepth = 94,
    kSRating = 96,
    kSUser4 = 100,
    kNameCriteria = 101,
    kSoundLengthCriteria = 103,
    kCriteriaMode = 112,
};

// Reads a field back as the text the part shows, which is how written criteria are checked against
// their number formats.
std::string textOf(const Part_c& part, int slot, int param) {
    std::string text;
    part.getTextString(slot, param, text);
    return text;
}

// Each test gets a fresh SearchFieldParts, so fields written in one test never reach another.
class SearchParametersTest : public ::testing::Test {
protected:
    SearchFieldParts parts;
};

// Slot 50 is the last of the 51 sound slots. The defaults differ by kind: an untouched pad reads
// with matchAll false and Contains for its name, while the groove's name operator defaults to
// BeginsWith.
TEST_F(SearchParametersTest, UntouchedFieldsOfEveryKindBuildEmptyCriteriaOfTheParameterDefaults) {
    const LibrarianPadCriteria_c pad = padCriteriaFromParameters(parts.sounds, 50);
    EXPECT_TRUE(pad.isEmpty());
    EXPECT_FALSE(pad.matchAll);
    EXPECT_EQ(pad.nameOperator, Contains);
    EXPECT_EQ(pad.soundLengthOperator, GreaterOrEqual);
    EXPECT_TRUE(loopCriteriaFromParameters(parts.loops[5]).isEmpty());
    EXPECT_TRUE(kitCriteriaFromParameters(parts.kit).isEmpty());
    const LibrarianMidiCriteria_c midi = midiCriteriaFromParameters(parts.groove);
    EXPECT_TRUE(midi.isEmpty());
    EXPECT_EQ(midi.nameOperator, BeginsWith);
}

// Trace of slot 7: the name "  Kick " is trimmed to "Kick", " 0.25 " reads 0.25, "abc" reads 0
// rather than unset, and "-5" stays -5. The generator field is never set, so it stays unset at -1.
// A criteria mode of 1 reads as matchAll.
TEST_F(SearchParametersTest, PadFieldsOfOneSoundFillTheTemplateAndOperators) {
    parts.sounds.setText(7, kSName, "  Kick ");
    parts.sounds.setText(7, kSDescription, "Deep");
    parts.sounds.setText(7, kSUser4, "mine");
    parts.sounds.setText(7, kSSoundLength, " 0.25 ");
    parts.sounds.setText(7, kSSampleRate, "abc");
    parts.sounds.setText(7, kSBitDepth, "-5");
    parts.sounds.setValue(7, kSRating, 3);
    parts.sounds.setValue(7, kSType, 1);
    parts.sounds.setValue(7, kNameCriteria, Equals);
    parts.sounds.setValue(7, kSoundLengthCriteria, Less);
    parts.sounds.setValue(7, kCriteriaMode, 1);

    const LibrarianPadCriteria_c pad = padCriteriaFromParameters(parts.sounds, 7);
    EXPECT_EQ(pad.templateItem.name, "Kick");
    EXPECT_EQ(pad.templateItem.description, "Deep");
    EXPECT_EQ(pad.templateItem.user4, "mine");
    EXPECT_FLOAT_EQ(pad.templateItem.soundLength, 0.25f);
    EXPECT_EQ(pad.templateItem.sampleRate, 0);
    EXPECT_EQ(pad.templateItem.bitDepth, -5);
    EXPECT_EQ(pad.templateItem.rating, 3);
    EXPECT_EQ(pad.templateItem.type, 1);
    EXPECT_EQ(pad.templateItem.generator, -1);
    EXPECT_EQ(pad.nameOperator, Equals);
    EXPECT_EQ(pad.soundLengthOperator, Less);
    EXPECT_TRUE(pad.matchAll);
    // Slot 8 was never touched, so the fields are kept per slot.
    EXPECT_TRUE(padCriteriaFromParameters(parts.sounds, 8).isEmpty());
}

// Each number field writes in its own format: sound length with six decimals, sample rate as an
// integer, and an unset bit depth as empty text.
TEST_F(SearchParametersTest, NumberTextsAreWrittenBackInTheirOwnFormats) {
    LibrarianPadCriteria_c pad;
    pad.templateItem.soundLength = 0.25f;
    pad.templateItem.sampleRate = 44100;
    pad.templateItem.bitDepth = -1;
    padCriteriaToParameters(parts.sounds, 3, pad);
    EXPECT_EQ(textOf(parts.sounds, 3, kSSoundLength), "0.250000");
    EXPECT_EQ(textOf(parts.sounds, 3, kSSampleRate), "44100");
    EXPECT_EQ(textOf(parts.sounds, 3, kSBitDepth), "");

    parts.loops[2].setText(0, WaveSlicer_c::kSTempo, "120.5");
    const LibrarianLoopCriteria_c loop = loopCriteriaFromParameters(parts.loops[2]);
    EXPECT_FLOAT_EQ(loop.templateItem.tempo, 120.5f);
    // The loop tempo reads as a decimal but writes back as a whole number, so 120.5 becomes "120"
    // after one round trip.
    loopCriteriaToParameters(parts.loops[2], loop);
    EXPECT_EQ(textOf(parts.loops[2], 0, WaveSlicer_c::kSTempo), "120");

    LibrarianMidiCriteria_c midi;
    midi.templateItem.tempo = 96;
    midiCriteriaToParameters(parts.groove, midi);
    EXPECT_EQ(textOf(parts.groove, 0, MIDIPlayer_c::kSearchTempo), "96");
}

// Default criteria write a criteria mode of 1 for all four kinds. The groove's name operator
// becomes Contains, not the BeginsWith default of its untouched field. Slot 1 is not written and
// keeps mode 0.
TEST_F(SearchParametersTest, DefaultCriteriaWriteMatchAllAndContainsOverTheParameterDefaults) {
    padCriteriaToParameters(parts.sounds, 0, LibrarianPadCriteria_c());
    loopCriteriaToParameters(parts.loops[0], LibrarianLoopCriteria_c());
    kitCriteriaToParameters(parts.kit, LibrarianKitCriteria_c());
    midiCriteriaToParameters(parts.groove, LibrarianMidiCriteria_c());
    EXPECT_EQ(parts.sounds.getValue(0, kCriteriaMode), 1);
    EXPECT_EQ(parts.loops[0].getValue(0, WaveSlicer_c::kCriteriaMode), 1);
    EXPECT_EQ(parts.kit.getValue(0, KitGlo_c::kCriteriaMode), 1);
    EXPECT_EQ(parts.groove.getValue(0, MIDIPlayer_c::kCriteriaMode), 1);
    EXPECT_EQ(parts.groove.getValue(0, MIDIPlayer_c::kNameCriteria), Contains);
    EXPECT_EQ(parts.sounds.getValue(1, kCriteriaMode), 0);
}

// Every field of every kind survives a write and a read, and reads as the
// same search; unset values stay unset.
TEST_F(SearchParametersTest, CriteriaReadBackFromTheirWrittenFieldsAreTheSameSearch) {
    // The 1000-character texts check that long names and user fields come back whole. The loop
    // tempo is a whole 96.0, because a fraction would not survive the whole-number write-back.
    const std::string longName(1000, 'n');
    LibrarianPadCriteria_c pad;
    pad.templateItem.name = longName;
    pad.templateItem.user2 = "two";
    pad.templateItem.soundLength = 1.5f;
    pad.templateItem.channels = 1;
    pad.templateItem.generator = 12;
    pad.bitDepthOperator = Equal;
    padCriteriaToParameters(parts.sounds, 50, pad);
    EXPECT_TRUE(padCriteriaFromParameters(parts.sounds, 50).isSameSearchAs(pad));

    LibrarianLoopCriteria_c loop;
    loop.templateItem.description = "dusty";
    loop.templateItem.bars = 4;
    loop.templateItem.slices = 16;
    loop.templateItem.tempo = 96.0f;
    loop.templateItem.rating = 10;
    loop.slicesOperator = Less;
    loop.matchAll = false;
    loopCriteriaToParameters(parts.loops[4], loop);
    EXPECT_TRUE(loopCriteriaFromParameters(parts.loops[4]).isSameSearchAs(loop));

    LibrarianKitCriteria_c kit;
    kit.templateItem.style = "Rock";
    kit.templateItem.user1 = longName;
    kit.templateItem.multisampled = 1;
    kit.styleOperator = Equals;
    kitCriteriaToParameters(parts.kit, kit);
    EXPECT_TRUE(kitCriteriaFromParameters(parts.kit).isSameSearchAs(kit));

    LibrarianMidiCriteria_c midi;
    midi.templateItem.name = "Funk";
    midi.templateItem.tempo = 120;
    midi.tempoOperator = Equal;
    midiCriteriaToParameters(parts.groove, midi);
    EXPECT_TRUE(midiCriteriaFromParameters(parts.groove).isSameSearchAs(midi));
}

// One text goes into three integer fields of different kinds: pad sample rate, loop sample rate
// and groove tempo. All three read it by the same rules: letters give 0, blanks give -1 (unset),
// and 10000 digits clamp to the int32_t maximum.
TEST_F(SearchParametersTest, BadFieldTextsReadAsTheirNumbersOrUnset) {
    struct Case {
        std::string text;
        int32_t sampleRate;
    };
    const Case cases[] = {
        {"letters", 0},
        {"   ", -1},
        {"-5", -5},
        {std::string(10000, '7'), 2147483647},
        {std::string(1000, 'x'), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 20));
        parts.sounds.setText(9, kSSampleRate, c.text.c_str());
        parts.loops[1].setText(0, WaveSlicer_c::kSSampleRate, c.text.c_str());
        parts.groove.setText(0, MIDIPlayer_c::kSearchTempo, c.text.c_str());
        EXPECT_EQ(padCriteriaFromParameters(parts.sounds, 9).templateItem.sampleRate, c.sampleRate);
        EXPECT_EQ(loopCriteriaFromParameters(parts.loops[1]).templateItem.sampleRate, c.sampleRate);
        EXPECT_EQ(midiCriteriaFromParameters(parts.groove).templateItem.tempo, c.sampleRate);
    }
}

}  // namespace
