// Tests of the four criteria kinds: their defaults, how tests combine under
// Match All and Match Any, template trimming and clearing, and criteria lines.
#include <gtest/gtest.h>

#include "librarian/criteria/librarian_kit_criteria.h"
#include "librarian/criteria/librarian_loop_criteria.h"
#include "librarian/criteria/librarian_midi_criteria.h"
#include "librarian/criteria/librarian_pad_criteria.h"

namespace {

using namespace Tool::Search;

// Every pad item made here shares the path "x.KQ_V_Pad"; the tests set only name, type and rating.
LibrarianPadItem_c pad(const char* name, int32_t type, int32_t rating) {
    LibrarianPadItem_c item;
    item.path = "x.KQ_V_Pad";
    item.name = name;
    item.type = type;
    item.rating = rating;
    return item;
}

// In all four kinds, text operators default to Contains and numeric ones to GreaterOrEqual, with
// Match All on.
TEST(CriteriaTest, DefaultsAreMatchAllContainsAndGreaterOrEqual) {
    const LibrarianPadCriteria_c c;
    EXPECT_TRUE(c.matchAll);
    for (int32_t op : {c.nameOperator, c.user1Operator, c.user2Operator, c.user3Operator,
                       c.user4Operator, c.descriptionOperator})
        EXPECT_EQ(op, Contains);
    for (int32_t op : {c.soundLengthOperator, c.ratingOperator, c.sampleRateOperator,
                       c.bitDepthOperator, c.channelsOperator})
        EXPECT_EQ(op, GreaterOrEqual);
    const LibrarianLoopCriteria_c loop;
    EXPECT_EQ(loop.tempoOperator, GreaterOrEqual);
    EXPECT_EQ(loop.descriptionOperator, Contains);
    EXPECT_EQ(LibrarianKitCriteria_c().styleOperator, Contains);
    EXPECT_EQ(LibrarianMidiCriteria_c().tempoOperator, GreaterOrEqual);
}

// With no test set, Match All passes an item because no test failed, and Match Any rejects it
// because none passed.
TEST(CriteriaTest, DefaultCriteriaIsEmptyAndMatchesAllUnderMatchAllNoneUnderMatchAny) {
    LibrarianPadCriteria_c c;
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.matches(pad("Kick", 1, 3)));
    c.matchAll = false;
    EXPECT_FALSE(c.matches(pad("Kick", 1, 3)));
    LibrarianMidiCriteria_c midi;
    midi.matchAll = false;
    EXPECT_TRUE(midi.isEmpty());
    EXPECT_FALSE(midi.matches(LibrarianMidiItem_c()));
}

// A type of -1 means unset: the type is compared only when it is not -1, and setting it back to -1
// empties the criteria again.
TEST(CriteriaTest, FixedTypeTestsOnlyWhenSet) {
    LibrarianPadCriteria_c c;
    c.getTemplate().type = 1;
    EXPECT_FALSE(c.isEmpty());
    EXPECT_TRUE(c.matches(pad("a", 1, -1)));
    EXPECT_FALSE(c.matches(pad("a", 2, -1)));
    c.getTemplate().type = -1;
    EXPECT_TRUE(c.isEmpty());
    EXPECT_TRUE(c.matches(pad("a", 2, -1)));
}

// Under Match Any, "Big Kick" passes on its name alone (Contains "kick") despite rating 0, and
// "Snare" 9 passes on rating >= 5 alone. Under Match All, "Big Kick" needs rating 9 to pass both
// tests.
TEST(CriteriaTest, MatchAnyPassesWhenOneSetTestPasses) {
    LibrarianPadCriteria_c c;
    c.matchAll = false;
    c.getTemplate().name = "kick";
    c.getTemplate().rating = 5;
    EXPECT_TRUE(c.matches(pad("Big Kick", 1, 0)));
    EXPECT_TRUE(c.matches(pad("Snare", 1, 9)));
    EXPECT_FALSE(c.matches(pad("Snare", 1, 2)));
    c.matchAll = true;
    EXPECT_FALSE(c.matches(pad("Big Kick", 1, 0)));
    EXPECT_TRUE(c.matches(pad("Big Kick", 1, 9)));
}

