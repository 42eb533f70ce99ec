// The equaliser: its parameter table, the active-band mode, the shelf and band
// coefficients, every one of the 15 kernels against a plain cascade, flat
// settings that leave the bus bit-identical, channel state use and readiness.
#include "sound/processors/effects/eq3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

// Fixture that wires one equaliser between two stereo test buses; shared points at the parameter
// set that prepare fills, and every test reads and writes values through it.
class EQ3Test : public testing::Test {
protected:
    EQ3Test() {
        eq.setInputBus(&in.bus);
        eq.setOutputBuses(&out.bus, nullptr);
        processor_test::prepare(eq, shared);
    }
    // Writes a value to row 0 and then tells the equaliser which parameter changed, because the
    // coefficients and the mode are rebuilt only by recalculate; writing the value alone would
    // leave them stale.
    void set(int p, int v) {
        shared->setValue(0, p, v);
        eq.recalculate(Part_c::kParameterChanged, 0, p);
    }
    // Every band active: mode 15.
    void activateAll() {
        set(EQ3_c::kGainLo, 20);
        set(EQ3_c::kGain1, 60);
        set(EQ3_c::kFreq1, 300);
        set(EQ3_c::kGain2, -90);
        set(EQ3_c::kFreq2, 3000);
        set(EQ3_c::kQ2, 400);
        set(EQ3_c::kGainHi, -25);
    }

    ParaSet_c* shared = nullptr;
    EQ3_c eq;
    TestBus in{"InsBuf", 2};
    TestBus out{"Out", 2};
};

TEST_F(EQ3Test, ParameterTableAsStored) {
    // The expected rows must match the stored descriptors entry for entry and in the same order.
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"Freq", kKindNumber, 20, 11000, 440, 0, "Hz", 4.0f, nullptr},
                     {"Gain", kKindNumber, -180, 180, 0, 1, "dB", 0.0f, nullptr},
                     {"Q", kKindNumber, 33, 1200, 100, 2, "Q", 4.0f, nullptr},
                     {"Freq", kKindNumber, 20, 11000, 440, 0, "Hz", 4.0f, nullptr},
                     {"Gain", kKindNumber, -180, 180, 0, 1, "dB", 0.0f, nullptr},
                     {"Q", kKindNumber, 33, 1200, 100, 2, "Q", 4.0f, nullptr},
                     {"Freq Lo", kKindNumber, 20, 1000, 100, 0, "Hz", 4.0f, nullptr},
                     {"Gain Lo", kKindDecibel, -96, 90, 0, 0, "dB", 0.0f, nullptr},
                     {"Freq Hi", kKindNumber, 440, 11000, 2000, 0, "Hz", 4.0f, nullptr},
                     {"Gain Lo", kKindDecibel, -96, 90, 0, 0, "dB", 0.0f, nullptr},
                 });
    // The current row is slot 0 of the shared set, the same row that set writes to.
    EXPECT_EQ(eq.getCurrentRow(), shared->getSlot(0));
    EXPECT_EQ(eq.getPartId(), 0x56455133);
}

TEST_F(EQ3Test, ProgramBlockRoundTripClampsOutOfRangeValues) {
    processor_test::expectProgramBlockRoundTrip(eq);
}

// The limit lies between 22000 and 22050 Hz: 22050 is accepted and 22000 is not. An equaliser with
// no parameter set is never ready, whatever its rate.
TEST_F(EQ3Test, ReadyOnlyAbove22000Hz) {
    EXPECT_TRUE(eq.isReady());
    eq.setSampleRate(22050.0f);
    EXPECT_TRUE(eq.isReady());
    eq.setSampleRate(22000.0f);
    EXPECT_FALSE(eq.isReady());
    EQ3_c bare;  // no parameter set
    bare.setSampleRate(44100.0f);
    EXPECT_FALSE(bare.isReady());
}

// lowG and highG are read at the fixture's rate, and lowG is unchanged at 96000 Hz.
TEST_F(EQ3Test, ShelfCoefficientsDoNotDependOnTheRate) {
    EXPECT_NEAR(eq.getCoefficients().lowG, 0.0078539, 1e-7);
    EXPECT_NEAR(eq.getCoefficients().highG, 0.15643, 1e-5);
    eq.setSampleRate(96000.0f);
    EXPECT_NEAR(eq.getCoefficients().lowG, 0.0078539, 1e-7);
}

// One case: a parameter, the value written to it over the defaults, and the mode bits expected
// afterwards.
struct ModeCase {
    int param;
    int value;
    int mode;
};

class EQ3ModeTest : public EQ3Test, public testing::WithParamInterface<ModeCase> {};

