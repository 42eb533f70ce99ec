// The compressor: parameter table, gain curve and make-up, time constants,
// shared stereo detector, output volume, modulation of the ratio.
#include "sound/processors/effects/dynamics/compressor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/processors/effects/effect_test_support.h"

namespace {

using effect_test::Rig;
using C = Compressor_c;

double dbOf(float x) {
    return 20.0 * std::log10(std::fabs(static_cast<double>(x)));
}
float linearOf(double db) {
    return static_cast<float>(std::pow(10.0, db / 20.0));
}

TEST(CompressorTest, ParameterTableAsStored) {
    Rig<Compressor_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet, {
                          {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                          {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
                          {"Ratio", kKindNumber, 100, 1000, 100, 2, ":1", 4.0f, nullptr},
                          {"Threshold", kKindNumber, -240, 0, -150, 1, "dB", 0.0f, nullptr},
                          {"Release", kKindNumber, 1, 4000, 500, 3, "s", 4.0f, nullptr},
                          {"Attack", kKindNumber, 1, 4000, 500, 4, "s", 4.0f, nullptr},
                          {"Out Vol.", kKindDecibel, -151, 0, -30, 0, "dB", 0.0f, nullptr},
                      });
}

TEST(CompressorTest, ProgramBlockRoundTrip) {
    Rig<Compressor_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

TEST(CompressorTest, SteadyLevelsFollowTheCurve) {
    struct Case {
        double inDb;
        double outDb;
    };
    for (const Case c : {Case{-30.0, -16.5}, Case{-15.0, -1.5}, Case{0.0, 0.0}}) {
        SCOPED_TRACE(c.inDb);
        Rig<Compressor_c> rig;
        rig.set(C::kRatio, 1000);
        rig.set(C::kThreshold, -150);
        rig.set(C::kOutVolume, 0);
        rig.set(C::kAttack, 1);
        EXPECT_NEAR(rig.effect->getCurve().offset, 13.5, 1e-9);
        const std::vector<float> x = effect_test::constant(256, linearOf(c.inDb));
        effect_test::Stereo out;
        for (int block = 0; block < 40; ++block) out = rig.runMono(x);
        // The detector settles a few hundredths of a dB below a steady peak.
        EXPECT_NEAR(dbOf(out.left.back()), c.outDb, 0.05);
    }
}

// The gain above the threshold, as the curve states it in dB: the level's
// distance above the threshold divided by the ratio, plus the make-up offset.
double curveGain(const C::Curve& c, double e, double outputGain) {
    const double outDb = (20.0 * std::log10(e) - c.threshold) / c.ratio + c.threshold + c.offset;
    return std::pow(10.0, outDb / 20.0) * outputGain / e;
}

TEST(CompressorTest, GainAboveThresholdIsTheDecibelCurve) {
    for (const int ratio : {100, 150, 400, 1000}) {
        for (const float level : {0.2f, 0.5f, 0.9f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << ratio << " " << level);
            Rig<Compressor_c> rig;
            rig.set(C::kRatio, ratio);
            rig.set(C::kThreshold, -150);
            rig.set(C::kOutVolume, 0);
            rig.set(C::kAttack, 1);
            const effect_test::Stereo out = rig.runMono(effect_test::constant(256, level));
            const double e = rig.effect->getDetector();
            ASSERT_GE(e, rig.effect->getCurve().linearThreshold);
            const double expected = curveGain(rig.effect->getCurve(), e, 1.0) * level;
            // Within single precision's reach: far below anything audible.
            EXPECT_NEAR(out.left.back(), expected, 1e-6 * expected);
        }
    }
}

TEST(CompressorTest, TimeConstantsAt44100Hz) {
    Rig<Compressor_c> rig;
    rig.set(C::kAttack, 1);
    rig.set(C::kRelease, 500);
    EXPECT_NEAR(rig.effect->getAttackCoefficient(), 0.2268, 1e-4);
    EXPECT_NEAR(rig.effect->getReleaseCoefficient(), 0.999478, 1e-6);
}

// The steady output level of a loud input at "Ratio" 10, "Threshold" -24 dB,
// the shortest "Attack" and "Out Vol." 0 dB, after 1.5 s at the rate.
double steadyLevelDbAt(float rate) {
    Rig<Compressor_c> rig(rate);
    rig.set(C::kRatio, 1000);
    rig.set(C::kThreshold, -240);
    rig.set(C::kAttack, 1);
    rig.set(C::kOutVolume, 0);
    const std::vector<float> x = effect_test::constant(250, 0.5f);
    effect_test::Stereo out;
    for (int block = 0; block < static_cast<int>(rate * 1.5f) / 250; ++block) out = rig.runMono(x);
    return dbOf(out.left.back());
}

// Below 10 kHz too the detector follows the input: a loud steady signal
// leaves on the curve, as at 44100 Hz, instead of with the whole make-up gain
// (+21.6 dB).
TEST(CompressorTest, At8000HzLoudInputIsCompressedNotBoosted) {
    Rig<Compressor_c> rig(8000.0f);
    EXPECT_NEAR(rig.effect->getAttackCoefficient(), 1.0 / 8000.0 / 0.05, 1e-7);
    EXPECT_NEAR(rig.effect->getReleaseCoefficient(), std::pow(0.00001, 1.0 / 4000.0), 1e-7);
    const double level = steadyLevelDbAt(8000.0f);
    // -6 dB in, -6 / 10 dB out (the detector settles a little below the peak).
    EXPECT_NEAR(level, dbOf(0.5f) / 10.0, 0.1);
    EXPECT_NEAR(level, steadyLevelDbAt(44100.0f), 0.1);
}

TEST(CompressorTest, RatioOneIsTheOutputGainAtEveryLevel) {
    Rig<Compressor_c> rig;  // "Out Vol." -6 dB: 30 steps of 1.0233738
    const float outputGain = static_cast<float>(std::pow(1.0233738, -30.0));
    for (const float level : {0.001f, 0.1f, 0.9f}) {
        const effect_test::Stereo out = rig.runMono(effect_test::constant(64, level));
        EXPECT_NEAR(out.left.back(), level * outputGain, 1e-6f);
    }
}

TEST(CompressorTest, BottomOutputVolumeIsSilence) {
    Rig<Compressor_c> rig;
    rig.set(C::kOutVolume, -151);
    const effect_test::Stereo out = rig.runMono(effect_test::constant(64, 0.5f));
    EXPECT_EQ(out.left.back(), 0.0f);
}

TEST(CompressorTest, OneDetectorForBothSides) {
    Rig<Compressor_c> rig;
    rig.set(C::kRatio, 1000);
    rig.set(C::kOutVolume, 0);
    const std::vector<float> quiet = effect_test::constant(256, 0.01f);
    const std::vector<float> loud = effect_test::constant(256, 1.0f);
    effect_test::Stereo out;
    for (int block = 0; block < 20; ++block) out = rig.runStereo(quiet, loud);
    // The loud right side sets the gain of the quiet left side, which alone
    // would get the whole make-up gain.
    const float gain = out.right.back() / 1.0f;
    EXPECT_NEAR(out.left.back(), 0.01f * gain, 1e-7);
    EXPECT_LT(gain, rig.effect->getCurve().makeup * 0.5f);
}

TEST(CompressorTest, ModulationInputRaisesTheRatio) {
    Rig<Compressor_c> rig;
    *rig.effect->getModulationInput(0) = 0.5f;
    rig.effect->modulate();
    EXPECT_DOUBLE_EQ(rig.effect->getCurve().ratio, 3.0);
}

TEST(CompressorTest, NoteStartRestartsTheDetector) {
    Rig<Compressor_c> rig;
    rig.effect->beginNote(0, Note_c(60, 100), false);
    EXPECT_EQ(rig.effect->getDetector(), 0.5f);
    rig.runMono(effect_test::constant(16, 0.0f));
    rig.effect->beginNote(0, Note_c(60, 100), true);
    EXPECT_LT(rig.effect->getDetector(), 0.5f);
}

}  // namespace
