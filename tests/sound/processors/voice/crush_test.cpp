// The voice bit crusher: its parameter table, the quantiser's steps and
// limits, the in-place kernels, and integer conversions that never see a value
// outside their range.
#include "sound/processors/voice/crush.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

class CrushTest : public testing::Test {
protected:
    CrushTest() {
        crusher.setInputBus(&bus.bus);
        crusher.setOutputBuses(&bus.bus, nullptr);
        // Parameters and rate are prepared before the note begins.
        processor_test::prepare(crusher, shared);
        crusher.beginNote(0, Note_c(60, 100), false);
    }
    // The stored value is in hundredths of a bit (two decimals): 100 is 1 bit, 400 is 4 bits and
    // 1601, the maximum, displays as "oo".
    void setResolution(int stored) { shared->setValue(0, Crush_c::kResolution, stored); }

    ParaSet_c* shared = nullptr;
    Crush_c crusher;
    TestBus bus{"FilBuf", 2};
};

TEST_F(CrushTest, ParameterTableAsStored) {
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Resolution", kKindNumber, 100, 1601, 1601, 2, "bit", 2.0f, nullptr},
                 });
    EXPECT_TRUE(shared->getDescriptor(Crush_c::kResolution)->flags.test(kFlagInfinity));
    char text[32];
    shared->getDisplayText(0, Crush_c::kResolution, text, sizeof text);
    EXPECT_STREQ(text, "oo");
    EXPECT_EQ(crusher.getPartId(), 0x56433031);
}

TEST_F(CrushTest, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(crusher);
}

struct StepsCase {
    double bits;
    int levels;
    float scale;
};

class CrushStepsTest : public testing::TestWithParam<StepsCase> {};

// Checks the float and double step functions against the same row. The levels are 2^bits - 1 and
// the scale is half of that, so 8 bits gives 255 levels and a scale of 127.5. The factor is always
// 0.999 / scale.
TEST_P(CrushStepsTest, BitsGiveLevels) {
    const auto [bits, levels, scale] = GetParam();
    for (const Crush_c::Steps& s :
         {Crush_c::stepsOf(static_cast<float>(bits)), Crush_c::stepsOfPrecise(bits)}) {
        EXPECT_EQ(s.levels, levels);
        EXPECT_FLOAT_EQ(s.scale, scale);
        EXPECT_FLOAT_EQ(s.factor, 0.999f / scale);
    }
}

// 16.01 and 1e30 both end at the 16-bit row, 65535 levels. 0, -5 and NaN end at the 1-bit row.
INSTANTIATE_TEST_SUITE_P(
    Bits, CrushStepsTest,
    testing::Values(StepsCase{1.0, 1, 0.5f}, StepsCase{16.01, 65535, 32767.5f},
                    StepsCase{8.0, 255, 127.5f},
                    // Outside 1..16, and values that are not numbers, are limited first.
                    StepsCase{0.0, 1, 0.5f}, StepsCase{-5.0, 1, 0.5f},
                    StepsCase{1e30, 65535, 32767.5f},
                    StepsCase{std::numeric_limits<double>::quiet_NaN(), 1, 0.5f}));

// At 1 bit there is a single step, so every output is one of its two ends, -0.998 or 1.0.
TEST_F(CrushTest, OneBitGivesOnlyTwoValues) {
    setResolution(100);
    const std::vector<float> x = processor_test::noise(256, 0.999f);
    bus.start(256);
    bus.putMono(x);
    crusher.processAudio(256);
    for (float v : bus.channel(0, 256)) {
        EXPECT_TRUE(v == -0.998f || v == 1.0f) << v;
    }
}

// A modulation of -1 pulls a stored 12 bits down to 1 bit, on both channels.
TEST_F(CrushTest, ModulationOfMinusOneLimitsToOneBit) {
    setResolution(1200);
    *crusher.getModulationInput(0) = -1.0f;
    bus.start(64);
    bus.putStereo(processor_test::noise(64, 0.9f, 5), processor_test::noise(64, 0.9f, 6));
    crusher.processAudio(64);
    for (int c = 0; c < 2; ++c) {
        for (float v : bus.channel(c, 64)) EXPECT_TRUE(v == -0.998f || v == 1.0f) << v;
    }
}

// Both channels carry the same noise, and each must match crushSample at 4 bits, the value stored
// as 400.
TEST_F(CrushTest, StereoAndMonoKernelsQuantiseAlike) {
    setResolution(400);
    const std::vector<float> x = processor_test::noise(128, 0.9f);
    bus.start(128);
    bus.putStereo(x, x);
    crusher.processAudio(128);
    const Crush_c::Steps steps = Crush_c::stepsOf(4.0f);
    for (int c = 0; c < 2; ++c) {
        const std::vector<float> y = bus.channel(c, 128);
        for (int i = 0; i < 128; ++i) EXPECT_FLOAT_EQ(y[i], Crush_c::crushSample(x[i], steps));
    }
}

// With nothing written, the crusher leaves the bus alone: its write state stays unwritten and
// channel 0 keeps the block's fill.
TEST_F(CrushTest, SilentBusIsLeftUntouched) {
    bus.start(64);
    crusher.processAudio(64);
    EXPECT_EQ(bus.bus.getWriteState(), InBuffer2_c::kNothingWritten);
    bus_test::expectFill(bus.bus.getChannel(0), 0, 64, "bus");
}

// A sample far outside -1..1 (or not a number) once went straight into an
// integer conversion; it is limited first, so every result is a finite step.
TEST_F(CrushTest, SampleOutsideTheIntegerRangeIsLimitedBeforeConversion) {
    // Uses 16-bit steps, where a huge or infinite sample times the scale would not fit an integer.
    // The result must stay finite and within 30002.
    const Crush_c::Steps steps = Crush_c::stepsOf(16.0f);
    for (float x :
         {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        const float y = Crush_c::crushSample(x, steps);
        EXPECT_TRUE(std::isfinite(y)) << x;
        EXPECT_LE(std::fabs(y), 30002.0f) << x;
    }
    // Within the signal range the quantiser is untouched.
    EXPECT_FLOAT_EQ(Crush_c::crushSample(2.0f, Crush_c::stepsOf(1.0f)), 2.0f * 1.998f - 0.998f);
}

// The base maps the stored range onto 0..1: 1601 gives 1.0 and 100 gives 0.0.
TEST_F(CrushTest, ModulationBaseIsTheNormalisedResolution) {
    setResolution(1601);
    EXPECT_FLOAT_EQ(crusher.getModulationBase(0), 1.0f);
    setResolution(100);
    EXPECT_FLOAT_EQ(crusher.getModulationBase(0), 0.0f);
    EXPECT_FLOAT_EQ(crusher.getModulationBase(1), 0.0f);
}

}  // namespace