// Operator 7 is unknown, so the name test gives the neutral result: true under Match All and false
// under Match Any, whatever the names are.
TEST(CriteriaTest, UnknownOperatorIsNeutral) {
    LibrarianMidiCriteria_c c;
    c.getTemplate().name = "funk";
    c.nameOperator = 7;
    LibrarianMidiItem_c item;
    item.name = "rock";
    EXPECT_TRUE(c.matches(item));
    c.matchAll = false;
    EXPECT_FALSE(c.matches(item));
}

// Assigning through getTemplate stores " rock " untrimmed, and Equals uses the criteria text as
// stored, so it fails against "Rock". setTemplate trims name and style but not the path. Once the
// template is trimmed, the style test is set too, so item.style must hold "Pop" for the match to
// pass.
TEST(CriteriaTest, SetTemplateTrimsTextsButGetTemplateKeepsThem) {
    LibrarianKitItem_c wanted;
    wanted.name = " rock ";
    wanted.style = "  pop";
    wanted.path = " p ";
    LibrarianKitCriteria_c c;
    c.nameOperator = Equals;
    c.getTemplate() = wanted;
    LibrarianKitItem_c item;
    item.name = "Rock";
    EXPECT_FALSE(c.matches(item));
    c.setTemplate(wanted);
    EXPECT_EQ(c.templateItem.name, "rock");
    EXPECT_EQ(c.templateItem.style, "pop");
    EXPECT_EQ(c.templateItem.path, " p ");
    item.style = "Pop";
    EXPECT_TRUE(c.matches(item));
}

// clear resets only the template (tempo back to -1) and leaves the operator and Match All as they
// were.
TEST(CriteriaTest, ClearKeepsOperatorsAndMatchAll) {
    LibrarianLoopCriteria_c c;
    c.getTemplate().tempo = 120.0f;
    c.tempoOperator = Equal;
    c.matchAll = false;
    c.clear();
    EXPECT_TRUE(c.isEmpty());
    EXPECT_EQ(c.templateItem.tempo, -1.0f);
    EXPECT_EQ(c.tempoOperator, Equal);
    EXPECT_FALSE(c.matchAll);
}

// Both tempos are cut to four decimals before comparing. 120.00005 becomes 1200000, the same as
// 120, while 119.99995 becomes 1199999, so Equal fails and Less passes.
TEST(CriteriaTest, LoopTempoEqualCutsToFourDecimals) {
    LibrarianLoopCriteria_c c;
    c.getTemplate().tempo = 120.0f;
    c.tempoOperator = Equal;
    LibrarianLoopItem_c item;
    item.tempo = 120.00005f;
    EXPECT_TRUE(c.matches(item));
    item.tempo = 119.99995f;
    EXPECT_FALSE(c.matches(item));
    c.tempoOperator = Less;
    EXPECT_TRUE(c.matches(item));
}

// Fields of a line after splitting at "|", empty runs dropped.
size_t fieldCount(const TextString& line) {
    StringList fields;
    line.split(fields, '|');
    return fields.size();
}

