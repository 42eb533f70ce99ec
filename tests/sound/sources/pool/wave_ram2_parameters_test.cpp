// The sample pool's parameter layout and the handling of each changed
// parameter: key windows with single-key zones and "Key Sync", alternation
// ranges, volume, frame positions, loop points and the quiet end point.
#include <gtest/gtest.h>

#include <memory>

#include "framework/base/params/para_set.h"
#include "pool_test_support.h"

namespace {

using namespace pool_layout;
using pool_fixtures::PoolFixture;

class WaveRAM2ParametersTest : public PoolFixture {};

// The pool has 435 sets, and each has the same 610 parameters. The set-wide ones come first, then
// a block per zone through zoneParameter, and Alt Mode comes last at 609. The part id is reported
// the same by the ParaSet and by the pool.
TEST_F(WaveRAM2ParametersTest, LayoutHas435SetsOf610Parameters) {
    const ParaSet_c* set = pool->getParaSet();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->getSlotCount(), 435);
    EXPECT_EQ(set->getParameterCount(), 610);
    EXPECT_EQ(set->getPartId(), 0x544D3034);
    EXPECT_EQ(pool->getPartId(), 0x544D3034);

    struct Case {
        int index;
        const char* name;
        int kind;
        int min, max, value;
    };
    const Case cases[] = {
        {0, "Version", kKindNumber, 200, 9900, 300},
        {3, "Compression", kKindNumber, 100, 2000, 100},
        {4, "BitCrushing", kKindNumber, 10, 240, 240},
        {5, "Key Sync", kKindOnOff, 0, 1, 0},
        {8, "Reserve07", kKindOnOff, 0, 1, 0},
        {zoneParameter(0, kFilename), "Filename", kKindText, 0, 0, 0},
        {zoneParameter(29, kRoot), "Root", kKindNote, 0, 127, 60},
        {zoneParameter(7, kZoneHi), "Zone Hi", kKindNote, 0, 128, 127},
        {zoneParameter(2, kVeloLo), "Velo Lo", kKindNumber, 1, 127, 1},
        {zoneParameter(2, kVolume), "Volume", kKindDecibel, -241, 30, 0},
        {zoneParameter(29, kLoopCounter), "Loop Counter", kKindNumber, 1, 9999, 9999},
        {zoneParameter(1, kCmdLoadFilename), "Cmd Load Filename", kKindText, 0, 0, 0},
        {zoneParameter(1, kLoopModRange), "Loop Mod Range", kKindNumber, 1, 9999999, 10},
        {zoneParameter(29, kDelay), "Delay", kKindNumber, 0, 999, 0},
        {609, "Alt Mode", kKindList, 1, 3, 1},
    };
    for (const Case& c : cases) {
        // The table is checked on set 434, the last valid set, so the layout reaches the end of
        // the slot range.
        const Parameter_c* p = pool->getParameter(434, c.index);
        ASSERT_NE(p, nullptr) << c.name;
        char name[Parameter_c::kNameLength];
        p->getName(name, sizeof name);
        EXPECT_STREQ(name, c.name) << c.index;
        EXPECT_EQ(p->getKind(), c.kind) << c.name;
        EXPECT_EQ(p->getMin(), c.min) << c.name;
        EXPECT_EQ(p->getMax(), c.max) << c.name;
        EXPECT_EQ(p->getValue(), c.value) << c.name;
    }
    // The list has three items, from 1 to 3, and their item text comes back joined with no
    // separator.
    EXPECT_STREQ(pool->getParameter(0, 609)->getItemText(), "CyclingRandom Random+");
    // Zone 29's last parameter sits at 608, so the zone blocks end just before Alt Mode at 609.
    EXPECT_EQ(zoneParameter(29, kDelay), 608);
}

