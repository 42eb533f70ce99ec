// Part_c: note start (slot, clamping, key tracking, velocity gain, routing),
// velocity and key scaling, sample rate, tempo and tempo-sync note values.
#include "framework/base/parts/part.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <ostream>

#include "framework/base/data/frame_count.h"
#include "framework/base/parts/part_test_support.h"

namespace {

// Gives the part kMaxProgramSlots program slots, so every slot index the cases clamp to has a row.
class PartFixture : public testing::Test {
protected:
    PartFixture() { part.defineParameters(&shared, Part_c::kMaxProgramSlots); }

    ParaSet_c* shared = nullptr;
    TestPart part;
};

// The input slot, key and velocity, then the slot played, the note stored, and the key track and
// velocity gain expected after beginNote.
struct NoteStartCase {
    int slot, key, velocity;
    int playedSlot, storedKey, storedVelocity;
    float keyTrack, velocityGain;
};

void PrintTo(const NoteStartCase& c, std::ostream* os) {
    *os << "slot " << c.slot << " key " << c.key << " velocity " << c.velocity;
}

class PartNoteStartTest : public PartFixture, public testing::WithParamInterface<NoteStartCase> {};

TEST_P(PartNoteStartTest, ClampsAndDerivesNoteValues) {
    const NoteStartCase& c = GetParam();
    part.beginNote(c.slot, Note_c(c.key, c.velocity), false);
    EXPECT_EQ(part.getProgramSlot(), c.playedSlot);
    EXPECT_EQ(part.getCurrentRow(), shared->getSlot(c.playedSlot));
    EXPECT_EQ(part.getNote().key, c.storedKey);
    EXPECT_EQ(part.getNote().velocity, c.storedVelocity);
    EXPECT_NEAR(part.getKeyTrack(), c.keyTrack, 1e-6);
    EXPECT_NEAR(part.getVelocityGain(), c.velocityGain, 5e-4);
    EXPECT_TRUE(part.isNoteActive());
}

// Slots are clamped to 0..439 (500 gives 439, -3 gives 0), key and velocity to 0..127 with
// velocity 0 kept; key track equals (key − 60) / 96, so 72 gives 0.125 and a clamped 127 gives
// 67/96.
INSTANTIATE_TEST_SUITE_P(
    Notes, PartNoteStartTest,
    testing::Values(NoteStartCase{4, 60, 64, 4, 60, 64, 0.0f, 1.0110f},
                    NoteStartCase{500, 60, 127, 439, 60, 127, 0.0f, 4.024f},
                    NoteStartCase{-3, 60, 1, 0, 60, 1, 0.0f, 0.2563f},
                    NoteStartCase{0, 200, 0, 0, 127, 0, 67.0f / 96.0f, 0.2509f},
                    NoteStartCase{0, -5, 300, 0, 0, 127, -60.0f / 96.0f, 4.024f},
                    NoteStartCase{10, 72, 100, 10, 72, 100, 0.125f, 2.2268f}));

// beginNote zeroes the modulation inputs, so the 0.7 set before the start must be gone.
TEST_F(PartFixture, NoteStartClearsModulationInputs) {
    *part.getModulationInput(3) = 0.7f;
    part.beginNote(0, Note_c(60, 100), false);
    EXPECT_EQ(part.modulationInput(3), 0.0f);
}

// With no parameter set, beginNote changes nothing: there is no row, slot and key stay -1, the
// gain stays 1 and no note is active.
TEST(PartNoteTest, WithoutSetNoteStartsWithoutRow) {
    TestPart part;
    part.beginNote(3, Note_c(72, 127), false);
    EXPECT_EQ(part.getCurrentRow(), nullptr);
    EXPECT_EQ(part.getProgramSlot(), -1);
    EXPECT_EQ(part.getNote().key, -1);
    EXPECT_EQ(part.getVelocityGain(), 1.0f);
    EXPECT_FALSE(part.isNoteActive());
}

struct RouteCase {
    const char* what;
    // routable and fixed set the part's flags, engine says whether an engine is attached, and
    // routes is how many calls to patchRoutePart are expected.
    bool routable, fixed, engine;
    int routes;
};

void PrintTo(const RouteCase& c, std::ostream* os) {
    *os << c.what;
}

class PartRouteTest : public PartFixture, public testing::WithParamInterface<RouteCase> {};

TEST_P(PartRouteTest, RoutablePartsAskThePatchBayAtNoteStart) {
    const RouteCase& c = GetParam();
    FakePartEngine engine;
    if (c.engine) part.attachSynth(&engine, nullptr);
    part.makeRoutable(c.routable);
    // Passing null buses marks the outputs as fixed, which the "fixed outputs" row expects to stop
    // routing.
    if (c.fixed) part.setOutputBuses(nullptr, nullptr);
    part.beginNote(7, Note_c(60, 100), false);
    EXPECT_EQ(engine.routeCount, c.routes) << c.what;
    if (c.routes > 0) {
        EXPECT_EQ(engine.routedPart, &part);
        EXPECT_EQ(engine.routedSlot, 7);
    }
}

// Only a routable part with free outputs and an engine calls the patch bay, once, with the part
// and slot 7.
INSTANTIATE_TEST_SUITE_P(Flags, PartRouteTest,
                         testing::Values(RouteCase{"routable", true, false, true, 1},
                                         RouteCase{"fixed outputs", true, true, true, 0},
                                         RouteCase{"not routable", false, false, true, 0},
                                         RouteCase{"no engine", true, false, false, 0}));

TEST_F(PartFixture, NoteOnStartsTheNoteAndNoteOffEndsIt) {
    part.noteOn(2, Note_c(64, 90), false, false);
    EXPECT_TRUE(part.isNoteActive());
    EXPECT_EQ(part.getProgramSlot(), 2);
    part.noteOff(2, Note_c(64, 0));
    EXPECT_FALSE(part.isNoteActive());
}

// amount and value go to applyVelocity; expected is what it leaves in value and returned is what
// it returns.
struct VelocityCase {
    int velocity;
    float amount, value;
    float expected, returned;
};

void PrintTo(const VelocityCase& c, std::ostream* os) {
    *os << "velocity " << c.velocity << " amount " << c.amount << " value " << c.value;
}

class PartVelocityTest : public PartFixture, public testing::WithParamInterface<VelocityCase> {};

TEST_P(PartVelocityTest, ScalesAndLimits) {
    const VelocityCase& c = GetParam();
    part.beginNote(0, Note_c(60, c.velocity), false);
    float value = c.value;
    const float before = part.applyVelocity(&value, c.amount);
    // The tolerance is 0.1 percent of the expected value plus a small floor for zero.
    EXPECT_NEAR(value, c.expected, std::fabs(c.expected) * 1e-3 + 1e-6);
    EXPECT_NEAR(before, c.returned, std::fabs(c.returned) * 1e-3 + 1e-6);
}

// Amount 1 multiplies by the velocity gain (0.5 × 4.024 = 2.012), -1 divides by it (0.5 / 0.2563 ≈
// 1.9505), and 0.5 uses halfway between 1 and the gain (0.5 × 2.512 = 1.256). The stored value is
// limited but the return is not, so -2.012 stores 0 and 4.024e9 stores 1e9.
INSTANTIATE_TEST_SUITE_P(Amounts, PartVelocityTest,
                         testing::Values(VelocityCase{127, 0.0f, 0.5f, 0.5f, 0.5f},
                                         VelocityCase{64, -1.0f, 0.5f, 0.49456f, 0.49456f},
                                         VelocityCase{127, 1.0f, 0.5f, 2.012f, 2.012f},
                                         VelocityCase{127, 0.5f, 0.5f, 1.256f, 1.256f},
                                         VelocityCase{1, -1.0f, 0.5f, 1.9505f, 1.9505f},
                                         VelocityCase{127, 1.0f, -0.5f, 0.0f, -2.012f},
                                         VelocityCase{127, 1.0f, 1e9f, 1e9f, 4.024e9f}));

TEST(PartVelocityTest, UnitGainDividesByOne) {
    TestPart part;  // no note yet: velocity gain 1
    float value = 0.5f;
    // With no note the gain is 1, so dividing for amount -1 leaves 0.5 both returned and stored.
    EXPECT_EQ(part.applyVelocity(&value, -1.0f), 0.5f);
    EXPECT_EQ(value, 0.5f);
}

// At full amount, key tracking scales by 2 per octave: 12 keys above 60 double 100 to 200, and the
// factor itself is returned.
TEST_F(PartFixture, KeyTrackingDoublesPerOctaveAtFullAmount) {
    part.beginNote(0, Note_c(72, 100), false);  // keyTrack 12/96
    float value = 100.0f;
    EXPECT_NEAR(part.applyKeyTracking(&value, 1.0f), 2.0f, 1e-5);
    EXPECT_NEAR(value, 200.0f, 1e-3);
}

struct KeyCenterCase {
    int key, center;
};

class PartKeyCenterTest : public testing::TestWithParam<KeyCenterCase> {};

TEST_P(PartKeyCenterTest, LimitedTo24Through96) {
    TestPart part;
    part.setKeyCenter(GetParam().key);
    EXPECT_EQ(part.getKeyCenter(), GetParam().center);
}

void PrintTo(const KeyCenterCase& c, std::ostream* os) {
    *os << "key " << c.key;
}

// Key centers are limited to 24..96, so 10 gives 24 and 100 gives 96.
INSTANTIATE_TEST_SUITE_P(Keys, PartKeyCenterTest,
                         testing::Values(KeyCenterCase{10, 24}, KeyCenterCase{100, 96},
                                         KeyCenterCase{60, 60}, KeyCenterCase{24, 24}));

struct RateCase {
    // inverse and twoPeriods are 1/rate and 2/rate; rateFactor is 44100 / rate above 44100 and 1
    // at or below it.
    float rate, inverse, twoPeriods, rateFactor;
};

void PrintTo(const RateCase& c, std::ostream* os) {
    *os << "rate " << c.rate;
}

class PartRateTest : public testing::TestWithParam<RateCase> {};

// Every rate change must also call recalculate with kTimingChanged.
TEST_P(PartRateTest, DerivesGuardedValues) {
    const RateCase& c = GetParam();
    TestPart part;
    part.setSampleRate(c.rate);
    EXPECT_FLOAT_EQ(part.getSampleRate(), c.rate);
    EXPECT_FLOAT_EQ(part.getInverseSampleRate(), c.inverse);
    EXPECT_FLOAT_EQ(part.getTwoSamplePeriods(), c.twoPeriods);
    EXPECT_FLOAT_EQ(part.getRateFactor(), c.rateFactor);
    ASSERT_FALSE(part.recalculations.empty());
    EXPECT_EQ(part.recalculations.back().reason, Part_c::kTimingChanged);
}

// A rate of 0 must not divide by zero: both derived periods read 1e9 and the factor stays 1.
INSTANTIATE_TEST_SUITE_P(Rates, PartRateTest,
                         testing::Values(RateCase{0.0f, 1e9f, 1e9f, 1.0f},
                                         RateCase{44100.0f, 1.0f / 44100.0f, 2.0f / 44100.0f, 1.0f},
                                         RateCase{88200.0f, 1.0f / 88200.0f, 2.0f / 88200.0f, 0.5f},
                                         RateCase{22050.0f, 1.0f / 22050.0f, 2.0f / 22050.0f,
                                                  1.0f}));

struct TempoCase {
    float bpm, tempo;
    bool refreshed;
};

void PrintTo(const TempoCase& c, std::ostream* os) {
    *os << "bpm " << c.bpm;
}

class PartTempoTest : public testing::TestWithParam<TempoCase> {};

TEST_P(PartTempoTest, ChangesOnlyOnRealChanges) {
    const TempoCase& c = GetParam();
    TestPart part;
    part.setTempo(c.bpm);
    EXPECT_FLOAT_EQ(part.getTempo(), c.tempo);
    EXPECT_FLOAT_EQ(part.getInverseTempo(), 1.0f / c.tempo);
    EXPECT_EQ(part.recalculations.size(), c.refreshed ? 1u : 0u);
}

// From the starting 120 bpm, a change of 0.005 counts as none, 3.9 is below the lowest accepted
// tempo of 4, and NAN is refused; in those rows the tempo stays 120 and no recalculation is
// recorded.
INSTANTIATE_TEST_SUITE_P(Tempi, PartTempoTest,
                         testing::Values(TempoCase{120.005f, 120.0f, false},
                                         TempoCase{3.9f, 120.0f, false},
                                         TempoCase{NAN, 120.0f, false},
                                         TempoCase{90.0f, 90.0f, true},
                                         TempoCase{4.0f, 4.0f, true}));

struct NoteValueCase {
    int code;
    float beats;
};

void PrintTo(const NoteValueCase& c, std::ostream* os) {
    *os << "code " << c.code;
}

class PartNoteValueTest : public testing::TestWithParam<NoteValueCase> {};

// EXPECT_EQ compares floats exactly, so the beat values the code produces must equal these
// literals bit for bit.
TEST_P(PartNoteValueTest, CodeGivesBeats) {
    EXPECT_EQ(Part_c::noteValueToBeats(GetParam().code), GetParam().beats);
}

// Codes 99 and -13 fall back to 1 beat, and -12 gives 96 beats.
INSTANTIATE_TEST_SUITE_P(Codes, PartNoteValueTest,
                         testing::Values(NoteValueCase{7, 1.0f}, NoteValueCase{99, 1.0f},
                                         NoteValueCase{2, 2.6666f}, NoteValueCase{0, 6.0f},
                                         NoteValueCase{17, 0.0833f}, NoteValueCase{26, 3.75f},
                                         NoteValueCase{-1, 5.3333f}, NoteValueCase{-12, 96.0f},
                                         NoteValueCase{-13, 1.0f}));

// At the default 120 bpm a beat lasts 0.5 s: four sixteenths are one beat, code 1 is 4 beats or 2
// s (88200 samples at 44100 Hz), and code 7, one beat, is 2 Hz. At 90 bpm, code 13 gives 6 Hz.
TEST(PartTempoTest, NoteValueConversionsFollowTheTempo) {
    TestPart part;
    part.setSampleRate(44100.0f);
    EXPECT_FLOAT_EQ(part.sixteenthsToSeconds(4.0f), 0.5f);
    EXPECT_FLOAT_EQ(part.beatsToSeconds(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(part.noteValueToSeconds(1), 2.0f);
    EXPECT_FLOAT_EQ(part.noteValueToFrequency(7), 2.0f);
    EXPECT_EQ(part.noteValueToSamples(1), 88200);
    part.setTempo(90.0f);
    EXPECT_FLOAT_EQ(part.noteValueToFrequency(13), 6.0f);
}

// At 4 bpm code -12, 96 beats, lasts 1440 s; at a rate of 3e38 the sample count is far past int
// range, so the result must saturate at INT_MAX.
TEST(PartTempoTest, NoteValueToSamplesSaturates) {
    TestPart part;
    part.setSampleRate(3e38f);
    part.setTempo(4.0f);
    EXPECT_EQ(part.noteValueToSamples(-12), INT_MAX);
}

struct CountCase {
    double seconds, rate;
    int frames, ticks;
};

void PrintTo(const CountCase& c, std::ostream* os) {
    *os << c.seconds << " s at " << c.rate;
}

class FrameCountTest : public testing::TestWithParam<CountCase> {};

TEST_P(FrameCountTest, ComputedInDoubleAndSaturating) {
    const CountCase& c = GetParam();
    EXPECT_EQ(secondsToFrames(c.seconds, c.rate), c.frames);
    EXPECT_EQ(secondsToTicks(c.seconds, c.rate, 8), c.ticks);
}

// With 8 frames per tick, 44100 frames give 5512 ticks with the half tick dropped; results past
// int range saturate to INT_MAX or INT_MIN, and NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Values, FrameCountTest,
                         testing::Values(CountCase{1.0, 44100.0, 44100, 5512},
                                         CountCase{0.5, 96000.0, 48000, 6000},
                                         CountCase{1e6, 192000.0, INT_MAX, INT_MAX},
                                         CountCase{-1e12, 44100.0, INT_MIN, INT_MIN},
                                         CountCase{NAN, 44100.0, 0, 0}));

// A tick length of 0 yields 0 instead of dividing by zero.
TEST(FrameCountTest, TicksNeedAPositiveTickLength) {
    EXPECT_EQ(secondsToTicks(1.0, 44100.0, 0), 0);
}

// An instance holds tens of thousands of parts (every effect of every slot
// is one): a field every part carries is paid for that many times.
TEST(PartTest, EveryPartCarriesNoMoreThanItsCoreFields) {
    // Any field added to Part_c that pushes its size past 264 bytes fails here.
    EXPECT_LE(sizeof(Part_c), 264u);
}

}  // namespace
