// Tests of the program block: its bytes, its size estimate, the scrambled
// variant, the capacity check of the writer and the bounds of the reader.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/para_set_zobrix.h"

namespace {

constexpr int32_t kPartId = 0x56443032;  // "VD02"
// The list's item names, separated by a space, so item 1 is "Snare".
const char kItems[] = "Kick Snare";
// Alternative item names in five-character columns; "SD   " is item 1's, which lets older blocks
// be read.
const char kOldNames[] = "BD   SD   ";
// The runs of alternative names end at nullptr.
const char* const kExtraRuns[] = {kOldNames, nullptr};

// Parameters of kinds 1, 10 and 7.
void defineNumberUnsavedText(ParaSet_c& set, const char* text) {
    // Only slot 0 holds descriptors until replicateFirstSlot copies them, so every define call
    // must come first. The values set afterwards change slot 0 alone.
    Parameter_c* row = set.getSlot(0);
    row[0].defineNumeric("Level", "", 0, 0, 100, 0, 10, 0);
    // An unsaved integer: it is written to no block, so the block carries only the level and the
    // text.
    row[1].defineUnsavedInteger("Page", 0, 9, 2);
    row[2].defineString("Name", false, false, "Init");
    set.replicateFirstSlot();
    set.setValue(0, 0, 42);
    set.setValue(0, 1, 7);
    set.setText(0, 2, text);
}

// One parameter of every kind, each away from its default in slot 0.
void defineEveryKind(ParaSet_c& set) {
    // Slot 0 is moved off every default after replication, so a read-back that only restored
    // defaults would fail. The string and the float array get their contents from setText and
    // setFloat, not from `values`.
    Parameter_c* row = set.getSlot(0);
    row[0].defineNumeric("Level", "%", 2.0f, -100, 100, 1, 0, 0);
    row[1].defineList("Sound", "", 0, 1, 5, 0, kItems, kExtraRuns);
    row[2].defineMidiChannel("Channel", 0, 16, 0);
    row[3].defineNote("Key", 0, 128, 0, 60);
    row[4].defineDecibel("Volume", -48, 6, 0, true);
    row[5].defineOnOff("Switch", 0);
    row[6].defineString("Path", true, false, "");
    row[7].defineFloatArray("Table", 3);
    row[8].definePan("Pan");
    row[9].defineUnsavedInteger("Page", 0, 9, 3);
    set.replicateFirstSlot();
    const int values[] = {-55, 1, 16, 72, -241, 1, 0, 0, -30, 8};
    for (int p = 0; p < 10; ++p) set.setValue(0, p, values[p]);
    set.setText(0, 6, "/kits/rock.kit");
    for (int j = 0; j < 3; ++j) row[7].setFloat(j, 0.5f * (j + 1));
}

// Builds a block vector from a brace list.
std::vector<int32_t> words(std::initializer_list<int32_t> list) {
    return list;
}

// Packs four characters into one word in memory order, matching how text bytes lie in a block on
// any byte order. The argument must be a five-element literal: four characters plus the
// terminator.
int32_t textWord(const char (&four)[5]) {
    int32_t word;
    std::memcpy(&word, four, 4);
    return word;
}

}  // namespace

// The block is the part id, the size in bytes, the order word, the level (42), then the text as a
// byte count (4) and the padded bytes: six words, 24 bytes. The unsaved page (7) is absent.
TEST(ParaSetBlockTest, BlockOfNumberUnsavedAndText) {
    ParaSet_c set(kPartId, 2, 3);
    defineNumberUnsavedText(set, "abc");
    // The size estimate is 4 bytes above what writeSlot writes. The padding and round-trip tests
    // hold to the same rule.
    EXPECT_EQ(set.getSlotDataSize(0), 28);
    int32_t block[16] = {};
    ASSERT_EQ(set.writeSlot(block, sizeof block, 0), 24);
    const std::vector<int32_t> expected = words({kPartId, 24, 0, 42, 4, textWord("abc\0")});
    EXPECT_EQ(std::vector<int32_t>(block, block + 6), expected);
}

