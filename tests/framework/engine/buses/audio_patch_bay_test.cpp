// The patch bay: fixed connections delivered at once, conditional ones by
// program slot and selector, duplicates added once, full lists and blocks
// outside the table refused, and routing a single part at note start.
#include "framework/engine/buses/audio_patch_bay.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/base/parts/part_test_support.h"
#include "framework/engine/blocks/registered_blocks.h"
#include "framework/engine/buses/in_buffer2.h"

namespace {

// Number of members in the array block that the fixture registers.
constexpr int kMembers = 3;
// Passed as the selector parameter when there is no selector part.
constexpr int16_t kNoSelector = -1;

class AudioPatchBayTest : public ::testing::Test {
protected:
    AudioPatchBayTest() {
        BlockSetup setup;
        setup.partPrograms = 64;
        // The bay takes int16_t block numbers; here the result is 0 as the first block registered.
        block = static_cast<int16_t>(
            blocks.registerArray(&members[0], sizeof(TestPart), 0, kMembers, 0, setup));
        // The selector becomes block 1, a one-member block, which one test uses as "another
        // block".
        selectorBlock = static_cast<int16_t>(blocks.registerFirst(&selector, 0, 1, 0, setup));
        // Connections below use selector parameter 1 with value 2, so they hold in slot 5, while
        // slot 4, where the value is 0, fails.
        selector.setValue(5, 1, 2);  // the selector parameter is 2 in slot 5
    }

    // Members 0 and 2 play slot s, member 1 another.
    void playSlot(int s) {
        // Slot s for members 0 and 2 and slot s + 1 for member 1, so a route for slot s must skip
        // member 1.
        members[0].beginNote(s, Note_c(60, 100), false);
        members[1].beginNote(s + 1, Note_c(60, 100), false);
        members[2].beginNote(s, Note_c(60, 100), false);
    }

