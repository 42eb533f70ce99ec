// The second snare: its parameter table, the mix gains, the body delay, the
// two decays, filter states kept over a note start with keepState, and a
// seed from the process's generator.
#include "sound/sources/drums/snare2.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"
#include "platform/os/random.h"

namespace {

using Rig = drum_test::Rig<Snare2_c>;

TEST(Snare2Test, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Osc Freq", kKindNumber, 65, 524, 185, 0, "", 0.0f, nullptr},
                      {"Osc Decay", kKindNumber, 60, 800, 250, 0, "ms", 2.0f, nullptr},
                      {"Noi Freq", kKindNumber, 100, 10000, 6000, 0, "Hz", 4.0f, nullptr},
                      {"Noi Decay", kKindNumber, 20, 150, 100, 0, "%", 0.0f, nullptr},
                      {"Resonance", kKindNumber, 0, 90, 8, 0, "%", 0.0f, nullptr},
                      {"F-Env Depth", kKindNumber, 0, 100, 50, 0, "%", 0.0f, nullptr},
                      {"Noise Mix", kKindNumber, -100, 100, 20, 2, "", 0.0f, nullptr},
                      {"Knarks Effect", kKindNumber, 0, 100, 15, 0, "%", 0.0f, nullptr},
                      {"Body delay", kKindNumber, 0, 100, 0, 1, "ms", 2.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47443035);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(Snare2Test, NoiseOutlastsTheOscillatorByItsDecayShare) {
    Rig rig;
    rig.setValue(Snare2_c::kNoiDecay, 150);
    rig.start();
    EXPECT_TRUE(rig.generator.isOscillatorOn());
    rig.block(256);
    // 250 ms of oscillator, 375 ms of noise.
    int frames = 256;
    while (rig.generator.isOscillatorOn() && frames < 20000) rig.block(1), ++frames;
    EXPECT_NEAR(frames, 11025, 3);
    EXPECT_TRUE(rig.generator.isNoiseOn());
    EXPECT_NEAR(frames + rig.framesToFinish(20000), 16538, 8);
}

TEST(Snare2Test, BodyDelayHoldsTheOscillatorButNotTheNoise) {
    Rig rig;
    rig.setValue(Snare2_c::kBodyDelay, 100);
    rig.start();
    const std::vector<float> x = rig.block(441);
    EXPECT_GT(drum_test::peakOf(x), 0.01f);
    EXPECT_FLOAT_EQ(rig.generator.getPhase(), 0.0f);
    EXPECT_FLOAT_EQ(rig.generator.getOscillatorLevel(), 1.0f);
    rig.block(1);
    EXPECT_LT(rig.generator.getOscillatorLevel(), 1.0f);
}

TEST(Snare2Test, KeepStateCarriesTheFilterOver) {
    Rig rig;
    rig.start();
    rig.block(300);
    const double state = rig.generator.getLowpassState();
    ASSERT_NE(state, 0.0);
    rig.start(60, 100, true);
    EXPECT_EQ(rig.generator.getLowpassState(), state);
    rig.start(60, 100, false);
    EXPECT_EQ(rig.generator.getLowpassState(), 0.0);
}

TEST(Snare2Test, NoiseSeedComesFromTheProcessGenerator) {
    Rig rig;
    vintrel::os::seedRandom(3);
    rig.start();
    const std::vector<float> first = rig.block(256);
    vintrel::os::seedRandom(3);
    rig.start();
    EXPECT_EQ(rig.block(256), first);
}

TEST(Snare2Test, NoiseMixSetsBothGains) {
    // Full noise silences the oscillator's own part; only the ring and the
    // noise remain, so the output changes with the mix.
    Rig a;
    Rig b;
    a.setValue(Snare2_c::kNoiseMix, -100);
    b.setValue(Snare2_c::kNoiseMix, 100);
    vintrel::os::seedRandom(9);
    a.start();
    vintrel::os::seedRandom(9);
    b.start();
    EXPECT_NE(a.block(128), b.block(128));
}

// Pitch modulation never pushes the oscillator past half the rate.
TEST(Snare2Test, OscillatorNeverRunsAboveHalfTheRate) {
    Rig rig(8000.0f);
    rig.setValue(Snare2_c::kOscFreq, 524);
    rig.setValue(Snare2_c::kNoiseMix, -100);
    rig.pitchMod = 1.0f;
    rig.start();
    const std::vector<float> x = rig.untilFinished(20000);
    EXPECT_TRUE(drum_test::allFinite(x));
    EXPECT_LE(drum_test::peakOf(x), 2.0f);
    EXPECT_LE(rig.generator.getPhase(), 2.0f);
}

}  // namespace
