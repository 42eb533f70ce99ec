// Registered blocks through the plug-in object: the two settings blocks of
// open, registration and its refusals, member walks by program slot, member
// notification, and the lifecycle steps that reach every block member.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part_test_support.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/scoped_test_env.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::TestSynth;

// Number of parts in the block that registerParts builds.
constexpr int kMembers = 4;

class SynthBlocksTest : public ::testing::Test {
protected:
    // open registers the two settings blocks first, so the first block a test registers gets index
    // 2.
    void SetUp() override { synth.open(); }

    // Registers the four parts as one block of part programs; its index.
    int registerParts() {
        int index = -1;
        // Block order 7 and part-program slots, with members spaced sizeof(TestPart) apart in the
        // array.
        synth.registerBlockArray(&index, &parts[0], sizeof(TestPart), 7, kMembers,
                                 kBlockPartPrograms);
        return index;
    }

    vintrel::testing::SettingsSandbox sandbox;
    // Built with no host callback.
    TestSynth synth{nullptr, instrumentCounts()};
    std::array<TestPart, kMembers> parts;
};

// Both settings blocks have order 0, a single member bound back to this synth, and the
// part-program kind. The synth settings have one slot and the part settings 435.
TEST_F(SynthBlocksTest, OpenRegistersTheSettingsPartsAsBlocksZeroAndOne) {
    const RegisteredBlocks& blocks = synth.registeredBlocks();
    ASSERT_EQ(blocks.count(), 2);
    struct Expected {
        int32_t tag;
        Part_c* member;
        int slots;
    };
    const Expected expected[] = {{0x53594730, &synth.synthSettings(), 1},
                                 {0x53594731, &synth.partSettings(), 435}};
    for (int b = 0; b < 2; ++b) {
        const RegisteredBlock* block = blocks.at(b);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->tag, expected[b].tag);
        EXPECT_EQ(block->order, 0);
        EXPECT_EQ(block->count, 1);
        EXPECT_EQ(block->kind, kBlockPartPrograms);
        EXPECT_EQ(block->member(0), expected[b].member);
        ASSERT_NE(block->parameterSet, nullptr);
        EXPECT_EQ(block->parameterSet->getSlotCount(), expected[b].slots);
        EXPECT_EQ(block->parameterSet->getBlockOrder(), 0);
        EXPECT_EQ(expected[b].member->getSynth(), &synth);
    }
}

// close frees every record, so at(0) answers null, and a second open registers the two settings
// blocks again.
TEST_F(SynthBlocksTest, CloseFreesTheRecordsAndOpenRegistersAgain) {
    registerParts();
    EXPECT_EQ(synth.registeredBlocks().count(), 3);
    synth.close();
    EXPECT_EQ(synth.registeredBlocks().count(), 0);
    EXPECT_EQ(synth.registeredBlocks().at(0), nullptr);
    synth.open();
    EXPECT_EQ(synth.registeredBlocks().count(), 2);
}

// Every member shares the one parameter set, and binding also hands each member the synth, its
// tuning table and the current sample rate. Only the first member defines the parameters; the
// other three find the set already defined.
TEST_F(SynthBlocksTest, ArrayBlockBindsEveryMemberToOneSet) {
    synth.setSampleRate(48000.0f);
    const int index = registerParts();
    ASSERT_EQ(index, 2);
    const RegisteredBlock* block = synth.registeredBlocks().at(index);
    ASSERT_NE(block->parameterSet, nullptr);
    EXPECT_EQ(block->parameterSet->getSlotCount(), 435);
    EXPECT_EQ(block->parameterSet->getBlockOrder(), 7);
    EXPECT_EQ(block->tag, 0x54535430);
    for (TestPart& part : parts) {
        EXPECT_EQ(part.getParaSet(), block->parameterSet);
        EXPECT_EQ(part.getSynth(), &synth);
        EXPECT_EQ(part.getTuningTable(), &synth.tuningTable());
        EXPECT_EQ(part.getSampleRate(), 48000.0f);
    }
    EXPECT_EQ(parts[0].definitions, 1);  // the others found it defined
    EXPECT_EQ(synth.getBlockKind(block->parameterSet), kBlockPartPrograms);
}

