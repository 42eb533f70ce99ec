// The wah: parameter table, frequency at silence and at full scale, resonance
// and tail, dry/wet and level, resume and readiness.
#include "sound/processors/effects/filter/wah_wah.h"

#include <gtest/gtest.h>

#include "sound/processors/effects/effect_test_support.h"

namespace {

using effect_test::Rig;
using W = WahWah_c;

TEST(WahWahTest, ParameterTableAsStored) {
    Rig<WahWah_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet, {
                          {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                          {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
                          {"Filter Wet", kKindNumber, 0, 100, 100, 2, "%", 0.0f, nullptr},
                          {"Cutoff", kKindNumber, 40, 20000, 440, 0, "Hz", 4.0f, nullptr},
                          {"Resonance", kKindNumber, 0, 100, 0, 2, "%", 0.0f, nullptr},
                          {"Level (D+W)", kKindDecibel, -61, 30, 0, 0, "dB", 0.0f, nullptr},
                          {"Sesivety", kKindNumber, 1, 1000, 100, 3, "%", 4.0f, nullptr},
                          {"Attack", kKindNumber, 5, 8000, 200, 3, "ms", 4.0f, nullptr},
                          {"Release", kKindNumber, 5, 8000, 2000, 3, "ms", 4.0f, nullptr},
                      });
}

TEST(WahWahTest, ProgramBlockRoundTrip) {
    Rig<WahWah_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// The base is 2 * 440 / 44100, about 0.0199546, from the default 440 Hz cutoff. After one silent
// block the working frequency is 0.0395111.
TEST(WahWahTest, SilenceLeavesTheCutoff) {
    Rig<WahWahR_c> rig;
    EXPECT_NEAR(rig.effect->getShape().base, 0.0199546, 1e-7);
    const std::vector<float> silence(64, 0.0f);
    rig.runStereo(silence, silence);
    EXPECT_NEAR(rig.effect->getFrequency(), 0.0395111, 1e-7);
}

// Forty blocks of full-scale input bring the left envelope within 2e-6 of 1, and the working
// frequency to 0.3915292.
TEST(WahWahTest, FullScaleSweepsUp) {
    Rig<WahWahR_c> rig;
    rig.set(W::kAttack, 5);  // a fast attack lets the float envelope reach 1 closely
    const std::vector<float> full(256, 1.0f);
    for (int block = 0; block < 40; ++block) rig.runStereo(full, full);
    EXPECT_NEAR(rig.effect->getChannel(0).envelope, 1.0f, 2e-6);
    EXPECT_NEAR(rig.effect->getFrequency(), 0.3915292, 1e-6);
}

// Resonance 100 maps to exactly 1 with a 3600 s tail; 97 gives a 9.1 s tail and 50 gives 0.1 s.
TEST(WahWahTest, ResonanceAndTail) {
    Rig<WahWah_c> rig;
    rig.set(W::kResonance, 100);
    EXPECT_DOUBLE_EQ(rig.effect->getShape().resonance, 1.0);
    EXPECT_EQ(rig.effect->getTailSeconds(), 3600.0f);
    rig.set(W::kResonance, 97);
    EXPECT_NEAR(rig.effect->getTailSeconds(), 9.1f, 1e-4);
    rig.set(W::kResonance, 50);
    EXPECT_NEAR(rig.effect->getTailSeconds(), 0.1f, 1e-7);
}

// At full resonance the band memory's soft limit holds a loud burst: the
// wah rings on, but within twice the burst's height.
TEST(WahWahTest, LoudBurstAtFullResonanceStaysBounded) {
    // Uses the top cutoff and full resonance, with a burst of height 10 passed to peakAfterBurst.
    Rig<WahWahR_c> rig;
    rig.set(W::kCutoff, 20000);
    rig.set(W::kResonance, 100);
    const float peak = effect_test::peakAfterBurst(rig, 4, 10.0f, 44100);
    EXPECT_LT(peak, 2.0f * 10.0f);
}

// With wet 0 and the level at its default of 0 dB, the output equals the input bit for bit.
TEST(WahWahTest, DryAtUnitLevelIsTheInput) {
    Rig<WahWahR_c> rig;
    rig.set(W::kWet, 0);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 5);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

// Level -61 is the bottom of its range and writes exact zeros.
TEST(WahWahTest, BottomLevelIsSilence) {
    Rig<WahWahR_c> rig;
    rig.set(W::kLevel, -61);
    const std::vector<float> x = processor_test::noise(64, 0.5f, 5);
    const effect_test::Stereo out = rig.runStereo(x, x);
    for (float v : out.left) EXPECT_EQ(v, 0.0f);
}

// resume sets the shape's resonance to 0. refresh recomputes it, and resonance 80 then gives 0.96.
TEST(WahWahTest, ResumeDropsTheResonanceUntilTheNextRecalculation) {
    Rig<WahWah_c> rig;
    rig.set(W::kResonance, 80);
    rig.effect->resume();
    EXPECT_EQ(rig.effect->getShape().resonance, 0.0);
    rig.effect->refresh();
    EXPECT_NEAR(rig.effect->getShape().resonance, 0.96, 1e-6);
}

// At 1000 Hz the wah is not ready and passes the bus through unchanged; 1001 Hz is already enough.
TEST(WahWahTest, AtOrBelow1000HzTheBusPasses) {
    Rig<WahWahR_c> rig(1000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
    EXPECT_TRUE(Rig<WahWahR_c>(1001.0f).effect->isReady());
}

}  // namespace