// The text count is the length plus its zero, rounded up to whole words. "" gives 1 and so 4,
// "abcd" gives 5 and so 8, and "abcdefgh" gives 9 and so 12. The size is 12 header + 4 level + 4
// count + count.
TEST(ParaSetBlockTest, TextFieldIsPaddedToWholeWords) {
    struct Case {
        const char* text;
        int count;
    };
    const Case cases[] = {{"", 4},     {"a", 4},       {"abc", 4},
                          {"abcd", 8}, {"abcdefg", 8}, {"abcdefgh", 12}};
    for (const Case& c : cases) {
        ParaSet_c set(kPartId, 1, 3);
        defineNumberUnsavedText(set, c.text);
        int32_t block[16];
        // The 0x7F fill makes any padding byte the writer failed to zero show in the padded
        // compare.
        std::memset(block, 0x7F, sizeof block);
        const int size = set.writeSlot(block, sizeof block, 0);
        EXPECT_EQ(size, 12 + 4 + 4 + c.count) << c.text;
        EXPECT_EQ(block[4], c.count) << c.text;
        std::string padded(c.count, '\0');
        std::memcpy(padded.data(), c.text, std::strlen(c.text));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 5), c.count), padded) << c.text;
        EXPECT_EQ(set.getSlotDataSize(0), size + 4) << c.text;
    }
}

// 400 characters are stored as 319 plus the zero, so the count is 320 and the size is 12 + 4 + 4 +
// 320 = 340. 800 bytes of room are ample.
TEST(ParaSetBlockTest, LongTextIsStoredCutTo319Characters) {
    ParaSet_c set(kPartId, 1, 3);
    const std::string text(400, 'x');
    defineNumberUnsavedText(set, text.c_str());
    std::vector<int32_t> block(200);
    EXPECT_EQ(set.writeSlot(block.data(), 800, 0), 12 + 4 + 4 + 320);
    EXPECT_EQ(block[4], 320);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&block[5])), 319u);
}

// The plain writer stores the order when it is not negative and 0 otherwise. The scrambled writer
// stores the bitwise complement of that word: 0 gives -1 and 5 gives -6. INT_MIN is taken like -1.
// Its size word decodes back to 24.
TEST(ParaSetBlockTest, OrderWord) {
    struct Case {
        int order;
        int32_t plainWord;
        int32_t scrambledWord;
    };
    const Case cases[] = {{-1, 0, -1}, {0, 0, -1}, {5, 5, -6}, {INT_MIN, 0, -1}};
    for (const Case& c : cases) {
        ParaSet_c plain(kPartId, 1, 3);
        ParaSetZOBRIX_c scrambled(kPartId, 1, 3);
        defineNumberUnsavedText(plain, "abc");
        defineNumberUnsavedText(scrambled, "abc");
        plain.setBlockOrder(c.order);
        scrambled.setBlockOrder(c.order);
        int32_t block[16];
        // One buffer serves both writers; the scrambled write overwrites the plain one before its
        // words are checked.
        plain.writeSlot(block, sizeof block, 0);
        EXPECT_EQ(block[2], c.plainWord) << c.order;
        EXPECT_EQ(scrambled.writeSlot(block, sizeof block, 0), 24);
        EXPECT_EQ(block[2], c.scrambledWord) << c.order;
        EXPECT_EQ(unscrambleBlockSize(block[1]), 24);
    }
}

// The sizes include 0, -1 and the int extremes. The last check shows the size word is not stored
// as it is.
TEST(ParaSetBlockTest, ScramblingIsReversible) {
    const int32_t sizes[] = {0, 12, 24, 4000000, -1, INT_MAX, INT_MIN};
    for (int32_t size : sizes) {
        EXPECT_EQ(unscrambleBlockSize(scrambleBlockSize(size)), size) << size;
    }
    EXPECT_NE(scrambleBlockSize(24), 24);
}

// The write is all or nothing. Below 24 bytes of capacity it returns 0, and from 24 up it writes
// exactly 24. The loop checks that every word from the capacity onward keeps the 0x7F fill,
// skipping the first six only when a write happened: for capacity 27, checking starts at word 6.
TEST(ParaSetBlockTest, WriterNeverPassesItsCapacity) {
    struct Case {
        int capacity;
        int expected;
    };
    const Case cases[] = {{0, 0},  {-8, 0},  {8, 0},   {12, 0}, {20, 0},
                          {23, 0}, {24, 24}, {27, 24}, {40, 24}};
    for (const Case& c : cases) {
        ParaSet_c set(kPartId, 1, 3);
        defineNumberUnsavedText(set, "abc");
        int32_t block[16];
        std::memset(block, 0x7F, sizeof block);
        EXPECT_EQ(set.writeSlot(block, c.capacity, 0), c.expected) << c.capacity;
        for (int w = c.capacity > 0 ? c.capacity / 4 : 0; w < 16; ++w) {
            if (w < 6 && c.expected != 0) continue;
            EXPECT_EQ(block[w], 0x7F7F7F7F) << "capacity " << c.capacity << ", word " << w;
        }
    }
    ParaSet_c set(kPartId, 1, 3);
    defineNumberUnsavedText(set, "abc");
    // A null buffer yields 0 even with room to spare.
    EXPECT_EQ(set.writeSlot(nullptr, 100, 0), 0);
}