// A refused registration leaves the caller's index at -7 and the count at 2. Both entry points are
// tried for each case, and the stride-0 case passes count 0 to registerBlock so that it too is
// refused.
TEST_F(SynthBlocksTest, RegistrationRefusesWhatItCannotHold) {
    struct Case {
        const char* what;
        Part_c* member;
        std::ptrdiff_t stride;
        int count;
    };
    const Case cases[] = {{"null member", nullptr, sizeof(TestPart), 2},
                          {"count 0", &parts[0], sizeof(TestPart), 0},
                          {"negative count", &parts[0], sizeof(TestPart), -3},
                          {"stride 0", &parts[0], 0, 2}};
    for (const Case& c : cases) {
        int index = -7;
        synth.registerBlockArray(&index, c.member, c.stride, 0, c.count, kBlockSingleSlot);
        synth.registerBlock(&index, c.member, 0, c.stride == 0 ? 0 : c.count, kBlockSingleSlot);
        EXPECT_EQ(index, -7) << c.what;
        EXPECT_EQ(synth.registeredBlocks().count(), 2) << c.what;
    }
}

// Together with the two settings blocks, the loop fills the table to 1024 records, the last at
// index 1023. The next registration leaves the index at -1.
TEST_F(SynthBlocksTest, The1025thBlockIsRefused) {
    int index = -1;
    for (int b = 2; b < RegisteredBlocks::kCapacity; ++b) {
        synth.registerBlock(&index, &parts[b % kMembers], b, 1, kBlockSingleSlot);
    }
    EXPECT_EQ(index, 1023);
    EXPECT_EQ(synth.registeredBlocks().count(), 1024);
    index = -1;
    synth.registerBlock(&index, &parts[0], 0, 1, kBlockSingleSlot);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(synth.registeredBlocks().count(), 1024);
}

// The set stays null until all three members are present. setBlockMember refuses a null member,
// member index 3 or -1 in a block of three, and block 9, which does not exist. The third member
// completes the block and binds an fx-program set of 21 slots. getBlockKind answers
// kBlockSingleSlot for a null set.
TEST_F(SynthBlocksTest, BlockOfMembersGivenOneByOneIsBoundWhenComplete) {
    int index = -1;
    synth.addBlockMember(&index, 0, &parts[0], 3, 3, kBlockFxPrograms);
    ASSERT_EQ(index, 2);
    EXPECT_EQ(synth.registeredBlocks().at(index)->parameterSet, nullptr);
    EXPECT_FALSE(synth.setBlockMember(index, 1, nullptr));
    EXPECT_FALSE(synth.setBlockMember(index, 3, &parts[1]));
    EXPECT_FALSE(synth.setBlockMember(index, -1, &parts[1]));
    EXPECT_FALSE(synth.setBlockMember(9, 1, &parts[1]));
    synth.addBlockMember(&index, 1, &parts[1], 3, 3, kBlockFxPrograms);
    EXPECT_EQ(synth.registeredBlocks().at(index)->parameterSet, nullptr);
    EXPECT_TRUE(synth.setBlockMember(index, 2, &parts[2]));
    const ParaSet_c* set = synth.registeredBlocks().at(index)->parameterSet;
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getSlotCount(), 21);  // fx program count
    EXPECT_EQ(parts[2].getParaSet(), set);
    EXPECT_EQ(synth.getBlockKind(set), kBlockFxPrograms);
    EXPECT_EQ(synth.getBlockKind(nullptr), kBlockSingleSlot);
}

// parts[1] belongs to both blocks but is the first member only of its own, so that block wins.
// parts[3] lies outside the three-member array, and null finds nothing.
TEST_F(SynthBlocksTest, FindBlockPrefersTheBlockWhoseFirstMemberIsThePart) {
    int shared = -1;
    synth.registerBlockArray(&shared, &parts[0], sizeof(TestPart), 0, 3, kBlockSingleSlot);
    int own = -1;
    synth.registerBlock(&own, &parts[1], 0, 1, kBlockSingleSlot);
    EXPECT_EQ(synth.findBlockOfPart(&parts[0]), shared);
    EXPECT_EQ(synth.findBlockOfPart(&parts[1]), own);
    EXPECT_EQ(synth.findBlockOfPart(&parts[2]), shared);
    EXPECT_EQ(synth.findBlockOfPart(&parts[3]), -1);
    EXPECT_EQ(synth.findBlockOfPart(nullptr), -1);
}

