// Tests of the descriptor flag word and the set of 128 MIDI keys.
#include "framework/base/data/flags.h"

#include <gtest/gtest.h>

// Flags_c is a flag word whose test answers true when any given bit is set. Flags128_c is a set of
// keys 0 to 127 that ignores keys outside that range.
TEST(FlagsTest, SetTestAndClear) {
    Flags_c flags;
    EXPECT_FALSE(flags.test(0xFFFF));
    flags.set(1 | 4);
    EXPECT_TRUE(flags.test(4));
    // True because bit 4 is set even though bit 2 is not: one bit is enough.
    EXPECT_TRUE(flags.test(2 | 4));
    EXPECT_FALSE(flags.test(2));
    flags.clear(4);
    EXPECT_FALSE(flags.test(4));
    EXPECT_TRUE(flags.test(1));
}

TEST(FlagsTest, AssignSetsOrClears) {
    Flags_c flags;
    flags.assign(8, true);
    EXPECT_TRUE(flags.test(8));
    flags.assign(8, false);
    EXPECT_FALSE(flags.test(8));
}

TEST(FlagsTest, ClearDropsEverythingAboveTheLowSixteenBits) {
    Flags_c flags;
    // Bit 16 is set here so the next step can show clear dropping it.
    flags.set(0x10001);
    flags.clear(2);
    // Clearing bit 2 leaves 1, because clear also removes bit 16.
    EXPECT_EQ(flags.word(), 1);
}

TEST(Flags128Test, KeysOutsideTheRangeAreIgnored) {
    Flags128_c keys;
    keys.set(200);
    keys.set(-1);
    EXPECT_EQ(keys, Flags128_c());
    EXPECT_FALSE(keys.test(-1));
    EXPECT_FALSE(keys.test(128));
}

TEST(Flags128Test, ClearRemovesExactlyOneKey) {
    Flags128_c keys;
    // Keys 19 and 21 lie on each side of 20, and 31 and 32 on each side of a 32 boundary, so the
    // test shows that clear(20) removes that key alone.
    for (int key : {0, 19, 20, 21, 31, 32, 127}) keys.set(key);
    keys.clear(20);
    for (int key = 0; key < 128; ++key) {
        const bool expected =
            key == 0 || key == 19 || key == 21 || key == 31 || key == 32 || key == 127;
        EXPECT_EQ(keys.test(key), expected) << key;
    }
    keys.reset();
    EXPECT_EQ(keys, Flags128_c());
}