// A Zone Hi of 128 stands for all keys. With single-key zones, the low key follows the high one,
// and for 128 the zone spans 0 to 128. Without them, 128 reads back as 127 while the zone's
// keyHigh mirror keeps 128, and the low key stays 20.
TEST_F(WaveRAM2ParametersTest, ZoneHighOfAllKeys) {
    struct Case {
        bool singleKey;
        int high;
        int lowAfter, highAfter, keyHigh;
    };
    const Case cases[] = {
        {true, 128, 0, 128, 128},    // the zone covers every key
        {false, 128, 20, 127, 128},  // "all" reads back as 127, the mirror keeps 128
        {true, 40, 40, 40, 40},      // a single-key zone follows its key
        {false, 40, 20, 40, 40},
    };
    // Each case writes Zone Lo 20 before Zone Hi, so lowAfter shows whether the high write moved
    // the low key.
    for (const Case& c : cases) {
        pool->setSingleKeyZones(c.singleKey);
        set(3, 4, kZoneLo, 20);
        set(3, 4, kZoneHi, c.high);
        EXPECT_EQ(value(3, 4, kZoneLo), c.lowAfter) << c.singleKey << " " << c.high;
        EXPECT_EQ(value(3, 4, kZoneHi), c.highAfter) << c.singleKey << " " << c.high;
        EXPECT_EQ(zone(3, 4).keyHigh, c.keyHigh) << c.singleKey << " " << c.high;
        EXPECT_EQ(zone(3, 4).keyLow, c.lowAfter) << c.singleKey << " " << c.high;
    }
}

// Counts the change handling each write runs.
class CountingPool : public WaveRAM2_c {
public:
    // Calls from the base class reach this override too, so internal writes are counted. The base
    // handling then runs unchanged.
    void parameterChanged(int set, int index) override {
        ++changes;
        WaveRAM2_c::parameterChanged(set, index);
    }
    int changes = 0;
};

// A fresh set has all 30 zones at the defaults 0 and 127. Keying to 40 therefore writes both keys
// of each zone: 2 × 30 = 60 changes. A second keying finds every zone already on 40 and writes
// nothing.
TEST_F(WaveRAM2ParametersTest, KeyingZonesWritesOnlyZonesNotYetOnTheKey) {
    auto counting = std::make_unique<CountingPool>();
    counting->attachSynth(&engine, nullptr);
    counting->keyZones(3, 40);
    EXPECT_EQ(counting->changes, 60);
    for (int z = 0; z < kZonesPerSet; ++z) {
        EXPECT_EQ(counting->getValue(3, param(z, kZoneLo)), 40) << z;
        EXPECT_EQ(counting->getValue(3, param(z, kZoneHi)), 40) << z;
        EXPECT_EQ(counting->getZone(3, z)->keyLow, 40) << z;
    }
    counting->changes = 0;
    counting->keyZones(3, 40);
    EXPECT_EQ(counting->changes, 0);
    // A zone whose high mirror went astray has its high key written again;
    // its low key, stored and mirrored, is left alone.
    counting->getZone(3, 5)->keyHigh = 90;
    counting->keyZones(3, 40);
    EXPECT_EQ(counting->changes, 1);
    EXPECT_EQ(counting->getZone(3, 5)->keyHigh, 40);
}

// A single-key zone takes its low key from its high one: keying writes each
// zone's high key, whose handling writes the low key once.
TEST_F(WaveRAM2ParametersTest, SingleKeyZonesAreKeyedThroughTheirHighKey) {
    // The count equals the non-single case, 60: only the high key is written directly, and its
    // handling writes the low key.
    auto counting = std::make_unique<CountingPool>();
    counting->attachSynth(&engine, nullptr);
    counting->setSingleKeyZones(true);
    counting->keyZones(3, 40);
    EXPECT_EQ(counting->changes, 2 * kZonesPerSet);
    for (int z = 0; z < kZonesPerSet; ++z) {
        EXPECT_EQ(counting->getValue(3, param(z, kZoneLo)), 40) << z;
        EXPECT_EQ(counting->getValue(3, param(z, kZoneHi)), 40) << z;
        EXPECT_EQ(counting->getZone(3, z)->keyLow, 40) << z;
        EXPECT_EQ(counting->getZone(3, z)->keyHigh, 40) << z;
    }
}

// A set whose zones reset to its key comes back from a reset keyed: keying
// it again writes nothing. Other sets still reset to the shared window.
TEST_F(WaveRAM2ParametersTest, ZonesResetToTheirKeyComeBackKeyed) {
    // resetZonesToKey records 40 as set 3's reset key before both sets are keyed. Resetting slots
    // 3 to 5 brings set 3 back to 40/40, while set 4 returns to the shared window with its high
    // key at 127. So only set 4 needs its 60 writes again.
    auto counting = std::make_unique<CountingPool>();
    counting->attachSynth(&engine, nullptr);
    counting->resetZonesToKey(3, 40);
    counting->keyZones(3, 40);
    counting->keyZones(4, 40);
    ParaSet_c* set = counting->getParaSet();
    ASSERT_NE(set, nullptr);
    set->resetSlots(3, 5);
    for (int z = 0; z < kZonesPerSet; ++z) {
        EXPECT_EQ(counting->getValue(3, param(z, kZoneLo)), 40) << z;
        EXPECT_EQ(counting->getValue(3, param(z, kZoneHi)), 40) << z;
        EXPECT_EQ(counting->getValue(4, param(z, kZoneHi)), 127) << z;
    }
    counting->changes = 0;
    counting->keyZones(3, 40);
    EXPECT_EQ(counting->changes, 0);
    counting->keyZones(4, 40);
    EXPECT_EQ(counting->changes, 2 * kZonesPerSet);
}