// Slot 1 of a reset target is filled from slot 0's block, so every value must travel through the
// bytes. The buffer is sized by the estimate, which is one word more than the written size.
// Writing the target's slot back must reproduce the same words.
TEST(ParaSetBlockTest, EveryKindReadsBack) {
    ParaSet_c source(kPartId, 1, 10);
    ParaSet_c target(kPartId, 2, 10);
    defineEveryKind(source);
    defineEveryKind(target);
    target.resetAllSlots();
    std::vector<int32_t> block(source.getSlotDataSize(0) / 4);
    const int size = source.writeSlot(block.data(), static_cast<int>(block.size() * 4), 0);
    ASSERT_GT(size, 0);
    EXPECT_EQ(size, source.getSlotDataSize(0) - 4);
    EXPECT_EQ(target.readSlot(block.data(), size, 1), size);
    // Parameters 0 to 8 are compared; parameter 9 is unsaved and is checked separately.
    for (int p = 0; p < 9; ++p) EXPECT_EQ(target.getValue(1, p), source.getValue(0, p)) << p;
    EXPECT_EQ(target.getValue(1, 9), 3);  // an unsaved integer comes out at its default
    std::string text;
    target.getTextString(1, 6, text);
    EXPECT_EQ(text, "/kits/rock.kit");
    for (int j = 0; j < 3; ++j) EXPECT_EQ(target.getSlot(1)[7].getFloat(j), 0.5f * (j + 1)) << j;
    std::vector<int32_t> again(block.size());
    EXPECT_EQ(target.writeSlot(again.data(), size, 1), size);
    // Both buffers are cut to the written size, since each has one spare word past it.
    again.resize(size / 4);
    block.resize(size / 4);
    EXPECT_EQ(again, block);
}

// Item 1 is written as the text "Snare": 5 characters and a zero make 6, padded to 8. block[4] is
// that count because block[3] holds the level, the first parameter.
TEST(ParaSetBlockTest, ListIsStoredAsItsItemName) {
    ParaSet_c set(kPartId, 2, 10);
    defineEveryKind(set);
    int32_t block[64] = {};
    const int size = set.writeSlot(block, sizeof block, 0);
    EXPECT_EQ(block[4], 8);  // "Snare", its zero, two bytes of padding
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(block + 5), 8),
              std::string("Snare\0\0\0", 8));
    // An older block that names the item by its alternative name.
    std::memcpy(block + 5, "SD   \0\0\0", 8);
    // Slot 1 is read so the result can come only from the block. "SD   " matches item 1 through
    // the alternative names in kExtraRuns.
    set.readSlot(block, size, 1);
    EXPECT_EQ(set.getValue(1, 1), 1);
}

