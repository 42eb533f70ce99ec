// The kit metadata part: one row whatever the program count, an undefined
// reserved place stored as the integer 0, and the stored item texts.
#include "instrument/settings/kit_glo.h"

#include <gtest/gtest.h>

#include "instrument/settings/settings_part_support.h"

namespace {

using instrument_test::blockOf;
using instrument_test::DefinedPart;

TEST(KitGloTest, OneRowWithAnUndefinedFirstPlace) {
    DefinedPart<KitGlo_c> kit(435);
    ASSERT_NE(kit.set, nullptr);
    EXPECT_TRUE(kit.part.ownsParameterSet());
    EXPECT_EQ(kit.set->getPartId(), 0x534B4732);
    EXPECT_EQ(kit.set->getSlotCount(), 1);
    EXPECT_EQ(kit.set->getParameterCount(), 28);
    instrument_test::expectAllDefinedExcept(*kit.set, {KitGlo_c::kReserved});
    std::string name = "x";
    kit.part.getTextString(0, KitGlo_c::kKitName, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(kit.part.getValue(0, KitGlo_c::kSearchType), -1);
    EXPECT_EQ(kit.part.getValue(0, KitGlo_c::kSearchRating), -1);
    EXPECT_EQ(kit.part.getValue(0, KitGlo_c::kRatingCriteria), 4);
    EXPECT_EQ(kit.part.getValue(0, KitGlo_c::kUserCriteria + 3), 2);
    EXPECT_STREQ(kit.set->getDescriptor(KitGlo_c::kSearchStyle)->name, "Style");
}

TEST(KitGloTest, ListsCarryTheirStoredItemTexts) {
    DefinedPart<KitGlo_c> kit;
    const struct {
        int param;
        const char* run;
    } lists[] = {
        {2, "Sampled    Synthesized"},
        {11, "Not set    Sampled    Synthesized"},
        {12, "Not set     SingleSampleMultisampled"},
        {19, "=  *< <*>"},
        {20, "< > = <=>="},
        {26, "Match AnyMatch All"},
    };
    for (const auto& l : lists) {
        EXPECT_EQ(instrument_test::itemRunOf(*kit.set, l.param), l.run) << l.param;
    }
}

// A stored row carries all 28 parameters in order, the first as the integer 0.
TEST(KitGloTest, StoredRowStartsWithTheReservedInteger) {
    DefinedPart<KitGlo_c> kit;
    kit.part.setText(0, KitGlo_c::kKitName, "Dusty");
    kit.part.setOn(0, KitGlo_c::kSavedToLibrary, true);
    const std::vector<int32_t> block = blockOf(*kit.set, 0);
    EXPECT_EQ(block[0], 0x534B4732);
    EXPECT_EQ(block[3], 0);  // parameter 0
    EXPECT_EQ(block[4], 8);  // "KitName": "Dusty", its zero and padding
    EXPECT_EQ(block.back(), 1);
    DefinedPart<KitGlo_c> copy;
    copy.set->readSlot(block.data(), static_cast<int>(block.size() * 4), 0);
    EXPECT_EQ(blockOf(*copy.set, 0), block);
}

}  // namespace
