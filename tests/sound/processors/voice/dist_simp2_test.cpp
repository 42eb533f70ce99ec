// The voice distortion: its parameter table, the curve at its edges, the
// limits on the modulated strength, in-place and adding kernels, and a bus
// nobody wrote.
#include "sound/processors/voice/dist_simp2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

class DistSimp2Test : public testing::Test {
protected:
    // The one bus is both input and output, so shapeBlock rewrites the samples where they lie;
    // SeparateBusesAddTheShapedInput later swaps in its own output. prepare fills `shared` before
    // beginNote starts key 60 at velocity 100.
    DistSimp2Test() {
        dist.setInputBus(&bus.bus);
        dist.setOutputBuses(&bus.bus, nullptr);
        processor_test::prepare(dist, shared);
        dist.beginNote(0, Note_c(60, 100), false);
    }
    // Writes the stored integer for kIntense in row 0 of the shared set; the modulation base reads
    // it as stored / 100, so 40 gives 0.4 and 100 gives full strength.
    void setIntense(int stored) { shared->setValue(0, DistSimp2_c::kIntense, stored); }

    // Null until processor_test::prepare points it at the set the processor reads.
    ParaSet_c* shared = nullptr;
    DistSimp2_c dist;
    TestBus bus{"FilBuf", 2};
};

// In the list and on/off rows the sixth field equals the width of each packed label: "Hard  Soft
// Modula" is three six-character labels for 0..2, "OffOn " two of three.
TEST_F(DistSimp2Test, ParameterTableAsStored) {
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Intense", kKindNumber, 0, 100, 0, 2, "%", 0.0f, nullptr},
                     {"Type ", kKindList, 0, 2, 0, 6, "", 0.0f, "Hard  Soft  Modula"},
                 });
    // The part id is checked as a fixed 32-bit value.
    EXPECT_EQ(dist.getPartId(), 0x56443031);
}

TEST_F(DistSimp2Test, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(dist);
}

TEST(DistSimp2CurveTest, CurveAtItsEdges) {
    // Static functions, so no processor or bus is needed; strengthOf(1) gives 1, and 0.25 gives
    // 0.5, as a square root would.
    const float full = DistSimp2_c::strengthOf(1.0f);
    EXPECT_FLOAT_EQ(full, 1.0f);
    // At full strength 0.5 maps to 0.5 / 0.501 and -1 to -1 / 1.001, so the curve keeps the sign
    // of its input.
    EXPECT_NEAR(DistSimp2_c::shapeSample(0.5f, full), 0.998f, 1e-5f);
    EXPECT_NEAR(DistSimp2_c::shapeSample(-1.0f, full), -1.0f / 1.001f, 1e-6f);
    // "Intense" 0.25: b = 0.5, a small-signal gain of about 1.498.
    const float quarter = DistSimp2_c::strengthOf(0.25f);
    EXPECT_FLOAT_EQ(quarter, 0.5f);
    EXPECT_NEAR(DistSimp2_c::shapeSample(1e-4f, quarter) / 1e-4f, 0.5f / 0.501f + 0.5f, 1e-3f);
    // b = 0 is the identity.
    EXPECT_FLOAT_EQ(DistSimp2_c::shapeSample(0.3f, 0.0f), 0.3f);
    // Modulated sums outside 0..1 are limited before the root.
    EXPECT_FLOAT_EQ(DistSimp2_c::strengthOf(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(DistSimp2_c::strengthOf(3.0f), 1.0f);
    // NaN is treated like a sum below range and yields strength 0, not NaN.
    EXPECT_FLOAT_EQ(DistSimp2_c::strengthOf(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// Intense 100 gives full strength, so the bus samples follow the values in CurveAtItsEdges.
TEST_F(DistSimp2Test, ShapesTheBusInPlace) {
    setIntense(100);
    bus.start(4);
    bus.putStereo({0.5f, -1.0f, 0.0f, 0.25f}, {-0.5f, 1.0f, 0.1f, 0.0f});
    dist.shapeBlock(4);
    const std::vector<float> left = bus.channel(0, 4);
    EXPECT_NEAR(left[0], 0.998f, 1e-5f);
    EXPECT_NEAR(left[1], -1.0f / 1.001f, 1e-6f);
    // The right channel's -0.5 becomes -0.998, the mirror of the left's 0.5.
    EXPECT_NEAR(bus.channel(1, 4)[0], -0.998f, 1e-5f);
}

// The stored base is 0 and modulation input 0 is 1.0; the output equals the full-strength value,
// so the input adds to the base (0 + 1 = 1) rather than scaling it.
TEST_F(DistSimp2Test, ModulationAddsToIntense) {
    setIntense(0);
    *dist.getModulationInput(0) = 1.0f;
    bus.start(1);
    bus.putMono({0.5f});
    dist.shapeBlock(1);
    EXPECT_NEAR(bus.channel(0, 1)[0], 0.998f, 1e-5f);
}

// `out` starts out holding its fill pattern, and the shaped input is added on top of it:
// subtracting fillAt(i) leaves exactly shapeSample(x, 1).
TEST_F(DistSimp2Test, SeparateBusesAddTheShapedInput) {
    TestBus out{"Out", 2};
    dist.setOutputBuses(&out.bus, nullptr);
    setIntense(100);
    bus.start(2);
    out.start(2);
    bus.putMono({0.5f, -1.0f});
    dist.shapeBlock(2);
    const std::vector<float> y = out.channel(0, 2);
    EXPECT_NEAR(y[0] - bus_test::fillAt(0), 0.5 / 0.501, 1e-6);
    EXPECT_NEAR(y[1] - bus_test::fillAt(1), -1.0 / 1.001, 1e-6);
    EXPECT_FLOAT_EQ(bus.channel(0, 2)[0], 0.5f);  // the input is left alone
}

// The bus is started but nothing is put, so it reports kNothingWritten; shapeBlock must leave that
// state and the fill pattern untouched.
TEST_F(DistSimp2Test, BusNotWrittenInThisBlockIsLeftAlone) {
    setIntense(100);
    bus.start(16);
    dist.shapeBlock(16);
    EXPECT_EQ(bus.bus.getWriteState(), InBuffer2_c::kNothingWritten);
    bus_test::expectFill(bus.bus.getChannel(0), 0, 16, "bus");
}

TEST_F(DistSimp2Test, ModulationBaseIsIntense) {
    setIntense(40);
    EXPECT_FLOAT_EQ(dist.getModulationBase(0), 0.4f);
    // Only input 0 has a base; input 1 reports 0.
    EXPECT_FLOAT_EQ(dist.getModulationBase(1), 0.0f);
}

}  // namespace
