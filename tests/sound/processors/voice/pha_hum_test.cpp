// The voice hum: its parameter table and row, the corner drawn at each note
// start, the skip at "Strength" 0, the stereo network on the channels' sum,
// and what clearState keeps.
#include "sound/processors/voice/pha_hum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

// Fixture: the hum reads and writes the same two-channel bus, so it processes in place.
class PhaHumTest : public testing::Test {
protected:
    PhaHumTest() {
        hum.setInputBus(&bus.bus);
        hum.setOutputBuses(&bus.bus, nullptr);
        processor_test::prepare(hum, shared);
    }
    // Sets "Strength" in row 0, then begins a note. `keepState` decides whether the filter
    // memories survive the note start.
    void startNote(int strength, bool keepState = false) {
        shared->setValue(0, PhaHum_c::kStrength, strength);
        hum.beginNote(0, Note_c(60, 100), keepState);
    }

    ParaSet_c* shared = nullptr;
    PhaHum_c hum;
    TestBus bus{"PanBuf", 2};
};

TEST_F(PhaHumTest, ParameterTableAsStored) {
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Strength", kKindNumber, 0, 100, 10, 2, "%", 0.0f, nullptr},
                 });
    EXPECT_EQ(hum.getPartId(), 0x56504855);
}

TEST_F(PhaHumTest, CreatingTheSetTakesSlotZeroAsTheRow) {
    // `prepare` makes slot 0 the current row; a second set-up against the already created set gets
    // no row.
    EXPECT_EQ(hum.getCurrentRow(), shared->getSlot(0));
    PhaHum_c second;
    second.defineParameters(&shared, 2);
    EXPECT_EQ(second.getCurrentRow(), nullptr);
}

TEST_F(PhaHumTest, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(hum);
}

// Each of 50 note starts draws a new coefficient, so the bounds are checked on many draws. At
// "Strength" 100 the amount is −0.5.
TEST_F(PhaHumTest, NoteStartDrawsTheCornerAroundItsCentre) {
    for (int note = 0; note < 50; ++note) {
        startNote(100);
        EXPECT_FLOAT_EQ(hum.getAmount(), -0.5f);
        // Centre 4000 / rate, spread +-75 % at "Strength" 1.
        const float centre = 4000.0f / processor_test::kRate;
        EXPECT_GE(hum.getCoefficient(), centre * 0.25f - 1e-6f);
        EXPECT_LE(hum.getCoefficient(), centre * 1.75f + 1e-6f);
    }
    // Worked numbers at rate 44100: the first argument at 0 gives a corner of 4000/rate, and at 1
    // gives 6000/rate.
    EXPECT_FLOAT_EQ(PhaHum_c::cornerOf(0.0f, 1.0f, 2.0f / 44100.0f), 4000.0f / 44100.0f);
    EXPECT_FLOAT_EQ(PhaHum_c::cornerOf(1.0f, 0.0f, 2.0f / 44100.0f), 6000.0f / 44100.0f);
}

TEST_F(PhaHumTest, StrengthZeroIsSkipped) {
    startNote(0);
    // At "Strength" 0 the amount is 0 and the bus passes through unchanged, bit for bit.
    EXPECT_FLOAT_EQ(hum.getAmount(), 0.0f);
    const std::vector<float> x = processor_test::noise(64, 0.5f);
    bus.start(64);
    bus.putMono(x);
    hum.processAudio(64);
    EXPECT_EQ(bus.channel(0, 64), x);
}

TEST_F(PhaHumTest, OppositeChannelsGetNothingAdded) {
    startNote(80);
    const std::vector<float> left = processor_test::noise(64, 0.5f);
    std::vector<float> right(64);
    // The right channel is the negated left, so the channels' sum is zero and the network adds
    // nothing.
    for (int i = 0; i < 64; ++i) right[i] = -left[i];
    bus.start(64);
    bus.putStereo(left, right);
    hum.processAudio(64);
    EXPECT_EQ(bus.channel(0, 64), left);
    EXPECT_EQ(bus.channel(1, 64), right);
}

TEST_F(PhaHumTest, MonoSignalGetsTheInvertedNetworkAdded) {
    startNote(100);
    // The coefficient is fixed after the note start so the reference below can use 0.1.
    hum.setCoefficient(0.1f);
    const std::vector<float> x = processor_test::noise(64, 0.5f);
    bus.start(64);
    bus.putMono(x);
    hum.processAudio(64);
    float s1 = 0.0f, s2 = 0.0f, s3 = 0.0f;
    // One stage of the reference network: the memory moves a tenth of the way towards the input,
    // and the stage answers memory minus difference.
    auto stage = [](float& s, float u) {
        const float t = u - s;
        s += 0.1f * t;
        return s - t;
    };
    // The kernel steps several frames at once and rounds differently from
    // this frame-by-frame form; the hum network's own test bounds that.
    const float tolerance = 1e-5f;
    const std::vector<float> y = bus.channel(0, 64);
    for (int i = 0; i < 64; ++i) {
        // Three stages in series on half the input; the result, times the amount −0.5, is added
        // back to the dry signal.
        const float o = stage(s3, stage(s2, stage(s1, 0.5f * x[i])));
        EXPECT_NEAR(y[i], x[i] + o * -0.5f, tolerance) << i;
    }
    // The third memory must end at the reference's last stage state.
    EXPECT_NEAR(hum.getMemories()[2], s3, tolerance);
}

TEST_F(PhaHumTest, ClearStateZeroesOnlyTheMemories) {
    startNote(100);
    bus.start(64);
    bus.putMono(processor_test::noise(64, 0.5f));
    hum.processAudio(64);
    ASSERT_NE(hum.getMemories()[0], 0.0f);
    const float amount = hum.getAmount();
    const float c = hum.getCoefficient();
    hum.clearState();
    // `clearState` zeroes all three memories but keeps the amount and coefficient drawn at note
    // start.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(hum.getMemories()[k], 0.0f);
    EXPECT_EQ(hum.getAmount(), amount);
    EXPECT_EQ(hum.getCoefficient(), c);
}

TEST_F(PhaHumTest, KeepStateCarriesTheMemoriesIntoTheNextNote) {
    startNote(100);
    bus.start(64);
    bus.putMono(processor_test::noise(64, 0.5f));
    hum.processAudio(64);
    const float s1 = hum.getMemories()[0];
    // With `keepState` true the first memory survives the new note; with false it is zeroed.
    startNote(100, true);
    EXPECT_EQ(hum.getMemories()[0], s1);
    startNote(100, false);
    EXPECT_EQ(hum.getMemories()[0], 0.0f);
}

}  // namespace