    // Declared before bay, so the table outlives the bay that points at it.
    RegisteredBlocks blocks;
    std::array<TestPart, kMembers> members;
    TestPart selector;
    int16_t block = -1;
    int16_t selectorBlock = -1;
    // The capacities of the fixed list and the conditional list, in that order, as the small bays
    // below show.
    AudioPatchBay_c bay{700, 700, &blocks};
    InBuffer2_c busA, busB, busC;
};

TEST_F(AudioPatchBayTest, FixedConnectionDeliversAtOnce) {
    EXPECT_TRUE(bay.isValid());
    // A range of -1..-1 puts the connection in the fixed list; connect answers that list's count,
    // and every member gets both buses right away.
    EXPECT_EQ(bay.connect("GenSam", block, -1, -1, &busA, &busB, nullptr, kNoSelector, -1), 1);
    EXPECT_EQ(bay.count(AudioPatchBay_c::kFixedList), 1);
    for (TestPart& m : members) {
        EXPECT_TRUE(m.hasFixedOutputs());
        EXPECT_EQ(m.selectOutputBus(true), &busA);
        EXPECT_EQ(m.selectOutputBus(false), &busB);
    }
    // The same connection again is not added; the last fixed entry is
    // delivered again, which changes nothing.
    EXPECT_EQ(bay.connectAlways("GenSam", block, &busA, &busC, nullptr, kNoSelector, -1), 1);
    EXPECT_EQ(members[1].selectOutputBus(false), &busB);
}

TEST_F(AudioPatchBayTest, OverlappingRangesWithTheSameTargetAreAddedOnce) {
    bay.connect("InsVolPan", block, 0, 47, &busA, nullptr, &selector, 1, 2);
    // Overlaps 0..47 with the same first bus, selector and value, so it is not added even though
    // its second bus differs.
    bay.connect("InsVolPan", block, 40, 60, &busA, &busB, &selector, 1, 2);
    EXPECT_EQ(bay.count(AudioPatchBay_c::kConditionalList), 1);
    struct Case {
        const char* what;
        int16_t first, last;
        InBuffer2_c* bus;
        int16_t value;
        int count;  // after the connection
    };
    // 48..60 is added even though 40..60 was dropped; a different first bus or selector value adds
    // an entry; 10..12 lies inside 0..47 with matching buses and value, so the count stays at 4.
    const Case cases[] = {{"disjoint range", 48, 60, &busA, 2, 2},
                          {"other bus", 0, 47, &busC, 2, 3},
                          {"other selector value", 0, 47, &busA, 1, 4},
                          {"same again", 10, 12, &busA, 2, 4}};
    for (const Case& c : cases) {
        bay.connect("InsVolPan", block, c.first, c.last, c.bus, nullptr, &selector, 1, c.value);
        EXPECT_EQ(bay.count(AudioPatchBay_c::kConditionalList), c.count) << c.what;
    }
}

TEST_F(AudioPatchBayTest, SelectorValueInTheSlotDecides) {
    // Fields in order: name, block, two buses, first and last slot, selector part, parameter and
    // value.
    BusConnection holds{"Out", block, &busA, nullptr, 0, 47, &selector, 1, 2};
    BusConnection other = holds;
    other.selectorValue = 1;
    EXPECT_TRUE(holds.holdsFor(5));
    EXPECT_FALSE(other.holdsFor(5));
    EXPECT_FALSE(holds.holdsFor(4));   // the selector is 0 there
    EXPECT_FALSE(holds.holdsFor(48));  // outside the range
    // With no range and no selector, the connection holds for any slot, for example 400.
    BusConnection always{"Out", block, &busA, nullptr, -1, -1, nullptr, -1, -1};
    EXPECT_TRUE(always.holdsFor(400));
}

TEST_F(AudioPatchBayTest, RouteProgramDeliversToMembersPlayingTheSlot) {
    bay.connect("Out1", block, 0, 47, &busA, &busB, &selector, 1, 2);
    // Needs selector value 1, but slot 5 holds 2, so only Out1 is delivered.
    bay.connect("Out2", block, 0, 47, &busC, nullptr, &selector, 1, 1);
    playSlot(5);
    bay.routeProgram(5);
    EXPECT_EQ(members[0].selectOutputBus(true), &busA);
    EXPECT_EQ(members[0].selectOutputBus(false), &busB);
    EXPECT_EQ(members[1].selectOutputBus(true), nullptr);  // plays slot 6
    EXPECT_EQ(members[2].selectOutputBus(true), &busA);
    // Conditional delivery does not mark a member as having fixed outputs.
    EXPECT_FALSE(members[0].hasFixedOutputs());
}

// A part's program slot names no member of a block of fx programs, whose
// slots are numbered otherwise: those members keep their buses.
TEST_F(AudioPatchBayTest, RouteProgramLeavesBlocksOfFxProgramsAlone) {
    BlockSetup setup;
    setup.fxPrograms = 21;
    std::array<TestPart, kMembers> units;
    const auto fxBlock = static_cast<int16_t>(
        blocks.registerArray(&units[0], sizeof(TestPart), 0, kMembers, kBlockFxPrograms, setup));
    bay.connect("Snd Fx", fxBlock, 1, 1, &busC, nullptr, nullptr, kNoSelector, -1);
    bay.connect("Out1", block, 0, 47, &busA, nullptr, nullptr, kNoSelector, -1);
    // Unit 1 plays fx slot 1 and gets busB by hand; routeProgram(1) must keep it even though "Snd
    // Fx" covers slot 1 with busC.
    units[1].beginNote(1, Note_c(60, 100), false);
    units[1].routeOutputBuses(1, &busB, nullptr);
    playSlot(1);
    bay.routeProgram(1);
    EXPECT_EQ(members[0].selectOutputBus(true), &busA);
    EXPECT_EQ(units[1].selectOutputBus(true), &busB);
}

// Connections with a range and without one, made in either order: the one
// made last among those holding for the slot gives the buses.
TEST_F(AudioPatchBayTest, RouteProgramDeliversRangedAndUnrangedEntriesInListOrder) {
    struct Case {
        const char* what;
        bool unrangedLast;
        InBuffer2_c* expected;
    };
    // At slot 5, Early, Always (selector 2) and Late hold, and Elsewhere does not. With Always
    // made between them, Late is last and gives busC; with Always made last, it gives busB.
    const Case cases[] = {{"unranged between", false, &busC}, {"unranged last", true, &busB}};
    for (const Case& c : cases) {
        // A fresh bay for each case, so entries from the first case do not carry over; the
        // members' buses are overwritten.
        AudioPatchBay_c routes{700, 700, &blocks};
        routes.connect("Early", block, 0, 10, &busA, nullptr, nullptr, kNoSelector, -1);
        if (!c.unrangedLast)
            routes.connect("Always", block, -1, -1, &busB, nullptr, &selector, 1, 2);
        routes.connect("Late", block, 5, 5, &busC, nullptr, nullptr, kNoSelector, -1);
        if (c.unrangedLast)
            routes.connect("Always", block, -1, -1, &busB, nullptr, &selector, 1, 2);
        routes.connect("Elsewhere", block, 20, 30, &busA, &busC, nullptr, kNoSelector, -1);
        playSlot(5);
        routes.routeProgram(5);
        EXPECT_EQ(members[0].selectOutputBus(true), c.expected) << c.what;
        // Every holding entry has a null second bus, so Elsewhere's busC must not reach the second
        // output.
        EXPECT_EQ(members[0].selectOutputBus(false), nullptr) << c.what;
    }
}

TEST_F(AudioPatchBayTest, RoutePartGivesTheFirstMatchingEntryToThatPartAlone) {
    bay.connect("Never", block, 0, 47, &busC, nullptr, &selector, 1, 1);
    bay.connect("Other block", selectorBlock, 0, 47, &busB, nullptr, &selector, 1, 2);
    bay.connect("First", block, 0, 47, &busA, nullptr, &selector, 1, 2);
    bay.connect("Second", block, 5, 5, &busB, nullptr, nullptr, -1, -1);
    playSlot(5);
    // "Never" fails on its selector value and "Other block" on its block. "First" matches before
    // "Second", so member 2 gets busA, and member 0 stays unrouted although it plays slot 5.
    bay.routePart(&members[2], 5);
    EXPECT_EQ(members[2].selectOutputBus(true), &busA);
    EXPECT_EQ(members[0].selectOutputBus(true), nullptr);
    TestPart stranger;
    bay.routePart(&stranger, 5);
    EXPECT_EQ(stranger.selectOutputBus(true), nullptr);
    // A null part must simply return.
    bay.routePart(nullptr, 5);
}

TEST_F(AudioPatchBayTest, NotifyTargetsOutsideTheListDoesNothing) {
    bay.connect("Out", block, 0, 47, &busA, nullptr, nullptr, -1, -1);
    playSlot(3);
    // The third argument picks the entry: -1 and 1 lie outside the one-entry conditional list, and
    // 0 lies outside the empty fixed list; only index 0 of the conditional list delivers.
    bay.notifyTargets(AudioPatchBay_c::kConditionalList, 3, -1);
    bay.notifyTargets(AudioPatchBay_c::kConditionalList, 3, 1);
    bay.notifyTargets(AudioPatchBay_c::kFixedList, -1, 0);
    EXPECT_EQ(members[0].selectOutputBus(true), nullptr);
    EXPECT_FALSE(members[0].hasFixedOutputs());
    bay.notifyTargets(AudioPatchBay_c::kConditionalList, 3, 0);
    EXPECT_EQ(members[0].selectOutputBus(true), &busA);
}

TEST_F(AudioPatchBayTest, FullListDropsTheConnectionAndAnswersItsCapacity) {
    // One fixed entry and two conditional entries.
    AudioPatchBay_c small(1, 2, &blocks);
    EXPECT_EQ(small.connect("A", block, -1, -1, &busA, nullptr, nullptr, -1, -1), 1);
    EXPECT_EQ(small.connect("B", block, -1, -1, &busB, nullptr, nullptr, -1, -1), 1);
    // B was refused, so the members keep busA.
    EXPECT_EQ(members[0].selectOutputBus(true), &busA);
    EXPECT_EQ(small.connect("C", block, 0, 1, &busA, nullptr, nullptr, -1, -1), 1);
    // A refused connection still answers the list's count, so E returns 2, the capacity.
    EXPECT_EQ(small.connect("D", block, 2, 3, &busA, nullptr, nullptr, -1, -1), 2);
    EXPECT_EQ(small.connect("E", block, 4, 5, &busA, nullptr, nullptr, -1, -1), 2);
    EXPECT_EQ(small.count(AudioPatchBay_c::kConditionalList), 2);
}

// Whoever calls it, a list never grows past its capacity.
TEST_F(AudioPatchBayTest, AddEntryRefusesAFullList) {
    AudioPatchBay_c small(1, 1, &blocks);
    EXPECT_TRUE(small.addEntry(AudioPatchBay_c::kConditionalList, "A", block, 0, 1, &busA, nullptr,
                               nullptr, -1, -1));
    EXPECT_FALSE(small.addEntry(AudioPatchBay_c::kConditionalList, "B", block, 2, 3, &busA, nullptr,
                                nullptr, -1, -1));
    EXPECT_EQ(small.count(AudioPatchBay_c::kConditionalList), 1);
    // No entry exists beyond the count.
    EXPECT_EQ(small.entry(AudioPatchBay_c::kConditionalList, 1), nullptr);
}

// A connection naming a block that is not registered delivers nothing.
TEST_F(AudioPatchBayTest, BlockOutsideTheRegisteredBlocksIsIgnored) {
    // -1, then 2 (one past blocks 0 and 1), then values far outside the table.
    for (int16_t outside : {int16_t{-1}, int16_t{2}, int16_t{1023}, int16_t{30000}}) {
        bay.connect("Far", outside, -1, -1, &busA, nullptr, nullptr, -1, -1);
        bay.connect("Far", outside, 0, 10, &busB, nullptr, nullptr, -1, -1);
    }
    playSlot(0);
    bay.routeProgram(0);
    // Neither the program route nor the single-part route may reach a member.
    bay.routePart(&members[0], 0);
    for (TestPart& m : members) EXPECT_EQ(m.selectOutputBus(true), nullptr);
}

TEST_F(AudioPatchBayTest, SelectorParameterWithoutItsPartIsRefused) {
    // Selector parameter 1 with no selector part is refused by addEntry, and connect drops it the
    // same way.
    EXPECT_FALSE(bay.addEntry(AudioPatchBay_c::kConditionalList, "Out", block, 0, 47, &busA,
                              nullptr, nullptr, 1, 2));
    bay.connect("Out", block, 0, 47, &busA, nullptr, nullptr, 1, 2);
    EXPECT_EQ(bay.count(AudioPatchBay_c::kConditionalList), 0);
}

TEST_F(AudioPatchBayTest, PatchBayWithoutBlockTableIgnoresEveryCall) {
    // Without a block table the bay is invalid: connect adds nothing, and routing delivers
    // nothing.
    AudioPatchBay_c invalid(700, 700, nullptr);
    EXPECT_FALSE(invalid.isValid());
    invalid.connect("Out", block, -1, -1, &busA, nullptr, nullptr, -1, -1);
    invalid.routeProgram(0);
    invalid.routePart(&members[0], 0);
    EXPECT_EQ(invalid.count(AudioPatchBay_c::kFixedList), 0);
    EXPECT_FALSE(members[0].hasFixedOutputs());
    // A negative capacity also makes the bay invalid.
    AudioPatchBay_c negative(-1, 700, &blocks);
    EXPECT_FALSE(negative.isValid());
}

}  // namespace