TEST_F(WaveRAM2ParametersTest, KeySyncSpreadsZoneLowToEveryZone) {
    // Key Sync is a set-wide parameter, so it is written by its set index rather than through a
    // zone.
    pool->setValue(6, kKeySync, 1);
    set(6, 5, kZoneLo, 33);
    for (int z = 0; z < kZonesPerSet; ++z) {
        EXPECT_EQ(value(6, z, kZoneLo), 33) << z;
        EXPECT_EQ(zone(6, z).keyLow, 33) << z;
    }
    EXPECT_EQ(value(7, 0, kZoneLo), 0);  // other sets keep theirs
    set(6, 9, kZoneHi, 90);
    for (int z = 0; z < kZonesPerSet; ++z) EXPECT_EQ(zone(6, z).keyHigh, 90) << z;
}

// Zone 0 has no zone before it to alternate with, so its Alterne is forced back to 0.
TEST_F(WaveRAM2ParametersTest, AlterneOnTheFirstZoneSwitchesOff) {
    set(1, 0, kAlterne, 1);
    EXPECT_EQ(value(1, 0, kAlterne), 0);
}

// Marking zone 3 as alternating copies zone 2's key window and velocity into it. A later change to
// zone 2 then travels along the chain of alternating zones, 3 and then 4, and stops at zone 5,
// which keeps the default 127.
TEST_F(WaveRAM2ParametersTest, AlternatingZonesTakeTheWindowOfTheZoneBefore) {
    set(2, 2, kZoneLo, 36);
    set(2, 2, kZoneHi, 38);
    set(2, 2, kVeloLo, 10);
    set(2, 3, kAlterne, 1);
    EXPECT_EQ(value(2, 3, kZoneLo), 36);
    EXPECT_EQ(value(2, 3, kZoneHi), 38);
    EXPECT_EQ(value(2, 3, kVeloLo), 10);
    set(2, 4, kAlterne, 1);
    set(2, 2, kVeloHi, 90);
    EXPECT_EQ(value(2, 3, kVeloHi), 90);
    EXPECT_EQ(value(2, 4, kVeloHi), 90);
    EXPECT_EQ(zone(2, 4).velocityHigh, 90);
    EXPECT_EQ(value(2, 5, kVeloHi), 127);  // not alternating: left alone
}

TEST_F(WaveRAM2ParametersTest, ForwardCopyStopsBeforeTheLastZone) {
    // The flags are written straight into the ParaSet, so no copying runs while they are set.
    for (int z = 1; z < kZonesPerSet; ++z) pool->getParaSet()->setValue(0, param(z, kAlterne), 1);
    set(0, 0, kVeloLo, 50);
    // Zone 0's value reaches zone 28 through the alternating chain, but zone 29 keeps the default
    // 1.
    EXPECT_EQ(value(0, 28, kVeloLo), 50);
    EXPECT_EQ(value(0, 29, kVeloLo), 1);
}

TEST_F(WaveRAM2ParametersTest, VolumeGainIsLimited) {
    set(0, 1, kVolume, 30);  // +6 dB
    // The zone's gain mirrors the parameter's own getGain. The minimum, -241, gives exactly 0.
    EXPECT_FLOAT_EQ(zone(0, 1).gain, pool->getParameter(0, param(1, kVolume))->getGain());
    EXPECT_NEAR(zone(0, 1).gain, 2.0f, 1e-3f);
    set(0, 1, kVolume, -241);  // minus infinity
    EXPECT_EQ(zone(0, 1).gain, 0.0f);
}

// Handling the whole set, index -1, with auto-load off unloads every zone of set 5 rather than
// reloading it.
TEST_F(WaveRAM2ParametersTest, AllParametersWithoutAutoLoadLeaveEveryZoneEmpty) {
    load(5, 0, "a.wav", pool_fixtures::steadyWav(100, 1000));
    load(5, 1, "b.wav", pool_fixtures::steadyWav(100, 2000));
    ASSERT_EQ(pool->countLoadedZones(5, false), 2);
    pool->setAutoLoad(false);
    pool->parameterChanged(5, -1);
    EXPECT_EQ(pool->countLoadedZones(5, false), 0);
    EXPECT_FALSE(pool->hasSamples(5));
}

