// The crusher effect: parameter table, quantiser and DC tracker, divider
// modes, filter activity, wet mix with its alternating offset, the insert
// form's equal output, blocks longer than the work buffer and state that a
// value that is not a number would spoil.
#include "sound/processors/effects/crusher/crush_x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sound/processors/effects/effect_test_support.h"

namespace {

using effect_test::Rig;
using X = CrushX_c;

TEST(CrushXTest, ParameterTableAsStored) {
    Rig<CrushX_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet, {
                          {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                          {"On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
                          {"Resolution", kKindNumber, 100, 1601, 400, 2, "bit", 2.0f, nullptr},
                          {"Dither On/Off", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
                          {"Divider", kKindNumber, 1, 32, 1, 0, "Samples", 2.0f, nullptr},
                          {"Divider Mode", kKindList, 1, 3, 3, 3, "", 0.0f, "AVGSTPSLD"},
                          {"Filter Type ", kKindList, 1, 4, 1, 4, "", 0.0f, "LP12HP12BP12BR12"},
                          {"Cutoff", kKindNumber, 40, 20000, 20000, 0, "", 4.0f, nullptr},
                          {"Resonance", kKindNumber, 0, 100, 0, 0, "", 0.0f, nullptr},
                          {"FilterPostDiv On/Off", kKindOnOff, 0, 1, 0, 3, "", 0.0f, nullptr},
                          {"Auto Volume compensation", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
                          {"Wet", kKindNumber, 0, 100, 100, 2, "%", 0.0f, nullptr},
                      });
    char text[32];
    rig.paraSet->getDisplayText(0, X::kResolution, text, 32);
    EXPECT_STREQ(text, "4.00");
    rig.paraSet->setValue(0, X::kResolution, 1601);
    rig.paraSet->getDisplayText(0, X::kResolution, text, 32);
    EXPECT_STREQ(text, "oo");
}

TEST(CrushXTest, ProgramBlockRoundTrip) {
    Rig<CrushX_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

TEST(CrushXTest, FourBitsPutZeroOnTheGridAboveIt) {
    Rig<CrushX_c> rig;
    rig.set(X::kAutoVolume, 0);
    EXPECT_FLOAT_EQ(rig.effect->getSettings().halfRange, 7.5f);
    EXPECT_NEAR(rig.effect->getSettings().step, 0.1332f, 1e-7);
    const effect_test::Stereo out = rig.runMono(effect_test::constant(4, 0.0f));
    EXPECT_NEAR(out.left[0], 0.0676f, 0.000001f + 1e-6f);
    // The DC tracker then slowly removes the offset.
    EXPECT_LT(out.left[3] + 1e-6f, out.left[0]);
}

TEST(CrushXTest, WetZeroPassesTheInputWithTheAlternatingOffset) {
    Rig<CrushX_c> rig;
    rig.set(X::kWet, 0);
    const std::vector<float> x = processor_test::noise(64, 0.5f, 2);
    const effect_test::Stereo out = rig.runMono(x);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(out.left[i], x[i], 0.000001f + 1e-7f);
    EXPECT_NEAR(out.left[0] - x[0], -0.000001f, 1e-7f);
    EXPECT_NEAR(out.left[1] - x[1], 0.000001f, 1e-7f);
}

// The crushed but undivided signal of x, and the same with "Divider" n in a mode.
effect_test::Stereo crushed(const std::vector<float>& x, int divider, int mode) {
    Rig<CrushX_c> rig;
    rig.set(X::kAutoVolume, 0);
    rig.set(X::kResolution, 1601);
    rig.set(X::kDivider, divider);
    rig.set(X::kDividerMode, mode);
    rig.effect->beginNote(0, Note_c(60, 100), false);
    return rig.runMono(x);
}

TEST(CrushXTest, StepDividerHoldsEveryFourthSample) {
    std::vector<float> x(12);
    for (int i = 0; i < 12; ++i) x[static_cast<size_t>(i)] = 0.05f * static_cast<float>(i + 1);
    const std::vector<float> undivided = crushed(x, 1, 2).left;
    const std::vector<float> held = crushed(x, 4, 2).left;
    // Within the alternating output offset of +-1e-6.
    constexpr float kOffsets = 2.5e-6f;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(held[static_cast<size_t>(i)], 0.0f, kOffsets) << i;
    for (int i = 3; i < 7; ++i)
        EXPECT_NEAR(held[static_cast<size_t>(i)], undivided[3], kOffsets) << i;
    for (int i = 7; i < 11; ++i)
        EXPECT_NEAR(held[static_cast<size_t>(i)], undivided[7], kOffsets) << i;
}

TEST(CrushXTest, DividerOneSkipsTheDividerInEveryMode) {
    const std::vector<float> x = processor_test::noise(32, 0.5f, 7);
    const std::vector<float> average = crushed(x, 1, 1).left;
    EXPECT_EQ(crushed(x, 1, 2).left, average);
    EXPECT_EQ(crushed(x, 1, 3).left, average);
    // And it is the quantised input, not a smoothed one.
    for (size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(average[i], x[i], 0.002) << i;
}

TEST(CrushXTest, FilterIsActiveUnlessOpenFlatAndLowPass) {
    Rig<CrushX_c> rig;
    EXPECT_FALSE(rig.effect->getSettings().filterActive);
    rig.set(X::kResonance, 1);
    EXPECT_TRUE(rig.effect->getSettings().filterActive);
    rig.set(X::kResonance, 0);
    rig.set(X::kFilterType, 2);
    EXPECT_TRUE(rig.effect->getSettings().filterActive);
    rig.set(X::kFilterType, 1);
    rig.set(X::kCutoff, 19998);
    EXPECT_TRUE(rig.effect->getSettings().filterActive);
}

TEST(CrushXTest, InsertFormGivesTheSameOutput) {
    Rig<CrushX_c> plain;
    Rig<CrushXR_c> insert;
    for (auto* set : {&plain.paraSet, &insert.paraSet}) ASSERT_NE(*set, nullptr);
    const std::vector<float> left = processor_test::noise(256, 0.8f, 11);
    const std::vector<float> right = processor_test::noise(256, 0.8f, 12);
    for (int block = 0; block < 3; ++block) {
        const effect_test::Stereo a = plain.runStereo(left, right);
        const effect_test::Stereo b = insert.runStereo(left, right);
        EXPECT_EQ(a.left, b.left);
        EXPECT_EQ(a.right, b.right);
    }
}

TEST(CrushXTest, BlocksLongerThanTheWorkBufferAreProcessedWhole) {
    Rig<CrushX_c> whole(processor_test::kRate, 1024);
    Rig<CrushX_c> sliced(processor_test::kRate, 1024);
    const std::vector<float> x = processor_test::noise(1000, 0.7f, 21);
    const effect_test::Stereo a = whole.runStereo(x, x);
    const effect_test::Stereo b = sliced.runStereoInBlocks(x, x, 250);
    ASSERT_EQ(a.left.size(), 1000u);
    // The same samples, and every one of them written (the bus held x before).
    EXPECT_EQ(a.left, b.left);
    EXPECT_NE(a.left[999], x[999]);
}

TEST(CrushXTest, LoudOrBrokenInputStaysOnTheGrid) {
    EXPECT_TRUE(std::isfinite(crush_kernel::quantised(1e30f, 7.5f, 0.1332f)));
    EXPECT_TRUE(std::isfinite(crush_kernel::quantised(-1e30f, 7.5f, 0.1332f)));
    EXPECT_TRUE(std::isfinite(
        crush_kernel::quantised(std::numeric_limits<float>::quiet_NaN(), 7.5f, 0.1332f)));
}

// Without "Auto Volume" the dither error feeds itself: a value that is not a
// number would stay in it, put every later sample at the grid's bottom and
// drive the DC tracker there, so that the output would be huge, then silent.
TEST(CrushXTest, NotANumberWithDitherLeavesTheCrusherFollowingItsInput) {
    Rig<CrushX_c> rig;
    rig.set(X::kDither, 1);
    rig.set(X::kAutoVolume, 0);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 22);
    std::vector<float> spoiled = x;
    spoiled[10] = std::numeric_limits<float>::quiet_NaN();
    rig.runMono(spoiled);
    EXPECT_TRUE(std::isfinite(rig.effect->getChannelState(0).ditherError));
    const std::vector<float> out = rig.runMono(x).left;
    const auto [low, high] = std::minmax_element(out.begin(), out.end());
    EXPECT_GT(*low, -1.5f);
    EXPECT_LT(*high, 1.5f);
    EXPECT_GT(*high - *low, 0.5f);
}

TEST(CrushXTest, UnwrittenInputIsLeftAlone) {
    Rig<CrushX_c> rig;
    rig.bus.start(16);
    rig.effect->processAudio(16);
    EXPECT_FALSE(rig.bus.bus.carriesSignal());
}

}  // namespace