// Each case starts from the flat defaults, so only the band that was written can turn on.
TEST_P(EQ3ModeTest, BandGainDecidesTheMode) {
    set(GetParam().param, GetParam().value);
    EXPECT_EQ(eq.getMode(), GetParam().mode);
}

// Any nonzero band gain turns that band's bit on, whatever its sign. The low shelf at -96, shown
// as minus infinity, still counts as active. A frequency change alone leaves the mode at 0.
INSTANTIATE_TEST_SUITE_P(Bands, EQ3ModeTest,
                         testing::Values(ModeCase{EQ3_c::kGain1, 0, 0},
                                         ModeCase{EQ3_c::kGain1, 1, eq3::kBand1},
                                         ModeCase{EQ3_c::kGain1, -1, eq3::kBand1},
                                         ModeCase{EQ3_c::kGain2, 1, eq3::kBand2},
                                         ModeCase{EQ3_c::kGainLo, 1, eq3::kLowShelf},
                                         ModeCase{EQ3_c::kGainLo, -96, eq3::kLowShelf},  // -oo
                                         ModeCase{EQ3_c::kGainHi, -1, eq3::kHighShelf},
                                         ModeCase{EQ3_c::kFreq1, 1000, 0}));

// b0 is computed while the band's gain is 60. Once the gain is back at 0 the band is inactive, and
// moving its frequency to 5000 Hz must not recompute it.
TEST_F(EQ3Test, InactiveBandKeepsItsEarlierCoefficients) {
    set(EQ3_c::kGain1, 60);
    const double b0 = eq.getCoefficients().band1.b0;
    set(EQ3_c::kGain1, 0);
    set(EQ3_c::kFreq1, 5000);
    EXPECT_DOUBLE_EQ(eq.getCoefficients().band1.b0, b0);
}

// The plain statement of the cascade, stage by stage, each stage taking the
// previous one's output in single precision.
std::vector<float> cascade(const std::vector<float>& x, int mode, const eq3::Coefficients& c) {
    // Low shelf memory: low-pass, band-pass, the previous sample's band-pass and the high-pass of
    // the last two samples. hLp and hBp are the high shelf's low-pass and band-pass.
    double lLp = 0, lBp = 0, lPrevBp = 0, lHp1 = 0, lHp2 = 0, hLp = 0, hBp = 0;
    double p[2][4] = {};  // x1, x2, y1, y2
    const eq3::PeakCoefficients* bands[2] = {&c.band1, &c.band2};
    std::vector<float> y(x.size());
    // An offset of 1e-7 that flips sign every sample is added before each input is rounded to
    // float. The kernels must add the same offset, or the outputs would not match bit for bit.
    double d = -1e-7;
    for (size_t i = 0; i < x.size(); ++i) {
        double v = static_cast<float>(x[i] + d);
        d = -d;
        if (mode & eq3::kLowShelf) {
            // State-variable step: hp is what is left after the stored low and band parts are
            // taken away, and the low-pass memory is clamped to plus or minus 1.
            const double hp = v - lLp - lBp;
            lBp += c.lowG * hp;
            lLp = std::clamp(lLp + c.lowG * lBp, -1.0, 1.0);
            // The shelf output is the scaled low-pass plus the band-pass delayed by one sample and
            // the high-pass delayed by two.
            v = static_cast<float>(c.lowGain * lLp + lPrevBp + lHp2);
            lPrevBp = lBp;
            lHp2 = lHp1;
            lHp1 = hp;
        }
        for (int b = 0; b < 2; ++b) {
            if (!(mode & (b == 0 ? eq3::kBand1 : eq3::kBand2))) continue;
            const eq3::PeakCoefficients& k = *bands[b];
            double* s = p[b];
            const double out =
                (k.b0 * v + k.b1 * s[0] + k.b2 * s[1] - k.a1 * s[2] - k.a2 * s[3]) * k.inverseA0;
            s[1] = s[0];
            s[0] = v;
            s[3] = s[2];
            s[2] = out;
            v = static_cast<float>(out);
        }
        if (mode & eq3::kHighShelf) {
            const double hp = v - hLp - hBp;
            hBp += c.highG * hp;
            hLp = std::clamp(hLp + c.highG * hBp, -1.0, 1.0);
            // The high shelf adds the high-pass part scaled by the gain less one, so a unity gain
            // leaves v unchanged.
            v = static_cast<float>(v + c.highGainLess1 * hp);
        }
        y[i] = static_cast<float>(v);
    }
    return y;
}

class EQ3KernelTest : public EQ3Test, public testing::WithParamInterface<int> {};

