// Sound defaults: the pads' keys, humanising by sound kind, the kit's and the
// loops' MIDI channels from the settings store.
#include <gtest/gtest.h>

#include "framework/base/system/os_lib.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;

class SoundDefaultsTest : public OpenedInstrument {
protected:
    int partSetting(int n, int p) { return instrument->partSettings().getValue(n, p); }
};

TEST_F(SoundDefaultsTest, PadsGetTheirKeys) {
    open();
    const struct {
        int sound;
        int key;
    } pads[] = {{0, 35}, {47, 82}};
    for (const auto& pad : pads) {
        EXPECT_EQ(partSetting(pad.sound, SynGloIns_c::kTrigger), pad.key);
        for (int z : {0, 29}) {
            EXPECT_EQ(instrument->samplePool().getValue(pad.sound, 11 + 20 * z), pad.key);
            EXPECT_EQ(instrument->samplePool().getValue(pad.sound, 12 + 20 * z), pad.key);
        }
    }
    const int untouchedTrigger = partSetting(434, SynGloIns_c::kTrigger);
    for (int n : {48, 50, 51, 434}) {
        EXPECT_EQ(partSetting(n, SynGloIns_c::kTrigger), untouchedTrigger);
        EXPECT_EQ(instrument->samplePool().getValue(n, 11), 0);
    }
    for (int n : {0, 48, 51}) EXPECT_EQ(partSetting(n, SynGloIns_c::kProgram), n);
    EXPECT_TRUE(instrument->soundSettings().isOn(50, VintrelGloIns_c::kHumanOn));
    EXPECT_FALSE(instrument->soundSettings().isOn(51, VintrelGloIns_c::kHumanOn));
}

TEST_F(SoundDefaultsTest, LoopChannelsCountOnFromAStoredOne) {
    ASSERT_TRUE(OsLib_c::writeRegistryInt("KQVMidiLoop2", 3));
    open();
    const int expected[6] = {10, 11, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k) {
        const int first = Vintrel_c::firstSoundOfLoop(k);
        EXPECT_EQ(partSetting(first, SynGloIns_c::kChannel), expected[k]) << k;
        EXPECT_EQ(partSetting(first + 63, SynGloIns_c::kChannel), expected[k]) << k;
    }
    EXPECT_EQ(partSetting(0, SynGloIns_c::kChannel), 0);
    int32_t stored = -1;
    EXPECT_TRUE(OsLib_c::readRegistryInt("KQVMidiLoop0", &stored));
    EXPECT_EQ(stored, 10);
}

TEST_F(SoundDefaultsTest, SendLevelsStartAtTheirMinimum) {
    open();
    for (int stage = 1; stage < 3; ++stage) {
        const Parameter_c* level =
            instrument->soundInstrument(7)->levelStage(stage).getParameter(7, GloVolPan_c::kLevel);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getValue(), level->getMin());
        EXPECT_EQ(level->getDefault(), level->getMin());
    }
}

}  // namespace
