// Sound defaults: the pads' keys, humanising by sound kind, the kit's and the
// loops' MIDI channels from the settings store.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;

class SoundDefaultsTest : public OpenedInstrument {
protected:
    // Reads parameter p of sound n from the instrument's part settings.
    int partSetting(int n, int p) { return instrument->partSettings().getValue(n, p); }
};

// Pads count their keys up from 35: sound 0 gets 35, and sound 47 gets 35+47=82. Each checked
// zone's fields 11 and 12 carry the same key.
TEST_F(SoundDefaultsTest, PadsGetTheirKeys) {
    open();
    const struct {
        int sound;
        int key;
    } pads[] = {{0, 35}, {47, 82}};
    for (const auto& pad : pads) {
        EXPECT_EQ(partSetting(pad.sound, SynGloIns_c::kTrigger), pad.key);
        for (int z : {0, 29}) {
            // The zone's fields repeat every 20 parameters, so 11+20*z and 12+20*z are the same
            // two fields in zone z. Zones 0 and 29 are checked.
            EXPECT_EQ(instrument->samplePool().getValue(pad.sound, 11 + 20 * z), pad.key);
            EXPECT_EQ(instrument->samplePool().getValue(pad.sound, 12 + 20 * z), pad.key);
        }
    }
    // The scratch sounds keep their key, and their zones answer to it alone;
    // slice s of a loop plays on 36 + s.
    for (int n : {48, 50}) {
        EXPECT_EQ(instrument->samplePool().getValue(n, 11), partSetting(n, SynGloIns_c::kTrigger));
        EXPECT_EQ(instrument->samplePool().getValue(n, 12 + 20 * 29),
                  partSetting(n, SynGloIns_c::kTrigger));
    }
    // Loop sounds play on 36 plus the slice number. Sound 51 is the first slice and gets 36; sound
    // 434 is slice 63 of the last loop and gets 36+63=99.
    EXPECT_EQ(partSetting(51, SynGloIns_c::kTrigger), 36);
    EXPECT_EQ(partSetting(434, SynGloIns_c::kTrigger), 99);
    // Each checked sound's program number equals its own index.
    for (int n : {0, 48, 51}) EXPECT_EQ(partSetting(n, SynGloIns_c::kProgram), n);
    // Humanising is on for sound 50 and off for the loop slice 51.
    EXPECT_TRUE(instrument->soundSettings().isOn(50, VintrelGloIns_c::kHumanOn));
    EXPECT_FALSE(instrument->soundSettings().isOn(51, VintrelGloIns_c::kHumanOn));
}

TEST_F(SoundDefaultsTest, LoopChannelsCountOnFromAStoredOne) {
    // The value is stored before open, since the channels are taken from the store while opening.
    ASSERT_TRUE(OsLib_c::writeRegistryInt("KQVMidiLoop2", 3));
    open();
    // Loops 0 and 1 keep their defaults of 10 and 11. Loop 2 takes the stored 3, and loops 3..5
    // count on from it to 4, 5 and 6.
    const int expected[6] = {10, 11, 3, 4, 5, 6};
    for (int k = 0; k < 6; ++k) {
        const int first = Vintrel_c::firstSoundOfLoop(k);
        EXPECT_EQ(partSetting(first, SynGloIns_c::kChannel), expected[k]) << k;
        // first+63 is the loop's last slice, which must share the first slice's channel.
        EXPECT_EQ(partSetting(first + 63, SynGloIns_c::kChannel), expected[k]) << k;
    }
    EXPECT_EQ(partSetting(0, SynGloIns_c::kChannel), 0);
    int32_t stored = -1;
    // Defaults used while opening are not written back to the store.
    EXPECT_FALSE(OsLib_c::readRegistryInt("KQVMidiLoop0", &stored)) << "defaults are not stored";
}

TEST_F(SoundDefaultsTest, AHostScanWritesNoSettingsFile) {
    {
        // Opening and closing an instrument with no changes, as a host scan does, must leave no
        // user settings file.
        const auto scanned = std::make_unique<graph_test::TestVintrel>(8, 8);
        scanned->open();
        scanned->close();
    }
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile()));
}

TEST_F(SoundDefaultsTest, AChannelIsWrittenOnlyWhenItChanged) {
    open();
    // Applying an unchanged channel writes nothing. After loop 4 is set to 16, only KQVMidiLoop4
    // is written and KQVMidiLoop3 stays absent.
    instrument->applyMidiChannel(4);
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile())) << "unchanged";
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kMidiChannelLoop + 4, 16);
    instrument->applyMidiChannel(4);
    int32_t stored = -1;
    ASSERT_TRUE(OsLib_c::readRegistryInt("KQVMidiLoop4", &stored));
    EXPECT_EQ(stored, 16);
    EXPECT_FALSE(OsLib_c::readRegistryInt("KQVMidiLoop3", &stored));
    // The file is removed so that a second apply of the same value would recreate it; it must not.
    std::filesystem::remove(sandbox.userFile());
    instrument->applyMidiChannel(4);
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile())) << "written once";
}

TEST_F(SoundDefaultsTest, NothingIsWrittenAfterAReadThatFailed) {
    // A damaged machine layer stays where it is: every read of it fails, and
    // a value written to the user layer would hide what it holds for good.
    vintrel::testing::writeFileText(sandbox.machineFile(), std::string("\x01\x02 not settings\n"));
    open();
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kMidiChannelKit, 5);
    // The kit channel has just been changed and is applied with -1; no user file may appear after
    // the failed read.
    instrument->applyMidiChannel(-1);
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile()));
}

TEST_F(SoundDefaultsTest, ABankLoadWritesNothing) {
    open();
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kMidiChannelKit, 5);
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    // The user file is removed after the chunk is taken, so any file found afterwards could only
    // come from setChunk.
    std::filesystem::remove(sandbox.userFile());
    ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(bank.data()), size, false), 0);
    EXPECT_FALSE(std::filesystem::exists(sandbox.userFile()));
}

TEST_F(SoundDefaultsTest, SendLevelsStartAtTheirMinimum) {
    open();
    // Stages 1 and 2 of sound 7 are the ones checked. Each level's current value and its default
    // must both equal its minimum.
    for (int stage = 1; stage < 3; ++stage) {
        const Parameter_c* level =
            instrument->soundInstrument(7)->levelStage(stage).getParameter(7, GloVolPan_c::kLevel);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->getValue(), level->getMin());
        EXPECT_EQ(level->getDefault(), level->getMin());
    }
}

}  // namespace
