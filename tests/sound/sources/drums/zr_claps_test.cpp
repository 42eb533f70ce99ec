// The claps: their parameter table, the clap rhythm with its release, eight
// claps that read only the seven pattern gaps, and damping into the release.
#include "sound/sources/drums/zr_claps.h"

#include <gtest/gtest.h>

#include <vector>

#include "drum_test_support.h"

namespace {

using Rig = drum_test::Rig<ZRClaps_c>;

TEST(ZRClapsTest, ParameterTableAsStored) {
    Rig rig;
    processor_test::expectParameterTable(
        *rig.set, {
                      {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                      {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                      {"Claps", kKindNumber, 2, 8, 4, 0, "ms", 0.0f, nullptr},
                      {"Decays", kKindNumber, 30, 500, 100, 1, "ms", 2.0f, nullptr},
                      {"Gap Scaling", kKindNumber, 250, 4000, 1000, 1, "%", 0.0f, nullptr},
                      {"Release", kKindNumber, 15, 1500, 80, 0, "ms", 2.0f, nullptr},
                      {"Env.Shape", kKindNumber, 1, 10, 3, 0, "", 0.0f, nullptr},
                      {"Cutoff", kKindNumber, 200, 3000, 900, 0, "Hz", 0.0f, nullptr},
                  });
    EXPECT_EQ(rig.generator.getPartId(), 0x47503032);
    processor_test::expectProgramBlockRoundTrip(rig.generator);
}

// The frame at which each clap starts, found frame by frame.
std::vector<int> clapStarts(Rig& rig, int limit) {
    std::vector<int> starts = {0};
    for (int frame = 1; frame <= limit && rig.generator.isSounding(); ++frame) {
        rig.block(1);
        if (rig.generator.isSounding() &&
            rig.generator.getClapIndex() != static_cast<int>(starts.size()) - 1) {
            starts.push_back(frame);
        }
    }
    return starts;
}

TEST(ZRClapsTest, ClapsFollowTheirRhythmAndEndWithTheRelease) {
    struct Case {
        int claps;
        std::vector<int> starts;
    };
    const Case cases[] = {
        {4, {0, 441, 970, 1278}},
        {2, {0, 441}},
    };
    for (const Case& c : cases) {
        Rig rig;
        rig.setValue(ZRClaps_c::kClaps, c.claps);
        rig.start();
        EXPECT_EQ(rig.generator.getGap(c.claps - 1), 3528) << c.claps;
        EXPECT_EQ(clapStarts(rig, 10000), c.starts) << c.claps;
        EXPECT_FALSE(rig.generator.isSounding());
        EXPECT_TRUE(rig.finished);
        // The release ran its 3528 frames after the last clap started.
        Rig again;
        again.setValue(ZRClaps_c::kClaps, c.claps);
        again.start();
        EXPECT_EQ(again.framesToFinish(10000), c.starts.back() + 3528) << c.claps;
    }
}

// Only the claps before the release take a gap from the seven-entry pattern.
TEST(ZRClapsTest, EightClapsReadNoGapPastThePattern) {
    Rig rig;
    rig.setValue(ZRClaps_c::kClaps, 8);
    rig.start();
    const int expected[] = {441, 529, 308, 396, 485, 352, 441, 3528};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(rig.generator.getGap(i), expected[i]) << i;
    EXPECT_FLOAT_EQ(rig.generator.getDecayStep(7), 1000.0f / (80.0f * drum_test::kRate));
}

TEST(ZRClapsTest, GapScalingStretchesThePattern) {
    Rig rig;
    rig.setValue(ZRClaps_c::kGapScaling, 2000);  // 200 %
    rig.start();
    EXPECT_EQ(rig.generator.getGap(0), 882);
    EXPECT_EQ(rig.generator.getGap(1), 1058);
}

TEST(ZRClapsTest, DampingJumpsToTheReleaseAndFadesWithin5Ms) {
    Rig rig;
    rig.start();
    rig.block(100);
    rig.generator.damp();
    EXPECT_EQ(rig.generator.getClapIndex(), 3);
    rig.block(221);
    EXPECT_LE(rig.generator.getEnvelope(), 0.00001f);
    // The running countdown goes on; at its end the voice stops.
    EXPECT_EQ(rig.framesToFinish(1000), 441 - 321);
}

TEST(ZRClapsTest, PitchModulationMovesTheCutoffUpTo8000Hz) {
    Rig rig;
    rig.setValue(ZRClaps_c::kCutoff, 3000);
    rig.pitchMod = 1.0f;
    rig.start();
    EXPECT_NEAR(rig.generator.getCoefficient(),
                2.0f * std::sin(3.14159265f * 8000.0f / drum_test::kRate), 1e-6f);
}

}  // namespace
