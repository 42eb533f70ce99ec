// The instrument's sound management: the program hooks, the sound
// information, the kit level scale, velocity layers and the user pad maps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/cmd_record.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/settings/syn_glo.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

using graph_test::OpenedInstrument;
using P = VintrelGloIns_c;

class SoundManagementTest : public OpenedInstrument {
protected:
    // Copies the bytes the instrument points to into a vector the test owns. A length of 0 or less
    // gives an empty vector.
    std::vector<uint8_t> programOf(int n) {
        const uint8_t* data = nullptr;
        const int length = instrument->getPartProgramData(n, &data);
        return length > 0 ? std::vector<uint8_t>(data, data + length) : std::vector<uint8_t>{};
    }
    std::string nameOf(int n) {
        std::string name;
        sounds().getTextString(n, P::kProgramName, name);
        return name;
    }
    // Pops every queued record, releasing each one's owned data. It reports whether any record had
    // code 'P', so a second call sees only records queued after the first.
    bool loadErrorQueued() {
        bool found = false;
        CmdRecord record;
        while (instrument->idleQueue().pop(&record)) {
            found = found || record.code == 'P';
            record.releaseOwned();
        }
        return found;
    }
    // Reads the zone's low and high velocity from part 0 of the sample pool.
    std::pair<int, int> velocityRange(int zone) {
        using namespace pool_layout;
        WaveRAM2_c& pool = instrument->samplePool();
        return {pool.getValue(0, zoneParameter(zone, kVeloLo)),
                pool.getValue(0, zoneParameter(zone, kVeloHi))};
    }
    int trigger(int n) { return instrument->partSetting(n, SynGloIns_c::kTrigger); }

    vintrel::testing::TempFolder files;
};

TEST_F(SoundManagementTest, ScratchSoundsAreNeverStored) {
    open();
    // Sounds 48 to 50 never count as used, even with a generator type set. Sound 47 counts once it
    // has one, and sound 46, left without one, does not.
    for (int n : {48, 49, 50}) {
        sounds().setValue(n, P::kGeneratorType, 1);
        EXPECT_FALSE(instrument->isProgramUsed(n)) << n;
    }
    sounds().setValue(47, P::kGeneratorType, 1);
    EXPECT_TRUE(instrument->isProgramUsed(47));
    EXPECT_FALSE(instrument->isProgramUsed(46));
}

TEST_F(SoundManagementTest, SlicesPastSlicesOrOfALoopWithoutSampleAreUnused) {
    open();
    // Loop 1 has no sample, so even its first slice is unused.
    EXPECT_FALSE(instrument->isProgramUsed(Vintrel_c::firstSoundOfLoop(1)));
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", 2));
    WaveSlicer_c& slicer = instrument->loopSlicer(2);
    slicer.setSliceCount(4);
    const int first = Vintrel_c::firstSoundOfLoop(2);
    // Loop 2 has 4 slices, so slice 3 is used and slice 4 is past the count. Loop 3 has no sample.
    EXPECT_TRUE(instrument->isProgramUsed(first + 3));
    EXPECT_FALSE(instrument->isProgramUsed(first + 4));
    EXPECT_FALSE(instrument->isProgramUsed(Vintrel_c::firstSoundOfLoop(3)));
}

TEST_F(SoundManagementTest, AStoredProgramWithAnOldFilterBlockLoadsWithoutAMessage) {
    open();
    sounds().setValue(3, P::kGeneratorType, 2);
    std::vector<uint8_t> program = programOf(3);
    ASSERT_FALSE(program.empty());
    // Four int32 values, 16 bytes, are put in front of the stored program.
    const int32_t oldBlock[] = {chunkTag("VFS0"), 16, 0, 7};
    std::vector<uint8_t> data(sizeof(oldBlock));
    std::memcpy(data.data(), oldBlock, sizeof(oldBlock));
    data.insert(data.end(), program.begin(), program.end());
    // Drains whatever earlier steps queued, so the check below sees only what this load queues.
    loadErrorQueued();
    // The load must consume every byte, queue no 'P' record and keep generator type 2.
    EXPECT_EQ(instrument->setPartProgramData(3, data.data(), static_cast<int>(data.size())),
              static_cast<int>(data.size()));
    EXPECT_FALSE(loadErrorQueued());
    EXPECT_EQ(sounds().getValue(3, P::kGeneratorType), 2);
}

