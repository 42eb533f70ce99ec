// The hi-hats: the two variants' parameter tables, the closed hat sounding
// the same on every note and the open one not, its length, and a rate too
// low for the filter.
#include "sound/sources/drums/hat_open1.h"

#include <gtest/gtest.h>

#include "drum_test_support.h"
#include "platform/os/random.h"

namespace {

using Rig = drum_test::Rig<HatOpen1_c>;

// Passed to each Rig as its setup callback along with a pitch pointer; false selects the variant
// that the first test shows reports isClosed() false.
void openHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(false, pitch);
}
void closedHat(HatOpen1_c& g, const float* pitch) {
    g.setVariant(true, pitch);
}

// Both variants keep the same six names and kinds and the same high-pass range, but the closed one
// moves most defaults and several ranges, such as a 10–110 ms decay against 150–1200 ms.
TEST(HatOpen1Test, EachVariantDefinesItsOwnRanges) {
    Rig open(drum_test::kRate, openHat);
    Rig closed(drum_test::kRate, closedHat);
    EXPECT_FALSE(open.generator.isClosed());
    EXPECT_TRUE(closed.generator.isClosed());
    processor_test::expectParameterTable(
        *open.set, {
                       {"N-Flt.Cutoff", kKindNumber, 5500, 22000, 14000, 0, "Hz", 0.0f, nullptr},
                       {"N-Env decay", kKindNumber, 150, 1200, 400, 0, "ms", 0.0f, nullptr},
                       {"N-Flt.Res.", kKindNumber, 20, 80, 50, 0, "%", 0.0f, nullptr},
                       {"N-Flt.Depth.", kKindNumber, -20, 20, 0, 0, "%", 0.0f, nullptr},
                       {"rel HP Cutoff", kKindNumber, 125, 990, 300, 3, "%", 0.0f, nullptr},
                       {"N-Env shape", kKindNumber, 1, 5, 3, 0, "", 0.0f, nullptr},
                   });
    processor_test::expectParameterTable(
        *closed.set, {
                         {"N-Flt.Cutoff", kKindNumber, 5500, 22000, 20000, 0, "Hz", 0.0f, nullptr},
                         {"N-Env decay", kKindNumber, 10, 110, 40, 0, "ms", 0.0f, nullptr},
                         {"N-Flt.Res.", kKindNumber, 30, 90, 60, 0, "%", 0.0f, nullptr},
                         {"N-Flt.Depth.", kKindNumber, -20, 60, 25, 0, "%", 0.0f, nullptr},
                         {"rel HP Cutoff", kKindNumber, 125, 990, 350, 3, "%", 0.0f, nullptr},
                         {"N-Env shape", kKindNumber, 1, 5, 1, 0, "", 0.0f, nullptr},
                     });
    // The part id is checked on the open rig only, and the program block round trip on the closed
    // one only.
    EXPECT_EQ(open.generator.getPartId(), 0x47443033);
    processor_test::expectProgramBlockRoundTrip(closed.generator);
}

TEST(HatOpen1Test, ClosedHatSoundsTheSameOnEveryNote) {
    Rig rig(drum_test::kRate, closedHat);
    rig.start();
    // The closed hat resets its noise to the fixed state 22222 on each start, so a second note at
    // key 40 still renders the same 512 samples.
    EXPECT_EQ(rig.generator.getNoiseState(), 22222u);
    const std::vector<float> first = rig.block(512);
    rig.start(40);
    EXPECT_EQ(rig.block(512), first);
}

TEST(HatOpen1Test, OpenHatStartsFromARandomState) {
    Rig rig(drum_test::kRate, openHat);
    // Seeded once only: the two starts draw successive values from the process generator, so their
    // noise, and with it their blocks, differ.
    vintrel::os::seedRandom(11);
    rig.start();
    const std::vector<float> first = rig.block(512);
    rig.start();
    EXPECT_NE(rig.block(512), first);
}

TEST(HatOpen1Test, NoteLastsItsEnvelopeDecay) {
    Rig rig(drum_test::kRate, closedHat);
    rig.start();
    // 40 ms.
    EXPECT_NEAR(rig.framesToFinish(10000), 1764, 2);
    // At 44100 Hz the default 40 ms decay is 1764 frames; once the note finishes, the level is
    // exactly zero and not just small.
    EXPECT_EQ(rig.generator.getLevel(), 0.0f);
}

TEST(HatOpen1Test, AtOrBelow1000HzTheFilterKeepsItsCoefficients) {
    Rig rig(1000.0f, closedHat);
    rig.start();
    // At a 1000 Hz rate both coefficients stay zero; at the usual rate the high-pass coefficient
    // is the default rel HP Cutoff of 350 read with three decimals, 0.35.
    EXPECT_EQ(rig.generator.getFilter().baseCoefficient, 0.0f);
    EXPECT_EQ(rig.generator.getHighpassCoefficient(), 0.0f);
    Rig usual(drum_test::kRate, closedHat);
    usual.start();
    EXPECT_GT(usual.generator.getFilter().baseCoefficient, 0.0f);
    EXPECT_FLOAT_EQ(usual.generator.getHighpassCoefficient(), 0.35f);
}

// Pitch modulation far past the top cutoff raises the high-pass only as far
// as it stays stable: the note stays finite.
TEST(HatOpen1Test, StrongPitchModulationKeepsTheHighPassStable) {
    Rig rig(drum_test::kRate, closedHat);
    rig.pitchMod = 1.0f;
    rig.start();
    // Four octaves up, 0.35 × 20000 × 16 / (0.49 × 44100) would be about 5.2, so the coefficient
    // is held at 1.99 and the note stays finite.
    EXPECT_FLOAT_EQ(rig.generator.getHighpassCoefficient(), 1.99f);
    EXPECT_TRUE(drum_test::allFinite(rig.untilFinished(8192)));
    rig.pitchMod = 0.05f;  // 1.15 × 20000 Hz: just past the top, as described
    rig.start();
    // Below the cap it is the relative cutoff times the modulated top cutoff over 0.49 of the
    // rate: 1.1486983 is 2 to the 0.2, and 0.35 × 20000 × 1.1487 / 21609 is about 0.372.
    EXPECT_NEAR(rig.generator.getHighpassCoefficient(),
                0.35f * 20000.0f * 1.1486983f / (0.49f * drum_test::kRate), 1e-5f);
}

}  // namespace