// Reading stops at the block's end, and parameters not reached keep their values. Values are
// limited to the range 0..100. Once reading goes past the level, the unsaved page falls back to
// its default 2. A text count of zero, or one past the end, leaves the name at "Init". Text runs
// to a zero byte or the block end, whatever the count, but a partial last word is not read.
TEST(ParaSetBlockTest, ReadRules) {
    struct Case {
        const char* what;
        std::vector<int32_t> block;
        int size;  // -1: the block's whole size
        int level, page;
        const char* name;
    };
    // Before each read: level 77, page 7 and name "Before"; defaults 10, 2, "Init".
    const Case cases[] = {
        {"header only leaves everything", words({kPartId, 12, 0}), -1, 77, 7, "Before"},
        {"ends after the first parameter", words({kPartId, 16, 0, 33}), -1, 33, 7, "Before"},
        {"value beyond the range is limited", words({kPartId, 16, 0, 500}), -1, 100, 7, "Before"},
        {"value below the range is limited", words({kPartId, 16, 0, -5}), -1, 0, 7, "Before"},
        {"text count 0 keeps the default", words({kPartId, 20, 0, 1, 0}), -1, 1, 2, "Init"},
        {"text count past the end ends the reading",
         words({kPartId, 24, 0, 1, 12, textWord("abcd")}), -1, 1, 2, "Init"},
        {"huge text count", words({kPartId, 24, 0, 1, INT_MAX, 0}), -1, 1, 2, "Init"},
        {"text without zero is cut at the block end",
         words({kPartId, 28, 0, 1, 4, textWord("abcd"), textWord("efgh")}), -1, 1, 2, "abcdefgh"},
        {"partial last word is not read",
         words({kPartId, 28, 0, 1, 4, textWord("abcd"), textWord("efgh")}), 27, 1, 2, "abcd"},
        {"size cuts a longer block", words({kPartId, 24, 0, 1, 4, textWord("xyz\0")}), 16, 1, 7,
         "Before"},
        {"negative size reads nothing", words({kPartId, 16, 0, 33}), -8, 77, 7, "Before"},
    };
    for (const Case& c : cases) {
        ParaSet_c set(kPartId, 2, 3);
        defineNumberUnsavedText(set, "x");
        set.setValue(1, 0, 77);
        set.setValue(1, 1, 7);
        set.setText(1, 2, "Before");
        // A size of -1 in the table means the whole vector.
        const int size = c.size == -1 ? static_cast<int>(c.block.size() * 4) : c.size;
        // readSlot returns the size it was given in every row, even the negative one.
        EXPECT_EQ(set.readSlot(c.block.data(), size, 1), size) << c.what;
        EXPECT_EQ(set.getValue(1, 0), c.level) << c.what;
        EXPECT_EQ(set.getValue(1, 1), c.page) << c.what;
        std::string name;
        set.getTextString(1, 2, name);
        EXPECT_EQ(name, c.name) << c.what;
    }
}

// With count 2 both floats fit and the block ends before the level, which keeps 55. Count 3 needs
// 12 bytes where 8 remain, so reading stops with element 0 at 0 and the level untouched.
TEST(ParaSetBlockTest, ArrayCountPastTheEndEndsTheReading) {
    struct Case {
        int32_t count;
        float first;  // element 0 afterwards
        int level;    // the parameter after the array
    };
    // A negative count reads no element: the level after it then takes the
    // next word (the bits of 1.5f), limited to its range.
    const Case cases[] = {{2, 1.5f, 55}, {3, 0.0f, 55}, {INT_MAX, 0.0f, 55}, {-4, 0.0f, 100}};
    for (const Case& c : cases) {
        ParaSet_c set(kPartId, 1, 2);
        set.getSlot(0)[0].defineFloatArray("Table", 4);
        set.getSlot(0)[1].defineNumeric("Level", "", 0, 0, 100, 0, 10, 0);
        set.replicateFirstSlot();
        set.setValue(0, 1, 55);
        int32_t block[6] = {kPartId, 24, 0, c.count, 0, 0};
        const float values[] = {1.5f, 2.5f};
        std::memcpy(block + 4, values, sizeof values);
        set.readSlot(block, sizeof block, 0);
        EXPECT_EQ(set.getSlot(0)[0].getFloat(0), c.first) << c.count;
        EXPECT_EQ(set.getValue(0, 1), c.level) << c.count;
    }
}

// A locked set still reports the full size as read but changes no value. A null block yields 0.
TEST(ParaSetBlockTest, LockedSetReadsNothing) {
    ParaSet_c set(kPartId, 1, 3);
    defineNumberUnsavedText(set, "abc");
    set.setLocked(true);
    const std::vector<int32_t> block = words({kPartId, 24, 0, 5, 4, textWord("xyz\0")});
    EXPECT_EQ(set.readSlot(block.data(), 24, 0), 24);
    EXPECT_EQ(set.getValue(0, 0), 42);
    EXPECT_EQ(set.getValue(0, 1), 7);
    EXPECT_EQ(set.readSlot(nullptr, 24, 0), 0);
}

// Slot numbers are limited to the slot range: 17 writes slot 2 (level 99), -4 writes slot 0 (level
// 42), and reading slot -1 fills slot 0. block[3] is the level word.
TEST(ParaSetBlockTest, SlotIsLimitedForBlocks) {
    ParaSet_c set(kPartId, 3, 3);
    defineNumberUnsavedText(set, "abc");
    set.setValue(2, 0, 99);
    int32_t block[16];
    set.writeSlot(block, sizeof block, 17);
    EXPECT_EQ(block[3], 99);
    set.writeSlot(block, sizeof block, -4);
    EXPECT_EQ(block[3], 42);
    block[3] = 64;
    set.readSlot(block, 24, -1);
    EXPECT_EQ(set.getValue(0, 0), 64);
}