// A zone whose data rise through zero at frames 10 and 30 (and fall at 20).
class WaveRAM2PositionsTest : public PoolFixture {
protected:
    // Sample i is -100 when i / 10 is even and +100 when it is odd. For example, i = 15 gives 15 /
    // 10 = 1, so +100. That makes frames 0–9 and 20–29 negative, and 10–19 and 30–39 positive.
    void SetUp() override {
        std::vector<int16_t> samples(40);
        for (int i = 0; i < 40; ++i)
            samples[i] = static_cast<int16_t>((i / 10) % 2 == 0 ? -100 : 100);
        load(0, 0, "wave.wav", pool_fixtures::wavOf(samples));
        ASSERT_EQ(zone(0, 0).getLength(), 40);
    }
};

// The cases run in order on the same zone, each writing the suppress flag first. 1000 is clamped
// to 39, the last of 40 frames. With snapping on, 13 moves to 10, which is 3 frames away, rather
// than to 20, which is 7 away.
TEST_F(WaveRAM2PositionsTest, StartFrameIsLimitedAndSnapped) {
    struct Case {
        int suppress;
        int start;
        int expected;
    };
    const Case cases[] = {
        {1, 1000, 39},  // beyond the data: the last frame
        {1, 13, 13},
        {0, 13, 10},  // moved to the nearest zero crossing
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        set(0, 0, kSuppressAutoXCross, c.suppress);
        set(0, 0, kStartFrame, c.start);
        EXPECT_EQ(value(0, 0, kStartFrame), c.expected) << c.start;
        EXPECT_EQ(zone(0, 0).getStartFrame(), c.expected) << c.start;
    }
}

// A long steady sample has no zero crossing: positions set far from its
// start keep their value instead of jumping to frame 0.
TEST_F(WaveRAM2ParametersTest, PositionsFarFromAnySnapPointStayWhereTheyWereSet) {
    // A constant sample never changes sign, so there is no crossing to snap to.
    load(0, 0, "steady.wav", pool_fixtures::steadyWav(200000, 1000));
    // Loop end is written before loop start. A loop start above the current loop end is moved down
    // to it, as LoopStartAboveItsEndMovesDownToIt shows.
    const int positions[][2] = {{kStartFrame, 100000},
                                {kEndFrame, 150000},
                                {kLoopEndFrame, 140000},
                                {kLoopStartFrame, 120000}};
    for (const auto& [k, frame] : positions) {
        set(0, 0, k, frame);
        EXPECT_EQ(value(0, 0, k), frame) << k;
    }
    EXPECT_EQ(zone(0, 0).getStartFrame(), 100000);
    EXPECT_EQ(zone(0, 0).getEndFrame(), 150000);
    EXPECT_EQ(zone(0, 0).loopStart, 120000);
    EXPECT_EQ(zone(0, 0).loopEnd, 140000);
}

// Loop start 30 is above loop end 20, so it is lowered to 20, leaving a loop of zero length.
TEST_F(WaveRAM2PositionsTest, LoopStartAboveItsEndMovesDownToIt) {
    set(0, 0, kSuppressAutoXCross, 1);
    set(0, 0, kLoopEndFrame, 20);
    set(0, 0, kLoopStartFrame, 30);
    EXPECT_EQ(value(0, 0, kLoopStartFrame), 20);
    EXPECT_EQ(zone(0, 0).loopStart, 20);
    EXPECT_EQ(zone(0, 0).loopEnd, 20);
}

// Loop start 5 lies before the start frame 15, so it is raised to 15, and the loop end stays at
// 35.
TEST_F(WaveRAM2PositionsTest, LoopStartStaysAtOrAfterTheStartFrame) {
    set(0, 0, kSuppressAutoXCross, 1);
    set(0, 0, kStartFrame, 15);
    set(0, 0, kLoopEndFrame, 35);
    set(0, 0, kLoopStartFrame, 5);
    EXPECT_EQ(value(0, 0, kLoopStartFrame), 15);
    EXPECT_EQ(zone(0, 0).loopEnd, 35);
}

