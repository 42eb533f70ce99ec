// The second kick: its parameter table, the start phase after a body delay,
// velocity scaling, the noise that rides on the amplitude, pitch modulation
// of the sweep limit and the noise, and seeds from the process's generator.
#include "sound/sources/drums/kick1.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"
#include "platform/os/random.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<Kick1_c>;

TEST(Kick1Test, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Wave shape", kKindNumber, 80, 160, 100, 0, "", 0.0f, nullptr},
                      {"Base freq.", kKindNumber, 20, 120, 55, 0, "Hz", 2.0f, nullptr},
                      {"P-Env depth", kKindNumber, 28, 76, 52, 0, "", 0.0f, nullptr},
                      {"P-Env decay", kKindNumber, 50, 250, 75, 0, "ms", 1.0f, nullptr},
                      {"P-Env shape", kKindNumber, 8, 28, 16, 0, "", 0.0f, nullptr},
                      {"A-Env decay", kKindNumber, 85, 300, 180, 0, "ms", 1.0f, nullptr},
                      {"A-Env shape", kKindNumber, 0, 1, 0, 0, "", 0.0f, nullptr},
                      {"N-Volume", kKindDecibel, -106, 15, -45, 0, "dB", 0.0f, nullptr},
                      {"Body delay", kKindNumber, 0, 100, 0, 1, "ms", 2.0f, nullptr},
                      {"Osc Phase", kKindNumber, 0, 100, 0, 2, "%", 2.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47443031);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(Kick1Test, AfterTheBodyDelayThePhaseStartsAtOscPhase) {
    Rig rig;
    rig.setValue(Kick1_c::kBodyDelay, 100);
    rig.setValue(Kick1_c::kOscPhase, 50);
    rig.setValue(Kick1_c::kNVolume, -106);
    rig.start();
    EXPECT_FLOAT_EQ(rig.generator.getPhase(), -441.0f);
    for (float v : rig.block(441)) ASSERT_EQ(v, 0.0f);
    EXPECT_FLOAT_EQ(rig.generator.getPhase(), 0.5f);
    Rig direct;
    direct.setValue(Kick1_c::kOscPhase, 25);
    direct.start();
    EXPECT_FLOAT_EQ(direct.generator.getPhase(), 0.25f);
}

TEST(Kick1Test, OutputScalesWithVelocityAndEndsWithTheDecay) {
    Rig soft;
    Rig hard;
    soft.start(60, 32);
    hard.start(60, 127);
    vintrel::os::seedRandom(5);
    soft.start(60, 32);
    vintrel::os::seedRandom(5);
    hard.start(60, 127);
    const std::vector<float> a = soft.block(512);
    const std::vector<float> b = hard.block(512);
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_NEAR(a[i], b[i] * 32.0f / 127.0f, 1e-6f) << i;
    }
    // 180 ms of decay; the noise ends with it.
    EXPECT_NEAR(hard.framesToFinish(10000) + 512, 7938, 8);
    EXPECT_TRUE(hard.generator.hasEnded());
}

// The noise seed comes from the process's generator: the same seed there
// gives the same note.
TEST(Kick1Test, NoiseSeedComesFromTheProcessGenerator) {
    Rig rig;
    vintrel::os::seedRandom(77);
    rig.start();
    const std::vector<float> first = rig.block(256);
    vintrel::os::seedRandom(77);
    rig.start();
    EXPECT_EQ(rig.block(256), first);
    vintrel::os::seedRandom(78);
    rig.start();
    EXPECT_NE(rig.block(256), first);
}

TEST(Kick1Test, PitchModulationRecutsTheSweepAndQuietensTheNoise) {
    Rig rig;
    rig.setValue(Kick1_c::kBaseFreq, 120);
    rig.setValue(Kick1_c::kPEnvDepth, 76);
    rig.start();
    const float gain = rig.generator.getNoiseGain();
    Rig up;
    up.setValue(Kick1_c::kBaseFreq, 120);
    up.setValue(Kick1_c::kPEnvDepth, 76);
    up.pitchMod = 0.5f;  // two octaves
    up.start();
    EXPECT_NEAR(up.generator.getNoiseGain(), gain * 0.5f, 1e-6f);
    EXPECT_NEAR(up.generator.getSweep().ratio * 120.0f * 4.0f, 0.45f * kRate, 0.01f);
    up.block(1);
    EXPECT_NEAR(up.generator.getIncrement() * kRate / 2.0f, 0.45f * kRate, 0.5f);
}

// The noise low-pass stays below half the rate under pitch modulation, where
// its coefficient would turn negative and the noise grow without end.
TEST(Kick1Test, NoiseFilterStaysBelowHalfTheRate) {
    Rig rig(2000.0f);
    rig.pitchMod = 1.0f;
    rig.start();
    const std::vector<float> x = rig.untilFinished(20000);
    EXPECT_TRUE(drum_test::allFinite(x));
    EXPECT_LT(drum_test::peakOf(x), 4.0f);
}

}  // namespace
