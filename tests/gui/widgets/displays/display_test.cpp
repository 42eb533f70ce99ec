// Labels, number displays and modulation depth displays.
#include <gtest/gtest.h>

#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_mod_depth_disp.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/widget_bench.h"

namespace widgets_test {
namespace {

// The parameter id every display here reads from the fake instrument.
constexpr int32_t kTag = 40;

class DisplayTest : public ::testing::Test {
protected:
    // Installs parameter kTag with the given range, decimals and kind, replacing any earlier
    // definition so each case starts fresh.
    void define(int min, int max, int decimals, int kind = 0) {
        synth.parameters[kTag] = FakeSynth::Parameter{min, max, decimals, kind, 0, {}};
    }
    Bench bench;
    FakeSynth synth{&bench.input};
};

TEST_F(DisplayTest, NumberDisplayShowsLevelsInWholeDbAndValuesWithTheirDecimals) {
    struct Case {
        int min, max, decimals, kind;
        float value;
        const char* text;
    };
    // A level at the bottom of its range shows -oo rather than a number. With 2 decimals the raw
    // -100 and 100 show as -1.00 and 1.00. Twelve decimals are shown as nine, so 10 becomes
    // 0.000000010. Negative decimals count as none, so 10 stays 10.
    for (Case c :
         {Case{-300, 0, 0, kLevelKind, 0, "-oo"}, Case{-300, 0, 0, kLevelKind, 1.5f / 300, "-59"},
          Case{-300, 60, 0, kLevelKind, 1, "12"}, Case{-100, 100, 2, 0, 0, "-1.00"},
          Case{-100, 100, 2, 0, 1, "1.00"}, Case{0, 10, 12, 0, 1, "0.000000010"},
          Case{0, 10, -4, 0, 1, "10"}}) {
        define(c.min, c.max, c.decimals, c.kind);
        // A fresh display per case, so no value or text carries over.
        CVarDisplay display(CRect(0, 0, 40, 12), nullptr, kTag, &synth, nullptr);
        display.setValue(c.value);
        EXPECT_EQ(display.valueText(), c.text) << c.min << " " << c.decimals << " " << c.value;
    }
}

TEST_F(DisplayTest, NumberDisplayPrefersItsTextAndDragsBy250PixelsARange) {
    define(0, 100, 0);
    auto* display =
        bench.add(new CVarDisplay(CRect(0, 0, 40, 12), &bench.listener, kTag, &synth, nullptr));
    // Text set on the display replaces the number in valueText.
    display->setText("on");
    EXPECT_EQ(display->valueText(), "on");
    display->setValue(0.2f);
    // 50 pixels up from 0.2 reaches 0.4, so a full range takes 250 pixels.
    bench.drag({10, 6}, {10, 6 - 50}, kLButton);
    ASSERT_FALSE(bench.listener.reports.empty());
    EXPECT_NEAR(bench.listener.reports.back().value, 0.4f, 1e-5);
    EXPECT_EQ(display->getWheelMode(), kWheelValueDisplay);
}

TEST_F(DisplayTest, SemitoneDepthShowsSemitonesAndCents) {
    define(0, 1000, 0);
    CModDepthDisp depth(CRect(0, 0, 40, 12), nullptr, kTag, &synth, nullptr);
    depth.setSemitoneRange(48);
    struct Case {
        float value;
        const char* text;
    };
    // A range of 48 spans 96 semitones, or 9600 cents, so 1 / 9600 of the normalised value is one
    // cent. 0.5 is the centre, shown as 0:00, and values read as signed semitones:cents.
    for (Case c : {Case{1, "48:00"}, Case{0, "-48:00"}, Case{0.5f, "0:00"},
                   Case{0.5f + 1.0f / 9600, "0:01"}, Case{0.5f - 1.0f / 9600, "-0:01"}}) {
        depth.setValue(c.value);
        EXPECT_EQ(depth.valueText(), c.text) << c.value;
    }
    // With no semitone range the plain normalised value is shown with four decimals.
    depth.setSemitoneRange(0);
    depth.setValue(1);
    EXPECT_EQ(depth.valueText(), "1.0000");
}

TEST_F(DisplayTest, DoubleClicksTurnTheDepthOffAndBack) {
    define(0, 1000, 0);
    auto* depth =
        bench.add(new CModDepthDisp(CRect(0, 0, 40, 12), &bench.listener, kTag, &synth, nullptr));
    // The editor sets every reported value back, as a refresh would.
    auto clickAndRefresh = [&] {
        bench.listener.reports.clear();
        // Each double-click must send exactly one report, which is then written back as the
        // display's value.
        bench.doubleClick({10, 6});
        EXPECT_EQ(bench.listener.reports.size(), 1u);
        const float v = bench.listener.reports.back().value;
        depth->setValue(v);
        return v;
    };
    depth->setValue(0.8f);
    // From 0.8 a double-click sends the centre 0.5, the next restores 0.8, and the one after that
    // goes back to 0.5.
    EXPECT_FLOAT_EQ(clickAndRefresh(), 0.5f);
    EXPECT_FLOAT_EQ(clickAndRefresh(), 0.8f);
    EXPECT_FLOAT_EQ(clickAndRefresh(), 0.5f);
    depth->setValue(0.3f);  // another change forgets 0.8
    EXPECT_FLOAT_EQ(clickAndRefresh(), 0.5f);
    // The restore now brings back 0.3, not the forgotten 0.8.
    EXPECT_FLOAT_EQ(clickAndRefresh(), 0.3f);
}

TEST_F(DisplayTest, DepthFollowsTheAcceleratedDistanceFromTheCentre) {
    define(0, 1000, 0);
    auto* depth = bench.add(
        new CModDepthDisp(CRect(0, 200, 40, 212), &bench.listener, kTag, &synth, nullptr));
    struct Case {
        int32_t above;
        float change;
    };
    // Each report is 0.5 plus the accelerated distance over 3000. 30 pixels give 30 (0.01), 60
    // give 90 (0.03) and 150 give 630 (0.21), and pulling down by 30 mirrors the first case.
    for (Case c : {Case{30, 0.01f}, Case{60, 0.03f}, Case{-30, -0.01f}, Case{150, 630.0f / 3000}}) {
        depth->setValue(0.5f);
        bench.listener.reports.clear();
        bench.drag({10, 206}, {10, 206 - c.above}, kLButton);
        ASSERT_FALSE(bench.listener.reports.empty()) << c.above;
        EXPECT_NEAR(bench.listener.reports.back().value, 0.5f + c.change, 1e-5) << c.above;
    }
    depth->setSemitoneRange(48);
    // With a semitone range the curve differs: 150 gives 930 and 120 gives 450, on segments of
    // slope 16 and 8.
    EXPECT_EQ(depth->accelerate(150), 16 * 150 - 1470);
    EXPECT_EQ(depth->accelerate(120), 8 * 120 - 510);
}

TEST_F(DisplayTest, LabelDrawsItsTextAndIgnoresTheMouseUntilEnabled) {
    auto* label = bench.add(new CLabelVx(CRect(0, 0, 80, 14), &bench.listener, kTag, nullptr,
                                         kNormalFontSmall, {255, 255, 0, 255}, kLeftText));
    label->setText("Cutoff");
    bench.draw();
    // The label's yellow must appear somewhere in the back buffer after drawing.
    EXPECT_GT(bench.frame->backBuffer().count(CColor{255, 255, 0, 255}.toPixel()), 0);
    bench.press({5, 5}, kLButton);
    // The label takes no mouse input at first, so a press reports nothing. Once enabled, a press
    // reports 1.
    EXPECT_TRUE(bench.listener.reports.empty());
    label->setMouseEnabled(true);
    bench.press({5, 5}, kLButton);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    EXPECT_FLOAT_EQ(bench.listener.reports[0].value, 1.0f);
}

}  // namespace
}  // namespace widgets_test