// With all four stages active, each kernel mode uses its own subset of the same coefficients and
// is compared sample by sample with the cascade.
TEST_P(EQ3KernelTest, KernelIsTheCascadeOfItsActiveStages) {
    activateAll();
    ASSERT_EQ(eq.getMode(), 15);
    const int mode = GetParam();
    const std::vector<float> x = processor_test::noise(512, 0.6f);
    for (const bool stores : {false, true}) {
        eq3::ChannelState state;
        // The storing form gets a buffer filled with 5.0, and exact equality with the cascade
        // shows that it overwrites rather than adds. The other form starts from zeros, where
        // storing and adding give the same result.
        std::vector<float> y(512, stores ? 5.0f : 0.0f);
        eq3::kernel(mode, stores)(x.data(), y.data(), 512, state, eq.getCoefficients());
        const std::vector<float> expected = cascade(x, mode, eq.getCoefficients());
        for (int i = 0; i < 512; ++i) ASSERT_EQ(y[i], expected[i]) << "mode " << mode << " " << i;
    }
}

// Runs every mode from 1 up to, but not including, kModes.
INSTANTIATE_TEST_SUITE_P(Modes, EQ3KernelTest, testing::Range(1, eq3::kModes));

// Mode 0 has nothing to run and 16 lies past the table, so both forms return null for them.
TEST_F(EQ3Test, ModeZeroHasNoKernel) {
    EXPECT_EQ(eq3::kernel(0, false), nullptr);
    EXPECT_EQ(eq3::kernel(0, true), nullptr);
    EXPECT_EQ(eq3::kernel(16, true), nullptr);
}

// The output bus is the input bus, so the equaliser works in place. With mode 0 the samples must
// come back unchanged, first for a stereo write and then for a mono one.
TEST_F(EQ3Test, FlatSettingsLeaveTheBusBitIdenticalInPlace) {
    eq.setOutputBuses(&in.bus, nullptr);
    ASSERT_EQ(eq.getMode(), 0);
    const std::vector<float> l = processor_test::noise(128, 0.5f, 1);
    const std::vector<float> r = processor_test::noise(128, 0.5f, 2);
    in.start(128);
    in.putStereo(l, r);
    eq.processAudio(128);
    EXPECT_EQ(in.channel(0, 128), l);
    EXPECT_EQ(in.channel(1, 128), r);
    in.start(128);
    in.putMono(l);
    eq.processAudio(128);
    EXPECT_EQ(in.channel(0, 128), l);
}

// A mono input runs through the left channel's state only; the right channel's band and shelf
// memories stay at zero.
TEST_F(EQ3Test, MonoInputUsesOnlyTheLeftState) {
    activateAll();
    in.start(64);
    out.start(64);
    in.putMono(processor_test::noise(64, 0.5f));
    eq.processAudio(64);
    EXPECT_NE(eq.getChannelState(0).band1.y1, 0.0);
    EXPECT_EQ(eq.getChannelState(1).band1.y1, 0.0);
    EXPECT_EQ(eq.getChannelState(1).low.lp, 0.0);
}

// The right output must equal the bus's fill pattern plus the right input's own cascade. This
// shows the right channel keeps its own state and that the result is added to what the bus already
// held.
TEST_F(EQ3Test, StereoChannelsKeepTheirOwnState) {
    activateAll();
    const std::vector<float> l = processor_test::noise(64, 0.5f, 1);
    const std::vector<float> r = processor_test::noise(64, 0.5f, 2);
    in.start(64);
    out.start(64);
    in.putStereo(l, r);
    eq.processAudio(64);
    const std::vector<float> expectedR = cascade(r, 15, eq.getCoefficients());
    const std::vector<float> yr = out.channel(1, 64);
    for (int i = 0; i < 64; ++i) EXPECT_EQ(yr[i], bus_test::fillAt(i) + expectedR[i]) << i;
}

// After a block has left state in both channels, clearState zeroes it; one band field and one
// shelf field are checked per channel.
TEST_F(EQ3Test, ClearStateEmptiesBothChannels) {
    activateAll();
    in.start(64);
    out.start(64);
    in.putStereo(processor_test::noise(64, 0.5f, 1), processor_test::noise(64, 0.5f, 2));
    eq.processAudio(64);
    eq.clearState();
    for (int c = 0; c < 2; ++c) {
        EXPECT_EQ(eq.getChannelState(c).band2.x1, 0.0);
        EXPECT_EQ(eq.getChannelState(c).high.bp, 0.0);
    }
}

// When no input is written in the block, nothing is written to the output and the equaliser
// reports that it is not busy.
TEST_F(EQ3Test, SilentInputWritesNothing) {
    activateAll();
    in.start(64);
    out.start(64);
    eq.processAudio(64);
    EXPECT_EQ(out.bus.getWriteState(), InBuffer2_c::kNothingWritten);
    EXPECT_FALSE(eq.isBusy());
}

}  // namespace
