// The tom: its parameter table, the start ratio cut at 0.45 of the rate, the
// 0.3 ms attack, and the noise burst.
#include "sound/sources/drums/zr_toms.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"

namespace {

using drum_test::kRate;
using Rig = drum_test::Rig<ZRToms_c>;

TEST(ZRTomsTest, ParameterTableAsStored) {
    Rig rig;
    // Unlike the snare's table this one has P-Env shape and N-Volume, has no filter rows, and its
    // noise volume bottoms out at -121.
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"Wave shape", kKindNumber, 0, 999, 0, 0, "", 2.0f, nullptr},
                      {"Base freq.", kKindNumber, 50, 3000, 86, 0, "Hz", 2.0f, nullptr},
                      {"P-Env depth", kKindNumber, 0, 64, 32, 0, "", 0.0f, nullptr},
                      {"P-Env shape", kKindNumber, 1, 32, 20, 0, "", 0.0f, nullptr},
                      {"A-Env attack", kKindNumber, 0, 99, 3, 1, "ms", 0.0f, nullptr},
                      {"A-Env decay", kKindNumber, 15, 999, 500, 0, "ms", 1.0f, nullptr},
                      {"N-Volume", kKindDecibel, -121, 60, 0, 0, "dB", 0.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47443032);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

TEST(ZRTomsTest, StartRatioAboveTheLimitIsCutTo045OfTheRate) {
    Rig rig;
    // 3000 Hz with the deepest pitch envelope would start far above half the rate, so the start
    // frequency is cut to 0.45 × 44100 = 19845 Hz.
    rig.setValue(ZRToms_c::kBaseFreq, 3000);
    rig.setValue(ZRToms_c::kPEnvDepth, 64);
    rig.start();
    // One frame is rendered so the increment holds the envelope's first step; scaling it by rate /
    // 2 puts it in hertz for the comparison.
    rig.block(1);
    EXPECT_NEAR(rig.generator.getIncrement() * kRate / 2.0f, 19845.0f, 0.5f);
}

TEST(ZRTomsTest, AttackOf03MsRisesOver14Frames) {
    Rig rig;
    rig.start();
    EXPECT_EQ(rig.generator.getAmplitude().stage, drum::AttackDecay::kAttack);
    // A 0.3 ms attack is 13.23 frames at 44100, so after 13 frames the level is about 0.983 and
    // still rising; the 14th frame crosses 1 and turns the stage to decay.
    rig.block(13);
    EXPECT_EQ(rig.generator.getAmplitude().stage, drum::AttackDecay::kAttack);
    rig.block(1);
    EXPECT_EQ(rig.generator.getAmplitude().stage, drum::AttackDecay::kDecay);
}

TEST(ZRTomsTest, NoiseAtMinusInfinityLeavesOnlyTheBody) {
    Rig quiet;
    // -121 is the bottom of N-Volume and turns the noise off.
    quiet.setValue(ZRToms_c::kNVolume, -121);
    quiet.start();
    EXPECT_FALSE(quiet.generator.isNoiseOn());
    Rig loud;
    loud.start();
    EXPECT_TRUE(loud.generator.isNoiseOn());
    const std::vector<float> a = quiet.block(64);
    const std::vector<float> b = loud.block(64);
    // Both rigs play the same body, so the first 64 frames differ only through the noise.
    EXPECT_NE(a, b);
    // The body ends after its attack and 500 ms of decay, counted in single
    // precision as the voice counts it.
    float level = 0.0f;
    int frames = 0;
    while (level < 1.0f) level += 1000.0f / (0.3f * drum_test::kRate), ++frames;
    EXPECT_EQ(frames, 14);
    while (level > 0.0f) level += -1000.0f / (drum_test::kRate * 500.0f), ++frames;
    // In exact arithmetic the count is 14 attack frames plus 22050 of decay, 22064; the wide
    // tolerance lets the float accumulation land anywhere near that.
    EXPECT_NEAR(frames, 22064, 1500);
    // framesToFinish counts from after the 64 frames already rendered, so they are added back.
    EXPECT_EQ(quiet.framesToFinish(30000) + 64, frames);
}

}  // namespace
