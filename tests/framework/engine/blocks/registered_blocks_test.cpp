// The table of registered blocks on its own: binding members to their engine,
// the member lookup the patch bay runs at note start, the walks by program
// slot (scanned, or from a snapshot) and releasing the table.
#include "framework/engine/blocks/registered_blocks.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>
#include <vector>

#include "framework/base/parts/part_test_support.h"

namespace {

class RegisteredBlocksTest : public ::testing::Test {
protected:
    RegisteredBlocksTest() {
        setup.engine = &engine;
        setup.tuning = &tuning;
        setup.partPrograms = 8;
        setup.fxPrograms = 2;
    }
    FakePartEngine engine;
    FakeTuningTable tuning;
    BlockSetup setup;
    RegisteredBlocks blocks;
    std::array<TestPart, 5> parts;
};

TEST_F(RegisteredBlocksTest, SlotsFollowTheBlockKind) {
    EXPECT_EQ(setup.slotsFor(kBlockPartPrograms), 8);
    EXPECT_EQ(setup.slotsFor(kBlockFxPrograms), 2);
    EXPECT_EQ(setup.slotsFor(kBlockSingleSlot), 1);
}

TEST_F(RegisteredBlocksTest, BindingAttachesEveryMemberToTheEngine) {
    setup.sampleRate = 22050.0f;
    setup.sampleRateValid = true;
    const int index =
        blocks.registerArray(&parts[0], sizeof(TestPart), 4, 3, kBlockSingleSlot, setup);
    ASSERT_EQ(index, 0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(parts[i].getSynth(), &engine);
        EXPECT_EQ(parts[i].getTuningTable(), &tuning);
        EXPECT_EQ(parts[i].getSampleRate(), 22050.0f);
        EXPECT_EQ(parts[i].getParaSet()->getSlotCount(), 1);
    }
    EXPECT_EQ(parts[3].getSynth(), nullptr);
    EXPECT_EQ(blocks.kindOf(parts[0].getParaSet()), kBlockSingleSlot);
}

// A set its part made outside the table (the settings every sound shares)
// has one row: it is no program of a sound or a send unit; nor is a missing
// set.
TEST_F(RegisteredBlocksTest, ASetNoRecordHoldsIsOfOneRow) {
    blocks.registerArray(&parts[0], sizeof(TestPart), 0, 2, kBlockPartPrograms, setup);
    RegisteredBlocks other;
    other.registerArray(&parts[3], sizeof(TestPart), 0, 1, kBlockPartPrograms, setup);
    EXPECT_EQ(blocks.kindOf(parts[0].getParaSet()), kBlockPartPrograms);
    EXPECT_EQ(blocks.kindOf(parts[3].getParaSet()), kBlockSingleSlot);
    EXPECT_EQ(blocks.kindOf(nullptr), kBlockSingleSlot);
    EXPECT_EQ(RegisteredBlocks().kindOf(nullptr), kBlockSingleSlot);
}

TEST_F(RegisteredBlocksTest, IndexOfFindsEveryMemberAndNothingElse) {
    const int array = blocks.registerArray(&parts[1], sizeof(TestPart), 0, 3, 0, setup);
    const RegisteredBlock* block = blocks.at(array);
    TestPart stranger;
    struct Case {
        const Part_c* part;
        int index;
    };
    const Case cases[] = {{&parts[0], -1}, {&parts[1], 0},  {&parts[2], 1}, {&parts[3], 2},
                          {&parts[4], -1}, {&stranger, -1}, {nullptr, -1}};
    for (const Case& c : cases) EXPECT_EQ(block->indexOf(c.part), c.index) << c.index;
}

TEST_F(RegisteredBlocksTest, MemberGivenByHandIsFoundInAnArrayBlock) {
    const int array = blocks.registerArray(&parts[0], sizeof(TestPart), 0, 3, 0, setup);
    TestPart replacement;
    ASSERT_TRUE(blocks.setMember(array, 1, &replacement, setup));
    const RegisteredBlock* block = blocks.at(array);
    EXPECT_EQ(block->indexOf(&replacement), 1);
    EXPECT_EQ(block->indexOf(&parts[1]), -1);
    EXPECT_EQ(block->indexOf(&parts[2]), 2);
}

TEST_F(RegisteredBlocksTest, ReleaseFreesEveryRecord) {
    blocks.registerArray(&parts[0], sizeof(TestPart), 3, 2, 0, setup);
    blocks.registerFirst(&parts[2], 5, 1, 0, setup);
    blocks.releaseAll();
    EXPECT_EQ(blocks.count(), 0);
    EXPECT_EQ(blocks.at(0), nullptr);
    EXPECT_EQ(blocks.findBlockOfPart(&parts[0]), -1);
    const int again = blocks.registerFirst(&parts[3], 1, 1, 0, setup);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(blocks.at(0)->tag, parts[3].getPartId());
    EXPECT_EQ(blocks.at(0)->order, 1);
}

// A part's block is remembered between lookups; every change of the table,
// or a lookup in another table, answers from the table as it is.
TEST_F(RegisteredBlocksTest, LookupFollowsEveryChangeOfTheTable) {
    const int first = blocks.registerFirst(&parts[0], 0, 3, 0, setup);
    ASSERT_TRUE(blocks.setMember(first, 1, &parts[1], setup));
    EXPECT_EQ(blocks.findBlockOfPart(&parts[1]), first);
    EXPECT_EQ(blocks.findBlockOfPart(&parts[1]), first);
    EXPECT_EQ(blocks.findBlockOfPart(&parts[2]), -1);
    const int second = blocks.registerFirst(&parts[1], 1, 1, 0, setup);
    EXPECT_EQ(blocks.findBlockOfPart(&parts[1]), second);  // member 0 comes first
    ASSERT_TRUE(blocks.setMember(first, 2, &parts[2], setup));
    EXPECT_EQ(blocks.findBlockOfPart(&parts[2]), first);
    RegisteredBlocks other;
    other.registerArray(&parts[2], sizeof(TestPart), 0, 2, 0, setup);
    EXPECT_EQ(other.findBlockOfPart(&parts[1]), -1);
    EXPECT_EQ(other.findBlockOfPart(&parts[2]), 0);
    EXPECT_EQ(blocks.findBlockOfPart(&parts[2]), first);
    blocks.releaseAll();
    EXPECT_EQ(blocks.findBlockOfPart(&parts[1]), -1);
}

// Every walk by slot of every block from every cursor, and the members the
// patch bay routes, each with where the cursor ended.
struct SlotWalks {
    std::vector<const Part_c*> found;
    std::vector<int> cursors;
    bool operator==(const SlotWalks&) const = default;
};

SlotWalks walkEverySlot(const RegisteredBlocks& blocks) {
    SlotWalks walks;
    for (int b = -1; b <= blocks.count(); ++b) {
        const int count = blocks.at(b) != nullptr ? blocks.at(b)->count : 1;
        for (int slot = -2; slot <= 9; ++slot) {
            for (int start = -1; start <= count + 1; ++start) {
                int cursor = start;
                Part_c* member = nullptr;
                while (blocks.nextMemberOnSlot(b, slot, &cursor, &member)) {
                    walks.found.push_back(member);
                }
                walks.cursors.push_back(cursor);
            }
            blocks.forEachMemberOnSlot(b, slot,
                                       [&](Part_c& part) { walks.found.push_back(&part); });
            walks.found.push_back(nullptr);
        }
    }
    return walks;
}

SlotWalks walkFromSnapshot(RegisteredBlocks& blocks) {
    RegisteredBlocks::SlotSnapshotScope snapshot(blocks);
    return walkEverySlot(blocks);
}

void play(Part_c& part, int slot) {
    part.beginNote(slot, Note_c(60, 100), false);
}

// The snapshot answers what the scan answers, on a table with a gap among a
// block's members, a part in two blocks, a member that never played and
// parts on the same slot, and again after each kind of change.
TEST_F(RegisteredBlocksTest, SlotSnapshotWalksFindWhatTheScanFinds) {
    std::array<TestPart, 8> more;
    const int array = blocks.registerArray(&more[0], sizeof(TestPart), 0, 6, 0, setup);
    const int slots[] = {3, 1, 3, -1, 7, 3};
    for (int i = 0; i < 6; ++i) {
        if (slots[i] >= 0) play(more[i], slots[i]);
    }
    const int byHand = blocks.registerFirst(&more[2], 1, 5, 0, setup);
    ASSERT_TRUE(blocks.setMember(byHand, 2, &more[6], setup));
    ASSERT_TRUE(blocks.setMember(byHand, 3, &more[4], setup));
    blocks.registerArray(&parts[0], sizeof(TestPart), 2, 4, 0, setup);
    for (int i = 0; i < 4; ++i) play(parts[i], i % 2 == 0 ? 5 : 0);
    const std::function<void()> changes[] = {
        [] {},
        [&] { play(more[1], 3); },
        [&] { play(more[0], 5); },
        [&] { ASSERT_TRUE(blocks.setMember(byHand, 4, &more[7], setup)); },
        [&] { ASSERT_TRUE(blocks.setMember(array, 3, &parts[4], setup)); },
        [&] { blocks.registerFirst(&more[5], 3, 1, 0, setup); },
    };
    for (size_t c = 0; c < std::size(changes); ++c) {
        changes[c]();
        EXPECT_EQ(walkFromSnapshot(blocks), walkEverySlot(blocks)) << "change " << c;
    }
}

// A part that changes its slot while a snapshot is open, or another thread's
// walk, finds the members as they are.
TEST_F(RegisteredBlocksTest, SlotSnapshotGivesWayToChangesAndOtherThreads) {
    blocks.registerArray(&parts[0], sizeof(TestPart), 0, 5, 0, setup);
    for (int i = 0; i < 5; ++i) play(parts[i], i);
    RegisteredBlocks::SlotSnapshotScope snapshot(blocks);
    const SlotWalks before = walkEverySlot(blocks);
    play(parts[1], 4);
    const SlotWalks moved = walkEverySlot(blocks);
    EXPECT_NE(moved, before);
    SlotWalks elsewhere;
    std::thread other([&] { elsewhere = walkEverySlot(blocks); });
    other.join();
    EXPECT_EQ(elsewhere, moved);
    int cursor = 0;
    Part_c* member = nullptr;
    ASSERT_TRUE(blocks.nextMemberOnSlot(0, 4, &cursor, &member));
    EXPECT_EQ(member, &parts[1]);
}

TEST(RegisteredBlockTest, FreeRecordHasBlankTagAndNoOrder) {
    RegisteredBlock record;
    EXPECT_EQ(record.tag, 0x20202020);
    EXPECT_EQ(record.order, -1);
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.member(0), nullptr);
    EXPECT_EQ(record.indexOf(nullptr), -1);
}

}  // namespace