// Unlimiting the ranges raises the end frame's maximum to kUnlimitedFrames, so 5000000 is
// accepted. Reloading set 0 narrows the maximum back to 39, the last of 40 frames, and clamps the
// value to it.
TEST_F(WaveRAM2PositionsTest, UnlimitAndReloadNarrowTheFramePositions) {
    pool->unlimitFrameRanges(0);
    pool->getParaSet()->setValue(0, param(0, kEndFrame), 5000000);
    EXPECT_EQ(value(0, 0, kEndFrame), 5000000);
    EXPECT_EQ(pool->getParameter(0, param(0, kEndFrame))->getMax(), WaveRAM2_c::kUnlimitedFrames);
    pool->reloadSets(0, 0);
    EXPECT_EQ(pool->getParameter(0, param(0, kEndFrame))->getMax(), 39);
    EXPECT_EQ(value(0, 0, kEndFrame), 39);
}

TEST_F(WaveRAM2PositionsTest, SampleRateChangeKeepsPositionsWithinTheData) {
    // The maximum is raised first so that 4000 can be stored at all.
    pool->getParaSet()->setMaximum(0, param(0, kLoopModRange), 5000);
    pool->getParaSet()->setValue(0, param(0, kLoopModRange), 4000);
    // A new sample rate narrows the range to the 40-frame data. The value 4000 then drops to 39,
    // both in the parameter and in the zone's mirror.
    pool->setSampleRate(48000.0f);
    EXPECT_EQ(pool->getParameter(0, param(0, kLoopModRange))->getMax(), 39);
    EXPECT_EQ(zone(0, 0).loopModRange, 39);
}

TEST_F(WaveRAM2PositionsTest, EndFrameSnapsToTheQuietestCrossingBefore) {
    // 35 is written straight into the ParaSet, so only snapEndFrame moves it.
    pool->getParaSet()->setValue(0, param(0, kEndFrame), 35);
    pool->snapEndFrame(0, 0);
    EXPECT_EQ(value(0, 0, kEndFrame), 30);  // the last sign change at or before 35
}

// Set -1, set 435, and zone 30 lie outside the 435 × 30 grid. They give null, 0, or an empty name.
// A whole-set change for set 435 must return without doing anything.
TEST_F(WaveRAM2ParametersTest, QueriesOutsideTheRangesGiveNothing) {
    EXPECT_EQ(pool->getZone(-1, 0), nullptr);
    EXPECT_EQ(pool->getZone(435, 0), nullptr);
    EXPECT_EQ(pool->getZone(0, 30), nullptr);
    EXPECT_NE(pool->getZone(434, 29), nullptr);
    EXPECT_EQ(pool->countLoadedZones(435, false), 0);
    EXPECT_EQ(pool->maxSampleRate(-1), 0);
    EXPECT_EQ(pool->getZoneFileName(0, 30), "");
    pool->parameterChanged(435, -1);  // nothing happens
}

// The first file has 22050 frames at 44100 Hz, which gives 22050 / 44100 = 0.5 s. The second is
// stereo at 22050 Hz. The set's maxima take the largest value over its loaded zones: 2 channels
// from the second file, 44100 Hz from the first. An empty set gives a duration of 0.
TEST_F(WaveRAM2ParametersTest, PerSetMaximaComeFromZonesWithFrames) {
    load(9, 0, "short.wav", pool_fixtures::steadyWav(22050, 100, 44100));
    EXPECT_DOUBLE_EQ(pool->maxDuration(9), 0.5);
    load(9, 1, "stereo.wav", pool_fixtures::wavOf(std::vector<int16_t>(20, 7), 2, 22050));
    EXPECT_EQ(pool->maxChannels(9), 2);
    EXPECT_EQ(pool->maxSampleRate(9), 44100);
    EXPECT_EQ(pool->maxBitDepth(9), 16);
    EXPECT_EQ(pool->countLoadedZones(9, true), 2);
    EXPECT_EQ(pool->maxDuration(8), 0.0);
}

TEST_F(WaveRAM2ParametersTest, ZoneFileNameIsACopyOfItsOwn) {
    setText(0, 0, kFilename, "/nowhere/first.wav");
    setText(0, 1, kFilename, "/nowhere/second.wav");
    // Both names are taken before either is compared, so reading the second cannot change the
    // first.
    const std::string first = pool->getZoneFileName(0, 0);
    const std::string second = pool->getZoneFileName(0, 1);
    EXPECT_EQ(first, "/nowhere/first.wav");
    EXPECT_EQ(second, "/nowhere/second.wav");
}

}  // namespace