// An empty field separates the template's item line from the operators, and the matchAll flag
// comes last. Because split drops empty runs, fieldCount gives 26 for the pad line, not the 27
// fields written. The kit line ends in '1', the flag of its default Match All.
TEST(CriteriaTest, LinesHoldTheOperatorsInItemLineOrderThenTheFlag) {
    LibrarianPadCriteria_c pad;
    pad.setTemplate(LibrarianPadItem_c(::pad("Kick", 1, 3)));
    pad.soundLengthOperator = Less;
    pad.user4Operator = Equals;
    pad.matchAll = false;
    EXPECT_EQ(pad.toCacheLine(),
              "x.KQ_V_Pad|Kick|-1.000000|-1|-1|3|1|-1|-1| | | | | ||2|0|4|4|4|4|2|2|2|2|0|0");
    EXPECT_EQ(fieldCount(pad.toCacheLine()), 26u);

    LibrarianMidiCriteria_c midi;
    midi.getTemplate().path = "g.mid";
    midi.getTemplate().name = "g";
    midi.tempoOperator = LessOrEqual;
    EXPECT_EQ(midi.toCacheLine(), "g.mid|g|-1|-1||2|3|1|");
    EXPECT_EQ(fieldCount(midi.toCacheLine()), 7u);

    LibrarianLoopCriteria_c loop;
    loop.getTemplate().path = "l";
    loop.getTemplate().name = "n";
    EXPECT_EQ(fieldCount(loop.toCacheLine()), 28u);
    EXPECT_EQ(loop.toCacheLine().back(), '|');
    LibrarianKitCriteria_c kit;
    kit.getTemplate().path = "k";
    kit.getTemplate().name = "n";
    EXPECT_EQ(fieldCount(kit.toCacheLine()), 18u);
    EXPECT_EQ(kit.toCacheLine().back(), '1');
}

// Reading the line into a fresh criteria and writing it again must give the same text. That checks
// the operators and the flag as well as the template.
template <typename Criteria>
void expectCriteriaLineReadsBack(const Criteria& c) {
    const TextString line = c.toCacheLine();
    Criteria read;
    ASSERT_TRUE(read.fromCacheLine(line)) << line;
    EXPECT_EQ(read.toCacheLine(), line);
}

// Each kind gets one non-default operator, and loop also Match Any, so a dropped or misplaced
// operator field would change the rewritten line.
TEST(CriteriaTest, EachKindsLineReadsBack) {
    LibrarianPadCriteria_c pad;
    pad.setTemplate(::pad("Kick", 1, 3));
    pad.descriptionOperator = BeginsWith;
    expectCriteriaLineReadsBack(pad);
    LibrarianLoopCriteria_c loop;
    loop.getTemplate().path = "l";
    loop.getTemplate().name = "n";
    loop.slicesOperator = Greater;
    loop.matchAll = false;
    expectCriteriaLineReadsBack(loop);
    LibrarianKitCriteria_c kit;
    kit.getTemplate().path = "k";
    kit.getTemplate().name = "n";
    kit.ratingOperator = Equal;
    expectCriteriaLineReadsBack(kit);
    LibrarianMidiCriteria_c midi;
    midi.getTemplate().path = "m";
    midi.getTemplate().name = "n";
    midi.nameOperator = Equals;
    expectCriteriaLineReadsBack(midi);
}

// Dropping the last two characters removes the matchAll field, and the shorter line is refused.
TEST(CriteriaTest, PadLineWithoutItsMatchAllFieldIsRefused) {
    const TextString line =
        "x.KQ_V_Pad|Kick|-1.000000|-1|-1|3|1|-1|-1| | | | | ||2|0|4|4|4|4|2|2|2|2|0|0";
    LibrarianPadCriteria_c c;
    ASSERT_TRUE(c.fromCacheLine(line));
    EXPECT_EQ(c.soundLengthOperator, Less);
    EXPECT_FALSE(c.matchAll);

    LibrarianPadCriteria_c refused;
    EXPECT_FALSE(refused.fromCacheLine(line.substr(0, line.size() - 2)));
    // The template keeps what was read; the operators and the flag stay.
    EXPECT_EQ(refused.templateItem.name, "Kick");
    // The cut line still carries Less for sound length, yet the operator keeps its default after
    // the refusal.
    EXPECT_EQ(refused.soundLengthOperator, GreaterOrEqual);
    EXPECT_TRUE(refused.matchAll);
}

// This template has a path but no name. Its line can be written, but reading it back fails.
TEST(CriteriaTest, LineWhoseTemplateHasNoNameCannotBeReadBack) {
    LibrarianKitCriteria_c kit;
    kit.getTemplate().path = "k";
    LibrarianKitCriteria_c read;
    EXPECT_FALSE(read.fromCacheLine(kit.toCacheLine()));
}

}  // namespace
