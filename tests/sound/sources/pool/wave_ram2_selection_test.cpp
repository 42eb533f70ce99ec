// Choosing the zones that play a note: windows, the capacity, alternation
// groups by "Alt Mode", the velocity cross-fade and the per-note values.
#include <gtest/gtest.h>

#include <vector>

#include "pool_test_support.h"

namespace {

using namespace pool_layout;
using pool_fixtures::PoolFixture;
using pool_fixtures::steadyWav;

// Builds zones in set 0 and reads a selection back as zone numbers, so each test can state the
// expected choice as a plain list in zone order.
class WaveRAM2SelectionTest : public PoolFixture {
protected:
    // Zone z of set 0 holds its own file and covers keys lo..hi, velocities vlo..vhi.
    void zoneFor(int z, int lo, int hi, int vlo = 1, int vhi = 127) {
        // Each zone gets its own 16-frame file at level 100 + z, so no two zones share data, and
        // its key and velocity windows are written as inclusive bounds.
        load(0, z, "z" + std::to_string(z) + ".wav", steadyWav(16, static_cast<int16_t>(100 + z)));
        set(0, z, kZoneLo, lo);
        set(0, z, kZoneHi, hi);
        set(0, z, kVeloLo, vlo);
        set(0, z, kVeloHi, vhi);
    }
    // The zone numbers chosen for a note.
    std::vector<int> select(int key, int velocity, int capacity = 4) {
        // Zero-filled and larger than any capacity used here, so a null always follows the last
        // chosen zone and the loop below stops there.
        WaveSample_c* chosen[8] = {};
        pool->selectZonesForNote(0, Note_c(key, velocity), chosen, capacity);
        std::vector<int> numbers;
        // Keeps the selection's order, so the expected lists below also check the order in which
        // zones are chosen.
        for (int i = 0; chosen[i] != nullptr; ++i) numbers.push_back(indexOf(chosen[i]));
        return numbers;
    }
    // Linear search over set 0; returns -1 for a pointer that is not one of its zones.
    int indexOf(const WaveSample_c* z) const {
        for (int i = 0; i < kZonesPerSet; ++i) {
            if (pool->getZone(0, i) == z) return i;
        }
        return -1;
    }
};

// Window edges are inclusive: key 36 is zone 0's lowest key, 45 falls inside zone 1's window, and
// 51 lies above both. Velocity 1 still selects, velocity 0 selects nothing.
TEST_F(WaveRAM2SelectionTest, WindowsDecideAndVelocityZeroNeverSelects) {
    zoneFor(0, 36, 40);
    zoneFor(1, 41, 50);
    EXPECT_EQ(select(36, 100), (std::vector<int>{0}));
    EXPECT_EQ(select(45, 1), (std::vector<int>{1}));
    EXPECT_TRUE(select(51, 100).empty());
    EXPECT_TRUE(select(36, 0).empty());
    // hasZoneForNote answers true for key 36 at velocity 0 even though selection refuses it. It
    // answers false for key 35, outside every window, and for set 1, which has no zones.
    EXPECT_TRUE(pool->hasZoneForNote(0, Note_c(36, 0)));
    EXPECT_FALSE(pool->hasZoneForNote(0, Note_c(35, 0)));
    EXPECT_FALSE(pool->hasZoneForNote(1, Note_c(36, 0)));
}

// With six zones covering every note, the capacity cuts the list in zone order: 4 gives zones 0 to
// 3, and 2 gives zones 0 and 1.
TEST_F(WaveRAM2SelectionTest, SixCoveringZonesPlayTheFirstFour) {
    for (int z = 0; z < 6; ++z) zoneFor(z, 0, 127);
    EXPECT_EQ(select(60, 100), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(select(60, 100, 2), (std::vector<int>{0, 1}));
}

// The windows 1..80 and 60..127 overlap on the 21 velocities 60..80. The expected gains split that
// overlap in 22 steps: at 60 the upper layer gets 1/22 and the lower 21/22, and at 70 each gets
// 11/22.
TEST_F(WaveRAM2SelectionTest, VelocityCrossFadeOfTwoLayers) {
    struct Case {
        int velocity;
        float lower, upper;
    };
    const Case cases[] = {
        {70, 0.5f, 0.5f},
        {60, 21.0f / 22.0f, 1.0f / 22.0f},
        {30, 1.0f, 1.0f},  // only the lower layer plays: nothing to fade
    };
    zoneFor(0, 0, 127, 1, 80);
    zoneFor(1, 0, 127, 60, 127);
    for (const Case& c : cases) {
        // Zone 1 is checked only when it was chosen, because at velocity 30 only zone 0's window
        // covers the note.
        WaveSample_c* chosen[5] = {};
        pool->selectZonesForNote(0, Note_c(60, c.velocity), chosen, 4);
        EXPECT_FLOAT_EQ(zone(0, 0).gain, c.lower) << c.velocity;
        if (chosen[1] != nullptr) {
            EXPECT_FLOAT_EQ(zone(0, 1).gain, c.upper) << c.velocity;
        }
    }
}

// Two zones with the same window are both played at full gain; no cross-fade is applied between
// them.
TEST_F(WaveRAM2SelectionTest, IdenticalWindowsAreNotFaded) {
    zoneFor(0, 0, 127, 20, 90);
    zoneFor(1, 0, 127, 20, 90);
    EXPECT_EQ(select(60, 50), (std::vector<int>{0, 1}));
    EXPECT_FLOAT_EQ(zone(0, 0).gain, 1.0f);
    EXPECT_FLOAT_EQ(zone(0, 1).gain, 1.0f);
}

// Zones 5 and 6 carry kAlterne, so they join zone 4 in one group of three. The first note plays
// the group's second zone, and later notes step through it and wrap back to zone 4.
TEST_F(WaveRAM2SelectionTest, CyclingPlaysTheGroupInTurnFromItsSecondZone) {
    zoneFor(4, 0, 127);
    zoneFor(5, 0, 127);
    zoneFor(6, 0, 127);
    set(0, 5, kAlterne, 1);
    set(0, 6, kAlterne, 1);
    std::vector<int> played;
    for (int note = 0; note < 5; ++note) played.push_back(select(60, 100).at(0));
    EXPECT_EQ(played, (std::vector<int>{5, 6, 4, 5, 6}));
    EXPECT_EQ(pool->alternationGroupSize(0, 4), 3);
}

// In no-repeat random mode, 200 notes never play the same zone twice in a row. In plain random
// mode, 300 notes reach each of the three zones at least once.
TEST_F(WaveRAM2SelectionTest, RandomPlusNeverRepeatsAZone) {
    for (int z = 0; z < 3; ++z) zoneFor(z, 0, 127);
    set(0, 1, kAlterne, 1);
    set(0, 2, kAlterne, 1);
    pool->setValue(0, kAltMode, kRandomNoRepeat);
    int previous = 0;  // the group starts as if its first zone had played
    for (int note = 0; note < 200; ++note) {
        const int played = select(60, 100).at(0);
        EXPECT_NE(played, previous);
        previous = played;
    }
    pool->setValue(0, kAltMode, kRandom);
    std::vector<int> counts(3);
    // counts.at throws if a zone outside 0..2 is ever returned.
    for (int note = 0; note < 300; ++note) ++counts.at(select(60, 100).at(0));
    for (int n : counts) EXPECT_GT(n, 0);
}

// Every zone after zone 0 carries kAlterne, so the group starting at zone 0 runs through all 30
// zones and stops at the last one.
TEST_F(WaveRAM2SelectionTest, GroupOfThirtyEndsAtTheLastZone) {
    for (int z = 1; z < kZonesPerSet; ++z) pool->getParaSet()->setValue(0, param(z, kAlterne), 1);
    EXPECT_EQ(pool->alternationGroupSize(0, 0), 30);
    EXPECT_EQ(pool->pickAlternateZone(1000, 0, 3), 0);
}

// Zones 0 and 1 form a group and zone 2 stands alone. The first note picks zone 1, which is empty
// and adds nothing, so only zone 2 plays. The next note picks zone 0 together with zone 2.
TEST_F(WaveRAM2SelectionTest, PickedZoneWithoutDataAddsNothing) {
    zoneFor(0, 0, 127);
    set(0, 1, kAlterne, 1);  // zone 1 is empty
    zoneFor(2, 0, 127);
    EXPECT_EQ(select(60, 100), (std::vector<int>{2}));  // the first pick is zone 1
    EXPECT_EQ(select(60, 100), (std::vector<int>{0, 2}));
}

// Traced at 44100 Hz: a 10.0 ms delay is 441 frames. Root key 69 gives 440 Hz, so one root cycle
// spans 44100 / 440, about 100.23 frames. The gain equals the volume parameter's own getGain.
TEST_F(WaveRAM2SelectionTest, PerNoteValuesOfAChosenZone) {
    zoneFor(0, 0, 127);
    pool->setSampleRate(44100.0f);
    set(0, 0, kDelay, 100);  // 10.0 ms
    set(0, 0, kRoot, 69);
    set(0, 0, kVolume, -30);  // -6 dB
    ASSERT_EQ(select(60, 100), (std::vector<int>{0}));
    EXPECT_EQ(zone(0, 0).delayFrames, 441);
    EXPECT_NEAR(zone(0, 0).rootFrequency, 440.0f, 1e-3f);
    EXPECT_NEAR(zone(0, 0).framesPerRootCycle, 44100.0f / 440.0f, 1e-3f);
    EXPECT_FLOAT_EQ(zone(0, 0).gain, pool->getParameter(0, param(0, kVolume))->getGain());
}

// Without a sample rate, the delay cannot be turned into frames and comes out as 0.
TEST_F(WaveRAM2SelectionTest, DelayBeforeTheRateIsKnownIsNone) {
    zoneFor(0, 0, 127);
    set(0, 0, kDelay, 100);  // the pool has no sample rate yet
    ASSERT_EQ(select(60, 100), (std::vector<int>{0}));
    EXPECT_EQ(zone(0, 0).delayFrames, 0);
}

// Row 435 matches no set. The pointer value 1 is only compared, so any write by the selection into
// chosen would show.
TEST_F(WaveRAM2SelectionTest, WithoutARowNothingIsWritten) {
    WaveSample_c* chosen[2] = {reinterpret_cast<WaveSample_c*>(1), nullptr};
    pool->selectZonesForNote(435, Note_c(60, 100), chosen, 1);
    EXPECT_EQ(chosen[0], reinterpret_cast<WaveSample_c*>(1));
}

}  // namespace