// The host's buffer holds 24 bytes.
TEST_F(SoundManagementTest, ALongNameComesBackCutToTheHostsBuffer) {
    open();
    // The name is 30 characters long. It comes back as 23 characters plus the terminator, 24
    // bytes, and text[24] still holding 'X' shows nothing was written past them.
    sounds().setText(7, P::kProgramName, "abcdefghijklmnopqrstuvwxyz0123");
    char text[64];
    std::memset(text, 'X', sizeof(text));
    ASSERT_TRUE(instrument->getProgramNameIndexed(0, 7, text));
    EXPECT_STREQ(text, "abcdefghijklmnopqrstuvw");
    EXPECT_EQ(text[24], 'X');
    // An index of kSoundCount, an index of -1 and a null buffer each give false.
    EXPECT_FALSE(instrument->getProgramNameIndexed(0, Vintrel_c::kSoundCount, text));
    EXPECT_FALSE(instrument->getProgramNameIndexed(0, -1, text));
    EXPECT_FALSE(instrument->getProgramNameIndexed(0, 7, nullptr));
}

TEST_F(SoundManagementTest, ASliceTakesItsKeyWhenItsProgramLoads) {
    open();
    const int slice = Vintrel_c::firstSoundOfLoop(2) + 5;
    instrument->partSettings().setValue(slice, SynGloIns_c::kTrigger, 90);
    // Clearing the program of slice 5 of loop 2 replaces the trigger of 90 with 41.
    instrument->clearPartProgram(slice);
    EXPECT_EQ(trigger(slice), 41);
    // The channel is taken modulo 16 so that it fits a MIDI channel.
    const NoteC_c note(41, 100, instrument->partSetting(slice, SynGloIns_c::kChannel) % 16);
    EXPECT_TRUE(instrument->partAcceptsNote(slice, note));
}

TEST_F(SoundManagementTest, TheEditorPagesAndControllerCommandsOfferOnlyWhatExists) {
    open();
    EXPECT_EQ(instrument->synthSettings().getParameter(0, SynGlo_c::kEditPage)->getMax(), 9);
    EXPECT_EQ(instrument->controllerAssignments().getParameter(0, ECS2_c::kMode)->getMax(), 5);
}

TEST_F(SoundManagementTest, EachGeneratorKindGivesItsType) {
    open();
    // Indexed by kind, so index 0 is unused. Kinds 1 and 12 expect -1: their sound type must stay
    // at the 0 written first, and their sample fields are not checked. Kind 5, for example, gives
    // type 8.
    const int expected[] = {-1, 1, 1, 2, 2, 8, 4, 3, 6, 6, 5, 14, -1};
    for (int kind = 1; kind <= 12; ++kind) {
        // The type is reset for each kind, so a value left from the previous kind cannot pass the
        // check.
        sounds().setValue(9, P::kSoundType, 0);
        sounds().setValue(9, P::kGeneratorType, kind);
        instrument->updateSoundInfo(9);
        EXPECT_EQ(sounds().getValue(9, P::kSoundType), std::max(expected[kind], 0)) << kind;
        if (expected[kind] < 0) continue;
        EXPECT_EQ(sounds().getValue(9, P::kBitDepth), 32);
        EXPECT_EQ(sounds().getValue(9, P::kSoundLength), 500);
        EXPECT_EQ(sounds().getValue(9, P::kSampleRate), 44100);
    }
}

TEST_F(SoundManagementTest, KitLevelScaleIsMasterGainTimesKitGain) {
    open();
    VintrelGlo_c& settings = instrument->instrumentSettings();
    settings.setNormalized(0, VintrelGlo_c::kKitVolume, 0.6f);
    settings.setNormalized(0, VintrelGlo_c::kLoopVolume + 3, 0.3f);
    instrument->synthSettings().setNormalized(0, SynGlo_c::kMasterVol, 0.8f);
    // Table entry 4400 is invoked after the three volumes change, and the level scales are checked
    // after it.
    instrument->parameterTable()[4400].invoke(4400);
    const float master =
        instrument->synthSettings().getParameter(0, SynGlo_c::kMasterVol)->getGain();
    const float kit = settings.getParameter(0, VintrelGlo_c::kKitVolume)->getGain();
    const float loop = settings.getParameter(0, VintrelGlo_c::kLoopVolume + 3)->getGain();
    // If the product were 1, an unscaled level stage would also pass.
    ASSERT_NE(master * kit, 1.0f);
    // Pads 50 and 0 get master times kit gain, while slice 63 of loop 3 gets master times loop 3's
    // gain.
    EXPECT_FLOAT_EQ(instrument->soundInstrument(50)->levelStage(0).getLevelScale(), master * kit);
    EXPECT_FLOAT_EQ(instrument->soundInstrument(0)->levelStage(0).getLevelScale(), master * kit);
    const int slice = Vintrel_c::firstSoundOfLoop(3) + 63;
    EXPECT_FLOAT_EQ(instrument->soundInstrument(slice)->levelStage(0).getLevelScale(),
                    master * loop);
}

// One spread: its curve, its zone count and the expected low/high velocity of each zone.
struct VelocityCase {
    float curve;
    int zones;
    std::vector<std::pair<int, int>> ranges;
};

