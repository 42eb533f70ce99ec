// The pad mapper: defaults, the repair of every map to 48 distinct keys in
// 35..82 however the stored value reads, the whole value rewritten on a
// change, and the placement passes that rearrange pads by the active map.
#include "instrument/settings/pad_mapper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "instrument/settings/settings_part_support.h"
#include "platform/os/scoped_test_env.h"

namespace {

constexpr const char* kValue = "KQVPadMapper";

std::string storedText() {
    char text[8192];
    return OsLib_c::readRegistryString(kValue, text, sizeof text) ? text : "";
}

void expectValidMaps(const PadMapper_c& mapper) {
    for (int m = 0; m < PadMapper_c::kMaps; ++m) {
        std::set<int> keys;
        for (int p = 0; p < PadMapper_c::kPads; ++p) {
            const int k = mapper.mapKey(m, p);
            EXPECT_GE(k, 35) << "map " << m << " pad " << p;
            EXPECT_LE(k, 82) << "map " << m << " pad " << p;
            keys.insert(k);
        }
        EXPECT_EQ(keys.size(), 48u) << "map " << m;
    }
}

class PadMapperTest : public ::testing::Test {
protected:
    vintrel::testing::SettingsSandbox sandbox;
    PadMapper_c mapper{"KQV"};
};

TEST_F(PadMapperTest, PadPDefaultsToKey35PlusPInEveryMap) {
    ASSERT_NE(mapper.getParaSet(), nullptr);
    EXPECT_EQ(mapper.valueName(), "KQVPadMapper");
    EXPECT_EQ(mapper.getParaSet()->getParameterCount(), 200);
    EXPECT_EQ(mapper.getParaSet()->getBlockOrder(), 0);
    EXPECT_FALSE(mapper.isMapActive());
    EXPECT_EQ(mapper.getValue(0, 6), -1);
    EXPECT_EQ(mapper.getValue(0, 7), -1);
    for (int p = 0; p < 48; ++p) {
        for (int m = 0; m < 4; ++m) EXPECT_EQ(mapper.mapKey(m, p), 35 + p);
    }
    EXPECT_EQ(PadMapper_c::keyParameter(47, 3), 199);
    EXPECT_STREQ(mapper.getParaSet()->getDescriptor(PadMapper_c::keyParameter(5, 2))->name,
                 "Pad Trigger Assigned 2");
    EXPECT_EQ(instrument_test::shown(mapper, 0, PadMapper_c::keyParameter(1, 0)), "C1");
}

TEST_F(PadMapperTest, RepairBringsKeysIntoRangeAndReplacesRepeats) {
    mapper.getProgramParameters(0)[PadMapper_c::keyParameter(0, 1)].setValue(30);
    mapper.getProgramParameters(0)[PadMapper_c::keyParameter(1, 1)].setValue(100);
    mapper.getProgramParameters(0)[PadMapper_c::keyParameter(2, 1)].setValue(35);
    mapper.repairMaps();
    EXPECT_EQ(mapper.mapKey(1, 0), 35);
    EXPECT_EQ(mapper.mapKey(1, 1), 82);
    EXPECT_EQ(mapper.mapKey(1, 2), 81);   // the highest key no earlier pad has
    EXPECT_EQ(mapper.mapKey(1, 46), 37);  // 81 was taken by pad 2
    EXPECT_EQ(mapper.mapKey(1, 47), 36);
    EXPECT_EQ(mapper.mapKey(0, 2), 37);  // the other maps are their own
    expectValidMaps(mapper);
}

TEST_F(PadMapperTest, FreeKeyIsTheHighestClearOneOr82) {
    Flags128_c used;
    EXPECT_EQ(mapper.findFreeKey(used), 82);
    used.set(82);
    used.set(81);
    EXPECT_EQ(mapper.findFreeKey(used), 80);
    for (int k = 35; k <= 82; ++k) used.set(k);
    EXPECT_EQ(mapper.findFreeKey(used), 82);
}

TEST_F(PadMapperTest, ChangeRewritesTheWholeValue) {
    EXPECT_TRUE(storedText().empty());
    mapper.setValue(0, PadMapper_c::kActiveMap, 2);
    const std::string hex = storedText();
    EXPECT_EQ(hex.substr(0, 8), "50505953");  // "SYPP", stored little-endian
    EXPECT_EQ(hex.size(), 2u * mapper.getParaSet()->getSlotDataSize(0));
    PadMapper_c other("KQV");
    EXPECT_TRUE(other.loadFromRegistry());
    EXPECT_EQ(other.activeMap(), 2);
}

TEST_F(PadMapperTest, StoredMapsAreRepairedWhenLoaded) {
    {
        PadMapper_c writer("KQV");
        writer.setValue(0, PadMapper_c::keyParameter(0, 0), 30);
        writer.setValue(0, PadMapper_c::keyParameter(1, 0), 100);
        writer.setValue(0, PadMapper_c::keyParameter(2, 0), 35);
        writer.setText(0, PadMapper_c::kMapName + 3, "Live");
    }
    EXPECT_TRUE(mapper.loadFromRegistry());
    EXPECT_EQ(mapper.mapKey(0, 0), 35);
    EXPECT_EQ(mapper.mapKey(0, 1), 82);
    EXPECT_EQ(mapper.mapKey(0, 2), 81);
    std::string name;
    mapper.getTextString(0, PadMapper_c::kMapName + 3, name);
    EXPECT_EQ(name, "Live");
    expectValidMaps(mapper);
}

// The value comes from an editable file: whatever it holds, the maps end up
// valid and what it does not supply keeps its default.
TEST_F(PadMapperTest, DamagedValuesLeaveValidMaps) {
    std::string whole;
    {
        PadMapper_c writer("KQV");
        writer.setValue(0, PadMapper_c::kActiveMap, 1);
        whole = storedText();
    }
    const struct {
        const char* what;
        std::string hex;
        int activeMap;
    } cases[] = {
        {"another tag", "50595953" + whole.substr(8), 1},
        {"cut inside the maps", whole.substr(0, whole.size() / 2 + 3), 1},
        {"cut inside the header", whole.substr(0, 13), -1},
        {"bad hex", std::string(whole.size(), 'Z'), 0},
        {"empty", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(OsLib_c::writeRegistryString(kValue, c.hex.c_str()));
        PadMapper_c reader("KQV");
        reader.loadFromRegistry();
        EXPECT_EQ(reader.activeMap(), c.activeMap);
        EXPECT_EQ(reader.getValue(0, PadMapper_c::kVersion), 200);
        expectValidMaps(reader);
    }
}

// A key changed before any stored value was read survives the load that
// precedes the first write, however far into the 200 parameters it lies.
TEST_F(PadMapperTest, ChangeBeforeTheFirstLoadKeepsTheChangedKey) {
    {
        PadMapper_c writer("KQV");
        writer.setValue(0, PadMapper_c::kActiveMap, 3);
        writer.setValue(0, PadMapper_c::keyParameter(20, 2), 50);
    }
    mapper.setValue(0, PadMapper_c::keyParameter(20, 2), 60);
    EXPECT_TRUE(mapper.isLoaded());
    EXPECT_EQ(mapper.activeMap(), 3);
    EXPECT_EQ(mapper.mapKey(2, 20), 60);
    expectValidMaps(mapper);  // pad 25 had 60: the load's repair moved it
    PadMapper_c reader("KQV");
    reader.loadFromRegistry();
    EXPECT_EQ(reader.mapKey(2, 20), 60);
}

TEST_F(PadMapperTest, PlacementFollowsTheActiveMap) {
    for (int t = 0; t < 48; ++t) {
        mapper.getProgramParameters(0)[PadMapper_c::keyParameter(t, 0)].setValue(82 - t);
    }
    mapper.resetPlacement();
    for (int t = 0; t < 48; ++t) EXPECT_EQ(mapper.getPlacedSound(t), -1);
    // Without an active map every pad stays where it is.
    for (int p = 0; p < 48; ++p) mapper.placeAtMappedPad(p, 35 + p);
    for (int t = 0; t < 48; ++t) EXPECT_EQ(mapper.getPlacedSound(t), t);

    mapper.getProgramParameters(0)[PadMapper_c::kActiveMap].setValue(0);
    mapper.resetPlacement();
    // Pad 45's key is in no map: it would keep its pad, but pad 2 (key 37,
    // the map key of pad 45) took it first, so it takes the first free entry.
    const auto keyOf = [](int p) { return p == 45 ? 100 : 35 + p; };
    for (int p = 0; p < 48; ++p) mapper.placeAtMappedPad(p, keyOf(p));
    EXPECT_EQ(mapper.getPlacedSound(2), -1);
    for (int p = 0; p < 48; ++p) mapper.placePad(p, keyOf(p));
    EXPECT_EQ(mapper.getPlacedSound(0), 47);
    EXPECT_EQ(mapper.getPlacedSound(47), 0);
    EXPECT_EQ(mapper.getPlacedSound(45), 2);
    EXPECT_EQ(mapper.getPlacedSound(2), 45);
    mapper.swapPlacement(47, 0);
    EXPECT_EQ(mapper.getPlacedSound(0), 0);
    EXPECT_EQ(mapper.getPlacedSound(47), 47);
    EXPECT_EQ(mapper.getPlacedSound(48), -1);
}

}  // namespace
