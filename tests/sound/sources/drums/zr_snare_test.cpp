// The first snare: its parameter table, oscillator levels above 0 dB that
// trim the noise instead, an oscillator at minus infinity, and the note's end.
#include "sound/sources/drums/zr_snare.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"

namespace {

using Rig = drum_test::Rig<ZRSnare_c>;

// Every descriptor field of every parameter is pinned in stored order, so renaming, reordering or
// re-ranging any entry fails here.
TEST(ZRSnareTest, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"O-Volume", kKindDecibel, -201, 100, 0, 0, "dB", 0.0f, nullptr},
                      {"Wave shape", kKindNumber, 0, 999, 0, 0, "", 2.0f, nullptr},
                      {"Base freq.", kKindNumber, 100, 300, 130, 0, "Hz", 2.0f, nullptr},
                      {"P-Env depth", kKindNumber, 0, 64, 40, 0, "", 0.0f, nullptr},
                      {"A-Env attack", kKindNumber, 0, 99, 0, 1, "ms", 0.0f, nullptr},
                      {"A-Env decay", kKindNumber, 15, 999, 80, 0, "ms", 1.0f, nullptr},
                      {"N-Flt.Cutoff", kKindNumber, 80, 20000, 11000, 0, "Hz", 4.0f, nullptr},
                      {"N-Env decay", kKindNumber, 15, 999, 150, 0, "ms", 1.0f, nullptr},
                      {"N-Flt.Res.", kKindNumber, 0, 100, 0, 0, "%", 5.0f, nullptr},
                      {"N-Flt.Depth.", kKindNumber, -100, 100, 0, 0, "%", 0.0f, nullptr},
                      {"N-Flt.HPF", kKindNumber, 0, 200, 0, 0, "%", 2.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47443034);
    // The generator's program block must come back unchanged after being written out and read in.
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(ZRSnareTest, OscillatorAbove0dBTrimsTheNoiseInstead) {
    Rig rig;
    rig.setValue(ZRSnare_c::kOVolume, 50);  // +10 dB
    rig.start();
    // Above 0 dB the oscillator stays at unity and the excess cuts the noise instead: +10 dB is a
    // gain of about 3.162, and 1 - 0.3162 ≈ 0.684.
    EXPECT_FLOAT_EQ(rig.generator.getOscillatorGain(), 1.0f);
    // 1 - 0.1 × the gain of +10 dB in 0.2 dB steps.
    EXPECT_NEAR(rig.generator.getNoiseTrim(), 0.684f, 0.002f);
    // A second rig covers the other branch: below 0 dB the oscillator takes the gain itself,
    // 10^(-6/20) ≈ 0.501, and the noise keeps full level.
    Rig plain;
    plain.setValue(ZRSnare_c::kOVolume, -30);  // -6 dB
    plain.start();
    EXPECT_NEAR(plain.generator.getOscillatorGain(), 0.501f, 0.001f);
    EXPECT_FLOAT_EQ(plain.generator.getNoiseTrim(), 1.0f);
}

TEST(ZRSnareTest, OscillatorAtMinusInfinityLeavesOnlyTheNoise) {
    Rig rig;
    // -201 is the bottom of the O-Volume range in the table, and at that value the oscillator is
    // switched off rather than made quiet.
    rig.setValue(ZRSnare_c::kOVolume, -201);
    rig.start();
    EXPECT_FALSE(rig.generator.isOscillatorOn());
    EXPECT_TRUE(rig.generator.isNoiseOn());
    // The first 512 frames must still sound from the noise alone; the frames left to finish plus
    // these 512 come to 0.15 s × 44100 = 6615.
    EXPECT_GT(drum_test::peakOf(rig.block(512)), 0.01f);
    // 150 ms of noise.
    EXPECT_NEAR(rig.framesToFinish(20000) + 512, 6615, 2);
}

TEST(ZRSnareTest, FilterCoefficientsFollowDepthAndHighPass) {
    Rig rig;
    // A negative depth sets invert and splits the cutoff's sine between the two coefficients: at
    // -40 %, 0.4 of it is the depth part and the remaining 0.6 the base.
    rig.setValue(ZRSnare_c::kNFltDepth, -40);
    rig.setValue(ZRSnare_c::kNFltRes, 25);
    rig.setValue(ZRSnare_c::kNFltHpf, 100);
    rig.setValue(ZRSnare_c::kNFltCutoff, 1000);
    rig.start();
    const drum::ResonantNoiseFilter& f = rig.generator.getFilter();
    // For 1000 Hz at 44100 this is sin(0.0712) ≈ 0.0712.
    const float s = static_cast<float>(std::sin(3.141592653589793 * 1000.0 / drum_test::kRate));
    EXPECT_TRUE(f.invert);
    EXPECT_NEAR(f.depthCoefficient, 0.4f * s, 1e-7f);
    EXPECT_NEAR(f.baseCoefficient, 0.6f * s, 1e-7f);
    EXPECT_NEAR(f.resonance, 0.475f, 1e-6f);
    // At an HPF of 100 % the coefficient is 2 × cutoff / rate, 2000 / 44100 ≈ 0.0454.
    EXPECT_NEAR(rig.generator.getHighpassCoefficient(), 1000.0f * 2.0f / drum_test::kRate, 1e-6f);
    // The rig starts again so the new value is taken; at 0 % the coefficient does not drop to zero
    // but stops at 0.0004.
    rig.setValue(ZRSnare_c::kNFltHpf, 0);
    rig.start();
    EXPECT_FLOAT_EQ(rig.generator.getHighpassCoefficient(), 0.0004f);
}

}  // namespace
