// Sliders, bar sliders, scroll bars and the stepping text field.
#include <gtest/gtest.h>

#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_bitmap.h"

namespace widgets_test {
namespace {

// Returns a bitmap the caller holds and must forget.
CBitmap* plainBitmap(int32_t w, int32_t h, CColor c) {
    PixelBuffer pixels(w, h);
    pixels.fill(c.toPixel());
    return new CBitmap(std::move(pixels));
}

TEST(SliderRectTest, NarrowBarSpansLessThanTheRangeAroundItsCentre) {
    CSliderRect bar(CRect(100, 50, 172, 60), 1, nullptr, 1, nullptr);
    struct Case {
        int32_t x;
        float value;
    };
    // A 72-pixel bar maps its left edge to 0.05 and its right edge to 0.95, which is 0.9 / 72 =
    // 0.0125 per pixel, with 136 at the centre giving 0.5.
    for (Case c : {Case{100, 0.05f}, Case{136, 0.5f}, Case{172, 0.95f}})
        EXPECT_NEAR(bar.pointToValue({c.x, 55}), c.value, 1e-5) << c.x;
    // At 160 pixels wide the left edge gives 0, with no margin.
    CSliderRect wide(CRect(0, 0, 160, 10), 1, nullptr, 1, nullptr);
    EXPECT_NEAR(wide.pointToValue({0, 5}), 0.0f, 1e-5);
    // A box taller than wide is read vertically with the top as the high end. At 72 pixels the top
    // gives 0.95, the same margin as the narrow bar.
    CSliderRect tall(CRect(0, 0, 10, 72), 1, nullptr, 1, nullptr);
    EXPECT_NEAR(tall.pointToValue({5, 0}), 0.95f, 1e-5);
}

TEST(SliderRectTest, NoBarAtZeroAndTheColourAtOneAtOne) {
    Bench bench;
    auto* bar = bench.add(new CSliderRect(CRect(10, 10, 82, 20), 1, &bench.listener, 1, nullptr));
    bar->setColors({215, 219, 219, 255}, {175, 33, 31, 255});
    // At 0 the bar has no area. At 1 it fills the box less 1 pixel at left, top and bottom and 2
    // at the right, so (10, 10, 82, 20) becomes (11, 11, 80, 19).
    EXPECT_TRUE(bar->barAt(0).isEmpty());
    EXPECT_EQ(bar->barAt(1), CRect(11, 11, 80, 19));
    bar->setValue(1);
    bench.draw();
    // The second colour given is the one drawn at full value.
    EXPECT_EQ(bench.pixel(50, 15), (CColor{175, 33, 31, 255}.toPixel()));
    // Column 80 is outside the bar, so it must show the bench's untouched background, sampled at
    // (200, 200) far from any view.
    EXPECT_EQ(bench.pixel(80, 15), bench.pixel(200, 200));
}

TEST(SliderVxTest, HandleMovesWithThePointerAndDrawsOnlyWithItsBitmaps) {
    Bench bench;
    CBitmap* handle = plainBitmap(10, 20, {255, 0, 0, 255});
    CBitmap* back = plainBitmap(640, 480, {0, 0, 255, 255});
    auto* slider = bench.add(new CSliderVx(CRect(10, 10, 110, 30), CRect(10, 10, 110, 30),
                                           &bench.listener, 1, handle, back));
    // At value 1 the 10-pixel handle's left edge sits at 110 - 10 = 100.
    EXPECT_EQ(slider->handlePosition(1), (CPoint{100, 10}));
    bench.drag({50, 20}, {100, 20}, kLButton);
    EXPECT_NEAR(bench.listener.reports.back().value, 0.3f, 1e-5);
    // This slider has a handle but no background bitmap.
    auto* empty = bench.add(new CSliderVx(CRect(10, 40, 110, 60), CRect(10, 40, 110, 60),
                                          &bench.listener, 2, handle, nullptr));
    empty->setValue(1);
    bench.draw();
    // At value 1 its handle would cover x 100 to 109, yet the pixel there keeps the untouched
    // background, so nothing is drawn without a background.
    EXPECT_EQ(bench.pixel(105, 50), bench.pixel(300, 300));
    handle->forget();
    back->forget();
}

// The handle moves over the slider's whole box, beyond the track piece at
// both ends: the track is drawn there too, so that all of the box a press
// reaches shows the slider.
TEST(SliderVxTest, TheTrackIsDrawnOverTheWholeBox) {
    Bench bench;
    CBitmap* handle = plainBitmap(19, 32, {255, 0, 0, 255});
    CBitmap* back = plainBitmap(640, 480, {0, 0, 255, 255});
    const CRect box(100, 31, 118, 109);
    auto* slider =
        bench.add(new CSliderVx(CRect(100, 40, 118, 100), box, &bench.listener, 1, handle, back));
    slider->setValue(0.5f);
    bench.draw();
    const int32_t middle = (box.left + box.right) / 2;
    // The groove is sampled one row inside the top of the box, above the 40..100 track piece.
    const uint32_t groove = bench.pixel(middle, box.top + 1);
    // Rows near both ends of the box must show that same groove.
    for (int32_t y : {box.top + 4, box.bottom - 4, box.bottom - 2})
        EXPECT_EQ(bench.pixel(middle, y), groove) << y;
    // The outermost rows must be neither the background bitmap's plain blue nor the untouched
    // bench background.
    for (int32_t y : {box.top, box.top + 1, box.bottom - 1}) {
        EXPECT_NE(bench.pixel(middle, y), (CColor{0, 0, 255, 255}.toPixel())) << y;
        EXPECT_NE(bench.pixel(middle, y), bench.pixel(300, 300)) << y;
    }
    handle->forget();
    back->forget();
}

TEST(ScrollbarTest, ThumbOfSizeZeroStillDraws8Pixels) {
    Bench bench;
    CBitmap* back = plainBitmap(640, 480, {0, 0, 0, 255});
    auto* bar = bench.add(new CScrollbarVx(CRect(0, 100, 220, 110), &bench.listener, 1, back, 10,
                                           {203, 195, 4, 255}));
    back->forget();
    struct Case {
        float position, size;
        CRect thumb;
    };
    // The track runs from 10 to 210, which is 200 pixels. Size 0 still gives an 8-pixel thumb, at
    // the start for position 0 and ending at 210 for position 1. Size 0.5 gives a 100-pixel thumb
    // with 100 free, so position 0.5 puts it at 60..160. Size 2 is held to the whole track. The
    // thumb's bottom is one row above the box's.
    for (Case c : {Case{0, 0, {10, 100, 18, 109}}, Case{1, 0, {202, 100, 210, 109}},
                   Case{0.5f, 0.5f, {60, 100, 160, 109}}, Case{0, 2, {10, 100, 210, 109}}}) {
        bar->setValueByTag(1, c.position);
        bar->setValueTag(1, 2);
        bar->setValueByTag(2, c.size);
        EXPECT_EQ(bar->thumbRect(), c.thumb) << c.position << " " << c.size;
    }
    bar->setValueByTag(1, 0);
    bar->setValueByTag(2, 0);
    bench.draw();
    // Columns 10 to 17 are the thumb's 8 pixels in its colour, and column 18 is the black
    // background.
    EXPECT_EQ(bench.pixel(10, 105), (CColor{203, 195, 4, 255}.toPixel()));
    EXPECT_EQ(bench.pixel(17, 105), (CColor{203, 195, 4, 255}.toPixel()));
    EXPECT_EQ(bench.pixel(18, 105), (CColor{0, 0, 0, 255}.toPixel()));
}

TEST(ScrollbarTest, PointerCentresTheThumbAndEndZonesCreep) {
    Bench bench;
    CBitmap* back = plainBitmap(640, 480, {0, 0, 0, 255});
    auto* bar = bench.add(
        new CScrollbarVx(CRect(0, 100, 220, 110), &bench.listener, 1, back, 10, kWhiteCColor));
    back->forget();
    bar->setValueTag(1, 2);
    bar->setValueByTag(2, 0.5f);  // thumb 100, free 100
    // With a 100-pixel thumb, a pointer at 110 centres it at 60..160, which is position (60 - 10)
    // / 100 = 0.5.
    EXPECT_NEAR(bar->pointToValue({110, 105}), 0.5f, 1e-5);
    // A pointer left of the track clamps to 0.
    EXPECT_NEAR(bar->pointToValue({0, 105}), 0.0f, 1e-5);
    bar->setValueByTag(1, 0.5f);
    const uint32_t before = bench.input.nowMs();
    // 215 lies beyond the track's end at 210, in the end zone, and is held for 1000 ms of the
    // bench's clock.
    bench.press({215, 105}, kLButton, 1000);
    // Each poll waits 125 ms and creeps one pixel of the 100 free.
    ASSERT_GT(bench.listener.reports.size(), 5u);
    // Each report adds 1 / 100 = 0.01 to the starting 0.5.
    EXPECT_NEAR(bench.listener.reports[0].value, 0.51f, 1e-5);
    EXPECT_NEAR(bench.listener.reports[1].value, 0.52f, 1e-5);
    EXPECT_GE(bench.input.nowMs() - before, 1000u);
}

TEST(PlusMinusTest, PlusAndMinusOnlyRequestSteps) {
    Bench bench;
    auto* field = bench.add(new CPlusMinusDisplay(
        CRect(0, 0, 60, 20), &bench.listener, 1, CRect(0, 0, 40, 20), CRect(40, 0, 60, 10),
        CRect(40, 10, 60, 20), nullptr, kNormalFontSmall, kWhiteCColor));
    field->setValue(0.4f);
    // (50, 5) lies in the plus area and is held for 450 ms, long enough for the request to repeat.
    bench.press({50, 5}, kLButton, 450);
    ASSERT_GE(bench.listener.reports.size(), 2u);
    for (const Report& r : bench.listener.reports) {
        EXPECT_TRUE(r.increment);
        // Every report carries the increment flag and the unchanged 0.4, so the field only flags a
        // step and does not move its own value.
        EXPECT_FLOAT_EQ(r.value, 0.4f);
    }
    bench.listener.reports.clear();
    // (50, 15) lies in the minus area.
    bench.press({50, 15}, kLButton);
    ASSERT_FALSE(bench.listener.reports.empty());
    EXPECT_TRUE(bench.listener.reports[0].decrement);
    bench.listener.reports.clear();
    // Dragging the text area 50 pixels upward moves 0.4 to 0.6. That is 0.2 for 50 pixels, or 250
    // pixels per full range.
    bench.drag({20, 10}, {20, -40}, kLButton);
    ASSERT_FALSE(bench.listener.reports.empty());
    EXPECT_NEAR(bench.listener.reports.back().value, 0.6f, 1e-5);
    // Text set directly is returned unchanged, suffix included.
    field->setText("12 st");
    EXPECT_EQ(field->getText(), "12 st");
}

}  // namespace
}  // namespace widgets_test
