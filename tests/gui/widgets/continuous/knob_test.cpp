// Knobs, filmstrips and the filmstrip slider: how the pointer becomes a value
// and which frame a value shows.
#include <gtest/gtest.h>

#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_bitmap.h"

namespace widgets_test {
namespace {

// Knobs added to the bench are drawn by it and fed its pointer input, and their reports collect in
// bench.listener.
class KnobTest : public ::testing::Test {
protected:
    // The box 100..140 puts the centre at (120, 120). Circular drag is switched off, so vertical
    // movement sets the value instead of the pointer's angle.
    CKnobVx* linearKnob() {
        auto* knob = bench.add(
            new CKnobVx(CRect(100, 100, 140, 140), &bench.listener, 1, nullptr, nullptr, 300, 0));
        knob->setCircularDrag(false);
        return knob;
    }
    // -1 stands for "no report". A knob in 0..1 never sends it, so the circular cases can expect
    // silence this way.
    float lastReport() const {
        return bench.listener.reports.empty() ? -1 : bench.listener.reports.back().value;
    }
    Bench bench;
};

TEST_F(KnobTest, LinearDragGainsHalfARangePer120PixelsTenTimesFinerWithShift) {
    struct Case {
        int32_t buttons;
        float scale;
        int32_t rise;
        float gain;
    };
    // Rising 120 pixels from 0 reports 0.5, and Shift gives a tenth of that, 0.05. A scale of 0.25
    // quadruples the gain, so 60 pixels reach 1.0. A scale of 5 gives 0.25, not 0.1, so the scale
    // is not simply divided through.
    for (Case c : {Case{kLButton, 1, 120, 0.5f}, Case{kLButton | kShift, 1, 120, 0.05f},
                   Case{kLButton, 0.25f, 60, 1.0f}, Case{kLButton, 5, 120, 0.25f}}) {
        CKnobVx* knob = linearKnob();
        knob->setDragScale(c.scale);
        knob->setValue(0);
        bench.listener.reports.clear();
        // Upward motion is a falling y, hence 120 - rise.
        bench.drag({120, 120}, {120, 120 - c.rise}, c.buttons);
        EXPECT_NEAR(lastReport(), c.gain, 1e-5) << c.scale;
    }
}

TEST_F(KnobTest, CircularDragFollowsTheAngleButNotAcrossTheDeadZone) {
    struct Case {
        float current;
        CPoint pointer;
        float reported;  // -1: nothing reported
    };
    // Centre (120, 120); range 300 from 150 degrees left of the top.
    for (Case c : {Case{0.5f, {139, 120}, 0.8f}, Case{0.5f, {101, 120}, 0.2f},
                   Case{0.9f, {119, 139}, -1}, Case{0.1f, {121, 139}, -1}}) {
        // (139, 120) lies 90 degrees right of the top, which is 240 of the 300 degrees from the
        // start, so it gives 0.8. (101, 120) lies 60 degrees in, so it gives 0.2. The two points
        // just below the centre fall in the 60-degree gap under the knob and report nothing,
        // whichever side the current value is on.
        auto* knob = bench.add(
            new CKnobVx(CRect(100, 100, 140, 140), &bench.listener, 1, nullptr, nullptr, 300, 0));
        knob->setValue(c.current);
        bench.listener.reports.clear();
        // A press alone, without movement, is enough to report the pointer's angle.
        bench.press(c.pointer, kLButton);
        EXPECT_NEAR(lastReport(), c.reported, 1e-3) << c.pointer.x << "," << c.pointer.y;
    }
}

// A filmstrip of `frames` frames of 10 x 10, frame k filled with grey k.
CBitmap* greyFilmstrip(int32_t frames) {
    // Frames are stacked vertically, with frame k in rows 10k to 10k+9. Grey levels would wrap
    // past 255, which 91 frames never reach.
    PixelBuffer pixels(10, 10 * frames);
    for (int32_t k = 0; k < frames; ++k)
        for (int32_t y = 0; y < 10; ++y)
            for (int32_t x = 0; x < 10; ++x)
                pixels.set(x, 10 * k + y,
                           CColor{uint8_t(k), uint8_t(k), uint8_t(k), 255}.toPixel());
    return new CBitmap(std::move(pixels));
}

TEST_F(KnobTest, FilmstripShowsTheFrameOfTheValue) {
    // With 91 frames a value v shows frame v * 90, so 0.5 gives 45 and 1 gives 90.
    CBitmap* strip = greyFilmstrip(91);
    auto* knob = bench.add(
        new CMIKnob(CRect(20, 20, 30, 30), &bench.listener, 1, nullptr, strip, 91, 270, -15, true));
    // The test gives up its reference right after construction, and the later draws rely on the
    // knob keeping its own.
    strip->forget();
    struct Case {
        float value;
        int32_t frame;
    };
    for (Case c : {Case{0, 0}, Case{0.5f, 45}, Case{1, 90}}) {
        knob->setValue(c.value);
        EXPECT_EQ(knob->currentFrame(), c.frame);
        bench.draw();
        // Frame k is grey k, so the red channel at the knob's centre names the frame that was
        // drawn.
        EXPECT_EQ(CColor::fromPixel(bench.pixel(25, 25)).red, c.frame) << c.value;
    }
}

TEST_F(KnobTest, FilmstripInColumnsOfAFifth) {
    auto* knob = bench.add(
        new CMIKnob(CRect(0, 0, 10, 10), &bench.listener, 1, nullptr, nullptr, 11, 300, 0, false));
    // 11 frames: columns of 3.
    EXPECT_EQ(knob->frameOffset(4), (CPoint{10, 10}));
    EXPECT_EQ(knob->frameOffset(10), (CPoint{30, 10}));
}

TEST_F(KnobTest, AniSliderReachesItsLastFrameOneFrameBeforeItsEdge) {
    struct Case {
        int32_t width, inset, x;
        float value;
    };
    // On a 110-wide slider with inset 10, x = 10 already gives 0.1 and x = 100 gives 1.0. The last
    // of the 10 frames is therefore reached 10 pixels before the right edge. Widths of 10 and 8,
    // no larger than the inset, must still yield 0.
    for (Case c : {Case{110, 10, 5, 0.0f}, Case{110, 10, 10, 0.1f}, Case{110, 10, 100, 1.0f},
                   Case{10, 10, 12, 0.0f}, Case{8, 10, 12, 0.0f}}) {
        AniSliderH slider(CRect(0, 0, c.width, 10), nullptr, 1, nullptr, nullptr, 10, c.inset);
        // Values past the end may exceed 1, so they are capped before the comparison.
        EXPECT_NEAR(std::min(slider.mouseToValue({c.x, 5}, false), 1.0f), c.value, 1e-5)
            << c.width << " " << c.x;
        EXPECT_FALSE(slider.isCircularDrag());
    }
}

}  // namespace
}  // namespace widgets_test
