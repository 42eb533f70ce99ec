// Tests of the items' cache lines: the written form of each kind, what reading
// refuses, and that a line read back writes the same line again.
#include <gtest/gtest.h>

#include "librarian/items/librarian_kit_item.h"
#include "librarian/items/librarian_loop_item.h"
#include "librarian/items/librarian_midi_item.h"
#include "librarian/items/librarian_pad_item.h"

namespace {

using namespace Tool::Search;

// A pad with every numbered field set and every text empty. The float is written with six decimals
// and each empty text as a single blank, so the line ends in five blank fields: description, then
// user1 to user4.
LibrarianPadItem_c kick01() {
    LibrarianPadItem_c pad;
    pad.path = "Kick 01.KQ_V_Pad";
    pad.name = "Kick 01";
    pad.soundLength = 0.25f;
    pad.sampleRate = 44100;
    pad.bitDepth = 24;
    pad.rating = 3;
    pad.type = 1;
    pad.generator = 0;
    pad.channels = 0;
    return pad;
}

// Loop fields go out as path, name, bars, rating, sample rate, bit depth, tempo, slices and
// channels, then the five texts. Setting user4 to "fourth" shows that the last text lands in the
// last field.
LibrarianLoopItem_c funkLoop() {
    LibrarianLoopItem_c loop;
    loop.path = "Loops/Funk 96.KQ_V_Loop";
    loop.name = "Funk 96";
    loop.bars = 2;
    loop.rating = 7;
    loop.sampleRate = 48000;
    loop.bitDepth = 16;
    loop.tempo = 96.5f;
    loop.slices = 16;
    loop.channels = 1;
    loop.description = "dry";
    loop.user4 = "fourth";
    return loop;
}

// Kits write type, multisampled and rating before style and four user texts, so user2 ("live") is
// the eighth field.
LibrarianKitItem_c rockKit() {
    LibrarianKitItem_c kit;
    kit.path = "Rock.KQ_V_Kit";
    kit.name = "Rock";
    kit.type = 0;
    kit.multisampled = 1;
    kit.rating = 10;
    kit.style = "Rock";
    kit.user2 = "live";
    return kit;
}

// A groove's line is the shortest: path, name, category and tempo.
LibrarianMidiItem_c groove() {
    LibrarianMidiItem_c midi;
    midi.path = "Funk/groove 120.mid";
    midi.name = "groove 120";
    midi.category = 3;
    midi.tempo = 120;
    return midi;
}

// Writes the item, reads the line into a fresh item of the kind and checks
// that it is equal and writes the same line again.
template <typename Item>
void expectLineReadsBack(const Item& item, const char* line) {
    // The written form must match the literal exactly. ASSERT then stops on a refused read, since
    // comparing a failed read would only repeat that failure.
    EXPECT_EQ(item.toCacheLine(), line);
    Item read;
    ASSERT_TRUE(read.fromCacheLine(line)) << line;
    // Equality shows that the blank written for each empty text is read back as empty. Writing the
    // read item again shows the line survives a round trip unchanged.
    EXPECT_TRUE(read == item) << line;
    EXPECT_EQ(read.toCacheLine(), line);
}

TEST(CacheLineTest, EachKindWritesItsFieldsInLineOrderAndReadsThemBack) {
    expectLineReadsBack(kick01(), "Kick 01.KQ_V_Pad|Kick 01|0.250000|44100|24|3|1|0|0| | | | | |");
    expectLineReadsBack(
        funkLoop(),
        "Loops/Funk 96.KQ_V_Loop|Funk 96|2|7|48000|16|96.500000|16|1|dry| | | |fourth|");
    expectLineReadsBack(rockKit(), "Rock.KQ_V_Kit|Rock|0|1|10|Rock| |live| | |");
    expectLineReadsBack(groove(), "Funk/groove 120.mid|groove 120|3|120|");
}

TEST(CacheLineTest, ClearedPadWritesEmptyPathAndNameAndCannotBeReadBack) {
    const LibrarianPadItem_c cleared;
    const TextString line = cleared.toCacheLine();
    // Every number of a cleared pad is -1, and its empty path and name leave two bars with nothing
    // between them at the start.
    EXPECT_EQ(line, "||-1.000000|-1|-1|-1|-1|-1|-1| | | | | |");
    StringList fields;
    line.split(fields, '|');
    // The split drops empty fields, so 7 numbers plus 5 blank texts give 12 fields, two short of
    // the 14 a pad line has.
    EXPECT_EQ(fields.size(), 12u);
    // Reading starts from a filled pad, so the next check shows that a refused line clears the
    // item rather than leaving it as it was.
    LibrarianPadItem_c read = kick01();
    EXPECT_FALSE(read.fromCacheLine(line));
    EXPECT_TRUE(read == LibrarianPadItem_c());
    EXPECT_EQ(read.getName(), "");
}

TEST(CacheLineTest, EmptyNameOrPathCannotBeReadBack) {
    LibrarianMidiItem_c noName = groove();
    noName.name.clear();
    LibrarianMidiItem_c noPath = groove();
    noPath.path.clear();
    // Each refused line is read into a filled groove, which the failed read must leave cleared.
    for (const LibrarianMidiItem_c& item : {noName, noPath}) {
        LibrarianMidiItem_c read = groove();
        EXPECT_FALSE(read.fromCacheLine(item.toCacheLine())) << item.toCacheLine();
        EXPECT_TRUE(read == LibrarianMidiItem_c());
    }
}

TEST(CacheLineTest, FieldsBeyondTheKindsCountAreIgnored) {
    LibrarianMidiItem_c read;
    // Six fields: the first four fill the groove and the rest are dropped, so writing gives back
    // four.
    ASSERT_TRUE(read.fromCacheLine("a.mid|A|1|90|extra|more|"));
    EXPECT_EQ(read.toCacheLine(), "a.mid|A|1|90|");
    // Adjacent, leading and missing closing bars add no field.
    ASSERT_TRUE(read.fromCacheLine("||a.mid||A|1|||90"));
    EXPECT_EQ(read.toCacheLine(), "a.mid|A|1|90|");
}

TEST(CacheLineTest, BarInNameOrTextReadsBackAsBlank) {
    LibrarianKitItem_c kit = rockKit();
    // A bar inside a text would end its field early and shift every later one. Reading it back as
    // a blank shows the bar is written as a blank.
    kit.name = "Rock|Pop";
    kit.style = "a|b";
    LibrarianKitItem_c read;
    ASSERT_TRUE(read.fromCacheLine(kit.toCacheLine()));
    EXPECT_EQ(read.name, "Rock Pop");
    EXPECT_EQ(read.style, "a b");
}

TEST(CacheLineTest, EndBlanksOfTextsAreLostButThePathKeepsThem) {
    LibrarianLoopItem_c loop = funkLoop();
    // The path keeps its end blanks through the round trip, while name and user text lose theirs.
    // The untouched description shows that trimming moves no field.
    loop.path = " spaced.KQ_V_Loop ";
    loop.name = "  Funk ";
    loop.user1 = " one  ";
    LibrarianLoopItem_c read;
    ASSERT_TRUE(read.fromCacheLine(loop.toCacheLine()));
    EXPECT_EQ(read.path, " spaced.KQ_V_Loop ");
    EXPECT_EQ(read.name, "Funk");
    EXPECT_EQ(read.user1, "one");
    EXPECT_EQ(read.description, "dry");
}

TEST(CacheLineTest, LineBreaksInAnyFieldAreWrittenAndReadAsBlanks) {
    LibrarianPadItem_c pad = kick01();
    pad.path = "a\nb.KQ_V_Pad";
    // The \r\n pair becomes two blanks, hence the double blank in "Kick  01" in the expected line.
    pad.name = "Kick\r\n01";
    pad.user3 = "x\ny";
    const TextString line = pad.toCacheLine();
    EXPECT_EQ(line, "a b.KQ_V_Pad|Kick  01|0.250000|44100|24|3|1|0|0| | | |x y| |");
    LibrarianPadItem_c read;
    // A hand-written line where each CR or LF becomes a blank. The name's and texts' end blanks
    // are then trimmed, so "Kick\n" gives "Kick", while "a\rb" keeps its inner blank. Numbers need
    // not carry six decimals.
    ASSERT_TRUE(read.fromCacheLine("a\rb|Kick\n|0.25|1|2|3|4|5|6|d\r| | | |u\n|"));
    EXPECT_EQ(read.path, "a b");
    EXPECT_EQ(read.name, "Kick");
    EXPECT_EQ(read.description, "d");
    EXPECT_EQ(read.user4, "u");
}

TEST(CacheLineTest, CopiesKeepEveryFieldThePathIncluded) {
    const LibrarianLoopItem_c loop = funkLoop();
    LibrarianLoopItem_c copy;
    // Assignment is checked with ==, and the copy constructor by its path alone.
    copy = loop;
    EXPECT_TRUE(copy == loop);
    EXPECT_EQ(LibrarianLoopItem_c(loop).path, "Loops/Funk 96.KQ_V_Loop");
    // clear returns every field to its default, with tempo at -1 as in the cleared pad's line.
    copy.clear();
    EXPECT_TRUE(copy == LibrarianLoopItem_c());
    EXPECT_EQ(copy.tempo, -1.0f);
}

}  // namespace