TEST_F(SoundManagementTest, VelocityLayersFollowTheirCurve) {
    open();
    // Curve 1 splits 1..127 into near-equal quarters, and curve 2 widens the low zones. Curve -1
    // reverses the order, so zone 0 gets the top range. A single zone spans 1..127.
    const VelocityCase cases[] = {
        {1.0f, 4, {{1, 33}, {34, 64}, {65, 96}, {97, 127}}},
        {2.0f, 4, {{1, 64}, {65, 91}, {92, 111}, {112, 127}}},
        {-1.0f, 4, {{95, 127}, {64, 94}, {32, 63}, {1, 31}}},
        {1.0f, 1, {{1, 127}}},
    };
    // All cases run on one instrument, so each spread overwrites the last.
    for (const VelocityCase& c : cases) {
        instrument->spreadVelocityLayers(c.zones, c.curve);
        for (int z = 0; z < c.zones; ++z) {
            EXPECT_EQ(velocityRange(z), c.ranges[z]) << "curve " << c.curve << " zone " << z;
        }
    }
}

TEST_F(SoundManagementTest, AutoVelocitySettingSpreadsTheLoadedZones) {
    open();
    for (int z = 0; z < 2; ++z) {
        const std::string path = files / ("z" + std::to_string(z) + ".wav");
        vintrel::testing::writeFileText(path, pool_fixtures::wavOf({100, -100, 200, -200}));
        // Only zones 0 and 1 of pad 0 get a sample.
        ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(0, z, path.c_str()));
    }
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kAutoVelocitySetting, 4);
    // With the setting at 4, invoking entry 5095 splits the two loaded zones: zone 0 gets 64..127
    // and zone 1 gets 1..63.
    ASSERT_TRUE(instrument->parameterTable()[5095].invoke(5095));
    EXPECT_EQ(velocityRange(0), std::make_pair(64, 127));
    EXPECT_EQ(velocityRange(1), std::make_pair(1, 63));
}

class PadMapTest : public SoundManagementTest {
protected:
    // Every pad synthesised, so it has a program to move, and named after itself.
    void nameThePads() {
        // Generator type 1 gives each pad a program to move, and the name shows where it went.
        for (int p = 0; p < Vintrel_c::kPadCount; ++p) {
            sounds().setValue(p, P::kGeneratorType, 1);
            sounds().setText(p, P::kProgramName, ("pad" + std::to_string(p)).c_str());
        }
    }
    // Writes the key that map `map` gives to pad `pad`.
    void setMapKey(int map, int pad, int key) {
        instrument->padMapper().setValue(0, PadMapper_c::keyParameter(pad, map), key);
    }
};

TEST_F(PadMapTest, TheSoundOfAMappedKeyLandsOnItsPad) {
    open();
    nameThePads();
    setMapKey(1, 0, 40);
    setMapKey(1, 5, 35);
    instrument->padMapper().setValue(0, PadMapper_c::kActiveMap, 1);
    // With map 1 active, pads 0 and 5 swap programs and take triggers 40 and 35. Pads 1 and 47
    // keep their sounds.
    instrument->applyPadMap();
    EXPECT_EQ(nameOf(0), "pad5");
    EXPECT_EQ(nameOf(5), "pad0");
    EXPECT_EQ(trigger(0), 40);
    EXPECT_EQ(trigger(5), 35);
    EXPECT_EQ(nameOf(1), "pad1");
    EXPECT_EQ(nameOf(47), "pad47");
}

TEST_F(PadMapTest, AnUnmappedSoundWhosePadIsTakenMovesToTheLowestFreePad) {
    open();
    nameThePads();
    // Map 1 gives pad 1's key 36 to pad 5, whose sound answers to no map key.
    setMapKey(1, 5, 36);
    setMapKey(1, 1, 40);
    // After the map is applied, pad 5's sound, with its trigger 90, ends on pad 1. Pad 5 takes pad
    // 1's sound with key 36, and pad 0 keeps its own.
    instrument->partSettings().setValue(5, SynGloIns_c::kTrigger, 90);
    instrument->padMapper().setValue(0, PadMapper_c::kActiveMap, 1);
    instrument->applyPadMap();
    EXPECT_EQ(nameOf(5), "pad1");
    EXPECT_EQ(trigger(5), 36);
    EXPECT_EQ(nameOf(1), "pad5");
    EXPECT_EQ(trigger(1), 90);
    EXPECT_EQ(nameOf(0), "pad0");
}

TEST_F(PadMapTest, NoActiveMapMovesNothing) {
    open();
    nameThePads();
    setMapKey(0, 0, 40);
    setMapKey(0, 5, 35);
    // The keys were written to map 0 and no active map was set, so every pad keeps its sound.
    instrument->applyPadMap();
    EXPECT_EQ(nameOf(0), "pad0");
    EXPECT_EQ(nameOf(5), "pad5");
}

}  // namespace
