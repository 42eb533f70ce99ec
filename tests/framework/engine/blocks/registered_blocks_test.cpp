// The table of registered blocks on its own: binding members to their engine,
// the member lookup the patch bay runs at note start, and releasing the table.
#include "framework/engine/blocks/registered_blocks.h"

#include <gtest/gtest.h>

#include <array>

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

TEST(RegisteredBlockTest, FreeRecordHasBlankTagAndNoOrder) {
    RegisteredBlock record;
    EXPECT_EQ(record.tag, 0x20202020);
    EXPECT_EQ(record.order, -1);
    EXPECT_EQ(record.count, 0);
    EXPECT_EQ(record.member(0), nullptr);
    EXPECT_EQ(record.indexOf(nullptr), -1);
}

}  // namespace