// The cursor walk gives, in member order, the parts whose current note plays slot 3, then stops
// with the cursor at the member count. The part walk gives members of parts[2]'s block on slot 5,
// and refuses slot 435 and -1.
TEST_F(SynthBlocksTest, WalkGivesTheMembersThatPlayTheSlot) {
    const int index = registerParts();
    const int slots[kMembers] = {3, 5, 3, 3};
    for (int i = 0; i < kMembers; ++i) parts[i].beginNote(slots[i], Note_c(60, 100), false);
    std::vector<Part_c*> found;
    int cursor = 0;
    Part_c* member = nullptr;
    while (synth.nextMemberOnSlot(index, 3, &cursor, &member)) found.push_back(member);
    EXPECT_EQ(found, (std::vector<Part_c*>{&parts[0], &parts[2], &parts[3]}));
    EXPECT_EQ(cursor, kMembers);

    found.clear();
    BlockIteration it;
    while (synth.nextMemberOfPart(it, 5, &parts[2], &member)) found.push_back(member);
    EXPECT_EQ(found, (std::vector<Part_c*>{&parts[1]}));
    BlockIteration outside;
    EXPECT_FALSE(synth.nextMemberOfPart(outside, 435, &parts[0], &member));
    EXPECT_FALSE(synth.nextMemberOfPart(outside, -1, &parts[0], &member));
}

// Members 1 and 2 were never given, so the walk stops at the gap and the cursor rests just after
// member 0.
TEST_F(SynthBlocksTest, WalkEndsAtAMissingMember) {
    int index = -1;
    synth.registerBlock(&index, &parts[0], 0, 3, kBlockPartPrograms);
    int cursor = 0;
    Part_c* member = nullptr;
    parts[0].beginNote(0, Note_c(60, 100), false);  // no set yet: plays no slot
    EXPECT_FALSE(synth.nextMemberOnSlot(index, 0, &cursor, &member));
    EXPECT_EQ(cursor, 1);
}

// Table entry 11 carries number 12, so it does not match its own index, and the walk refuses it.
// The walk also refuses entry -1, entry 5576, slot 435 and slot -1. Entry 10 leads through its
// owner parts[1] to all four members playing slot 2.
TEST_F(SynthBlocksTest, WalkByParameterUsesTheEntrysOwner) {
    registerParts();
    for (TestPart& part : parts) part.beginNote(2, Note_c(60, 100), false);
    synth.parameterTable()[10].define(10, "Level", 0, 0, 0, &parts[1], 1, 0, -1);
    synth.parameterTable()[11].define(12, "Stale", 0, 0, 0, &parts[1], 1, 0, -1);
    int found = 0;
    BlockIteration it;
    Part_c* member = nullptr;
    while (synth.nextMemberOfParameter(it, 2, 10, &member)) ++found;
    EXPECT_EQ(found, kMembers);
    const int refused[][2] = {{2, 11}, {2, -1}, {2, 5576}, {435, 10}, {-1, 10}};
    for (const auto& r : refused) {
        BlockIteration fresh;
        EXPECT_FALSE(synth.nextMemberOfParameter(fresh, r[0], r[1], &member))
            << r[0] << " " << r[1];
    }
}

// A change on parts[3] in slot 4 recalculates only the members playing slot 4: parts[0] and
// parts[2]. parts[3] itself plays slot 1, so it is left out. notifyParameterMembers with -1 as its
// last argument answers false and recalculates parts[3], the one member on slot 1, with reason
// kProgramApplied.
TEST_F(SynthBlocksTest, ParameterChangeRecalculatesTheMembersPlayingTheSlot) {
    synth.setSampleRate(44100.0f);  // members become ready when bound
    registerParts();
    parts[0].beginNote(4, Note_c(60, 100), false);
    parts[2].beginNote(4, Note_c(60, 100), false);
    parts[3].beginNote(1, Note_c(60, 100), false);
    for (TestPart& part : parts) part.recalculations.clear();
    parts[3].setValue(4, 1, 77);
    EXPECT_EQ(parts[0].recalculations.size(), 1u);
    EXPECT_EQ(parts[1].recalculations.size(), 0u);
    EXPECT_EQ(parts[2].recalculations.size(), 1u);
    EXPECT_EQ(parts[3].recalculations.size(), 0u);
    EXPECT_EQ(parts[0].recalculations[0].reason, Part_c::kParameterChanged);
    EXPECT_EQ(parts[0].recalculations[0].param, 1);

    synth.parameterTable()[20].define(20, "Level", 0, 0, 0, &parts[0], 1, 0, -1);
    EXPECT_FALSE(synth.notifyParameterMembers(2, 1, 20, -1));
    EXPECT_EQ(parts[3].recalculations.size(), 1u);
    EXPECT_EQ(parts[3].recalculations[0].reason, Part_c::kProgramApplied);
}

