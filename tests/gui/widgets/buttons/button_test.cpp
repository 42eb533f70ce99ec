// Pads, multi-state buttons, segment bars and radio grids.
#include <gtest/gtest.h>

#include "gui/widgets/buttons/c_on_off_bar.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/pixel_buffer.h"

namespace widgets_test {
namespace {

// FakeSynth stamps each opcode it receives with the bench input's clock, so press lengths show up
// in opcode times.
class ButtonTest : public ::testing::Test {
protected:
    Bench bench;
    FakeSynth synth{&bench.input};
};

TEST_F(ButtonTest, PadPlaysLouderFurtherRightAndEndsTheNoteOnRelease) {
    // The pad is 66 pixels wide from x 100, with part 4880. Only the synth receives its notes,
    // while the wheel goes to the listener.
    auto* pad = bench.add(
        new CTriggerPad(CRect(100, 100, 166, 166), &bench.listener, 4880, nullptr, &synth));
    struct Case {
        int32_t x, velocity;
    };
    // The x values are offsets from the pad's left edge. The left edge plays velocity 1 and x 32
    // plays 63. At x 64 the velocity reaches 127 and stays there at x 65.
    for (Case c : {Case{0, 1}, Case{32, 63}, Case{64, 127}, Case{65, 127}}) {
        synth.opcodes.clear();
        const uint32_t start = bench.input.nowMs();
        bench.press({100 + c.x, 120}, kLButton, 30);
        // Each press sends exactly two opcodes: a note-on, then a note-off with velocity 0. The
        // note-off comes no sooner than the 30 ms hold.
        ASSERT_EQ(synth.opcodes.size(), 2u);
        const FakeSynth::Opcode& on = synth.opcodes[0];
        const FakeSynth::Opcode& off = synth.opcodes[1];
        EXPECT_EQ(on.code, kAuditionOpcode);
        EXPECT_EQ(on.part, 4880);
        EXPECT_EQ(on.key, CTriggerPad::kKey);
        EXPECT_EQ(on.velocity, c.velocity) << c.x;
        EXPECT_EQ(on.channel, 0);
        EXPECT_EQ(off.velocity, 0);
        EXPECT_GE(off.atMs - start, 30u);
    }
    // The pad answers the wheel true and reports nothing.
    EXPECT_TRUE(bench.wheel({120, 120}, 1));
    EXPECT_TRUE(bench.listener.reports.empty());
    (void)pad;
}

TEST_F(ButtonTest, NarrowPadPlaysFullVelocity) {
    // Widths of 2 or less, including zero and negative ones, give full velocity at every x tried
    // rather than a velocity scaled by the width.
    for (int32_t width : {2, 1, 0, -3}) {
        CTriggerPad pad(CRect(0, 0, width, 10), nullptr, 1, nullptr, &synth);
        for (int32_t x : {0, 1, 2}) EXPECT_EQ(pad.velocityAt(x), 127) << width << " " << x;
    }
}

TEST_F(ButtonTest, DropOnAPadNamesThePad) {
    auto* pad = bench.add(
        new CTriggerDropPad(CRect(10, 10, 76, 76), &bench.listener, 4875 + 17, nullptr, &synth));
    int32_t dropped = -1;
    pad->setPadDrop(4875, [&](int32_t p) { dropped = p; });
    DropListener* listener = pad;
    listener->drop({20, 20});
    EXPECT_EQ(dropped, 17);
    EXPECT_EQ(listener->getViewRect(), CRect(10, 10, 76, 76));
}

// A dragged row asks from inside its own press loop, whose drawing context
// sits at the row's offset: the pad still answers the pointer in the
// coordinates of its own rectangle.
TEST_F(ButtonTest, ADropPadReadsThePointerInItsOwnCoordinatesFromAnyContext) {
    // The bank starts at (200, 100) in the frame, and the pad's rectangle is in the bank's
    // coordinates. The pointer at (225, 130) is therefore (25, 30) in those coordinates, whatever
    // offset the asking context carries.
    auto* bank = new CViewContainer(CRect(200, 100, 400, 300), bench.frame);
    bench.frame->addView(bank);
    auto* pad = new CTriggerDropPad(CRect(10, 10, 76, 76), &bench.listener, 4875, nullptr, &synth);
    bank->addView(pad);
    // Places the pointer, with the left button down, at frame point (225, 130) from time 0.
    bench.input.at(0, {225, 130}, kLButton);
    PixelBuffer pixels(8, 8);
    CDrawContext rowContext(pixels, &bench.input);
    for (CPoint offset : {CPoint{0, 0}, CPoint{11, 292}, CPoint{30, 400}}) {
        rowContext.setOffset(offset);
        DropListener* listener = pad;
        EXPECT_EQ(listener->getPointerLocation(&rowContext), CPoint(25, 30))
            << offset.x << ", " << offset.y;
    }
}

// The last argument 3 gives the states 0, 0.5 and 1. The left button steps forward and wraps from
// 1 to 0. The right button steps back and wraps from 0 to 1. Every step is reported with the reset
// flag.
TEST_F(ButtonTest, ThreeStateButtonWrapsBothWays) {
    auto* button =
        bench.add(new COnOffButtonVx(CRect(0, 0, 20, 20), &bench.listener, 1, nullptr, 3));
    struct Case {
        float value;
        int32_t buttons;
        float next;
    };
    for (Case c : {Case{1, kLButton, 0}, Case{0, kLButton, 0.5f}, Case{0.5f, kLButton, 1},
                   Case{0, kRButton, 1}, Case{1, kRButton, 0.5f}}) {
        bench.listener.reports.clear();
        button->setValue(c.value);
        bench.press({5, 5}, c.buttons);
        ASSERT_EQ(bench.listener.reports.size(), 1u);
        EXPECT_FLOAT_EQ(bench.listener.reports[0].value, c.next) << c.value;
        EXPECT_TRUE(bench.listener.reports[0].reset);
        EXPECT_EQ(bench.listener.reports[0].rightButton, c.buttons == kRButton);
    }
    // A button built with a count of 1 reports nothing when pressed and keeps showing image 0.
    auto* single =
        bench.add(new COnOffButtonVx(CRect(30, 0, 50, 20), &bench.listener, 2, nullptr, 1));
    bench.listener.reports.clear();
    bench.press({35, 5}, kLButton);
    EXPECT_TRUE(bench.listener.reports.empty());
    EXPECT_EQ(single->currentImage(), 0);
}

TEST_F(ButtonTest, SegmentBarReportsTheFlippedTextAndKeepsItsDisplay) {
    // 16 segments over 160 pixels make each segment 10 pixels wide, so x 159 falls in segment 15,
    // the last character.
    auto* bar = bench.add(new COnOffBar(CRect(0, 0, 160, 10), &bench.listener, 1, nullptr, 16));
    const std::string zeros(16, '0');
    bar->setText(zeros.c_str());
    bench.press({159, 5}, kLButton);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    // The report carries the text with the clicked character flipped. The bar itself keeps showing
    // all zeros until its text is set.
    EXPECT_EQ(bench.listener.reports[0].text, std::string(15, '0') + "1");
    EXPECT_EQ(bar->getText(), zeros);
    // x -4 lies left of the bar, so the press reaches nothing.
    bench.press({-5 + 1, 5}, kLButton);  // outside: nothing reaches the bar
    EXPECT_EQ(bench.listener.reports.size(), 1u);
}

TEST_F(ButtonTest, SegmentBarClickDoesNothingUnlessTheTextFitsTheSegments) {
    auto* bar = bench.add(new COnOffBar(CRect(0, 0, 160, 10), &bench.listener, 1, nullptr, 16));
    // Text of 15 or 17 characters, or no text at all, does not match the 16 segments, so a click
    // reports nothing.
    for (std::string text : {std::string(15, '0'), std::string(17, '1'), std::string()}) {
        bar->setText(text.c_str());
        bench.press({80, 5}, kLButton);
        EXPECT_TRUE(bench.listener.reports.empty()) << text.size();
    }
    // 16 segments squeezed into 10 pixels: a click still reports, and x 5 is read as segment 0.
    auto* none = bench.add(new COnOffBar(CRect(0, 20, 10, 30), &bench.listener, 2, nullptr, 16));
    none->setText(std::string(16, '0').c_str());
    bench.press({5, 25}, kLButton);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    EXPECT_EQ(none->segmentAt(5), 0);
}

TEST_F(ButtonTest, RadioGridOfFiveMapsItsCellsByQuarters) {
    // Five cells in one row over 100 pixels are 20 pixels each, so the cell at x 10 + 20k gives
    // the value k / 4.
    auto* grid = bench.add(
        new CRadioButtonVx(CRect(0, 0, 100, 20), &bench.listener, 1, 5, 1, true, nullptr, false));
    struct Case {
        int32_t x;
        float value;
        int32_t cell;
    };
    for (Case c : {Case{10, 0, 0}, Case{30, 0.25f, 1}, Case{50, 0.5f, 2}, Case{70, 0.75f, 3},
                   Case{90, 1, 4}}) {
        // The value is first set to one that differs from the expected result, so the press must
        // report a change to reach it.
        grid->setValue(c.value == 0 ? 1.0f : 0.0f);
        bench.listener.reports.clear();
        bench.press({c.x, 10}, kLButton);
        ASSERT_FALSE(bench.listener.reports.empty()) << c.x;
        EXPECT_FLOAT_EQ(bench.listener.reports.back().value, c.value);
        EXPECT_EQ(grid->cellOf(c.value), c.cell);
    }
}

TEST_F(ButtonTest, RadioGridOfOneCellGivesZero) {
    CRadioButtonVx one(CRect(0, 0, 20, 20), nullptr, 1, 1, 1, true, nullptr, false);
    EXPECT_FLOAT_EQ(one.pointToValue({10, 10}), 0.0f);
    CRadioButtonVx empty(CRect(0, 0, 20, 20), nullptr, 1, 0, 0, true, nullptr, false);
    EXPECT_FLOAT_EQ(empty.pointToValue({10, 10}), 0.0f);
    // The box is 20 by 40 with 2 by 2 cells of 10 by 20. Cell 1 is the lower left, so cells run
    // down each column first. The upper right cell, at (15, 10), is cell 2, and the test expects 2
    // / 3 for it.
    CRadioButtonVx columns(CRect(0, 0, 20, 40), nullptr, 1, 2, 2, false, nullptr, false);
    EXPECT_EQ(columns.cellRect(1), CRect(0, 20, 10, 40));
    EXPECT_FLOAT_EQ(columns.pointToValue({15, 10}), 2.0f / 3.0f);
}

}  // namespace
}  // namespace widgets_test