// Each member's value returns from 99 to its default of 50, and the settings part also gets the
// new sample rate.
TEST_F(SynthBlocksTest, SampleRateAndResetReachEveryBlockMember) {
    registerParts();
    for (TestPart& part : parts) part.setValue(0, 1, 99);
    synth.setSampleRate(96000.0f);
    synth.resetModules();
    for (TestPart& part : parts) {
        EXPECT_EQ(part.getSampleRate(), 96000.0f);
        EXPECT_EQ(part.getValue(0, 1), 50);
    }
    EXPECT_EQ(synth.partSettings().getSampleRate(), 96000.0f);
}

// A part that counts how often it is asked to reset its set.
class CountingResetPart : public TestPart {
public:
    // Counts each call, then resets as a TestPart would.
    void resetToDefaults() override {
        ++resets;
        TestPart::resetToDefaults();
    }
    int resets = 0;
};

// Four members share one set, yet the set is reset once in total, and counting[2]'s value in slot
// 5 is back at 50.
TEST_F(SynthBlocksTest, ResetModulesResetsABlocksSharedSetOnce) {
    std::array<CountingResetPart, kMembers> counting;
    int index = -1;
    synth.registerBlockArray(&index, &counting[0], sizeof(CountingResetPart), 3, kMembers,
                             kBlockPartPrograms);
    counting[2].setValue(5, 1, 99);
    synth.resetModules();
    int resets = 0;
    for (const CountingResetPart& part : counting) resets += part.resets;
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(counting[2].getValue(5, 1), 50);
}

// Member -1 gives the bus to every member, and block -1 only adds the bus to the shared list.
// Block -2 and a null bus change nothing. The shared list holds each bus once, in the order it was
// first given.
TEST_F(SynthBlocksTest, BlockInputBusGoesToOneOrEveryMemberAndIsSharedOnce) {
    const int index = registerParts();
    InBuffer2_c main, aux, listed;
    synth.setBlockInputBus(index, -1, &main, false);
    synth.setBlockInputBus(index, 2, &aux, true);
    synth.setBlockInputBus(-1, 0, &listed, false);
    synth.setBlockInputBus(index, 1, &main, true);
    synth.setBlockInputBus(-2, 0, &aux, false);
    synth.setBlockInputBus(index, 0, nullptr, false);
    for (TestPart& part : parts) EXPECT_EQ(part.getInputBus(), &main);
    EXPECT_EQ(parts[2].selectInputBus(false), &aux);
    EXPECT_EQ(parts[1].selectInputBus(false), &main);
    EXPECT_EQ(parts[0].selectInputBus(false), nullptr);
    ASSERT_EQ(synth.sharedBusCount(), 3);
    EXPECT_EQ(synth.sharedBus(0), &main);
    EXPECT_EQ(synth.sharedBus(1), &aux);
    EXPECT_EQ(synth.sharedBus(2), &listed);
    EXPECT_EQ(synth.sharedBus(3), nullptr);
}

// After 128 buses the list takes no more, and a block call with the 129th bus reaches no member
// either.
TEST_F(SynthBlocksTest, SharedBusListStopsAt128) {
    const int index = registerParts();
    std::vector<InBuffer2_c> buses(129);
    for (InBuffer2_c& bus : buses) synth.setBlockInputBus(-1, 0, &bus, false);
    EXPECT_EQ(synth.sharedBusCount(), 128);
    synth.setBlockInputBus(index, -1, &buses[128], false);  // nothing at all once full
    EXPECT_EQ(parts[0].getInputBus(), nullptr);
}

}  // namespace
