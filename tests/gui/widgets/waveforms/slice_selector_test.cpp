// The loop's slice view: layout, auditions, edits, the column cache and the
// frames it reads.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/base/data/slice_info.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "gui/widgets/waveforms/waveform_fixture.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_bitmap.h"
#include "sound/sources/slicing/slice_display_data.h"

namespace widgets_test {
namespace {

// The auditions' part and a drop's view tag are expected to carry this value.
constexpr int32_t kTag = 5423;

using SpySelector = ColumnSpy<CSliceSelector>;

class SliceSelectorTest : public ::testing::Test {
protected:
    // display points at the fixture's zone and table, so tests edit them in place and the selector
    // sees the changes through &display.
    SliceSelectorTest() {
        display.sample = &zone;
        display.slices = table;
    }
    // Only the marker is released here. Views go with the bench's frame.
    ~SliceSelectorTest() override { marker->forget(); }

    // A selector of `width` x 100 at (10, 10).
    SpySelector* makeSelector(int32_t width = 400) {
        return bench.add(new SpySelector(CRect(10, 10, 10 + width, 110), &bench.listener, kTag,
                                         nullptr, marker, CSliceSelector::kCount, &display,
                                         &synth));
    }
    // n equal slices over `frames` frames.
    void equalSlices(int32_t n, int32_t frames) {
        // Slice j covers frames * j / n to frames * (j + 1) / n - 1. The int64 product cannot
        // overflow for large frame counts. Example: 40400 frames in 4 slices gives slice 1 the
        // frames 10100 to 20199. Groups cycle 0 to 3.
        for (int32_t j = 0; j < n; ++j)
            table[j] = SliceRecord(int32_t(int64_t(frames) * j / n),
                                   int32_t(int64_t(frames) * (j + 1) / n) - 1, 1, 1, j % 4);
    }

    // 1400 pixels wide, enough for the 1280-wide selector placed at x 10.
    Bench bench{1400, 300};
    FakeSynth synth{&bench.input};
    WaveSample_c zone;
    SliceRecord table[kMaxSlices];
    SliceDisplayData_c display;
    CBitmap* marker = new CBitmap(PixelBuffer(5, 5, CColor{255, 255, 0, 255}.toPixel()));
};

TEST_F(SliceSelectorTest, ClickPlaysLouderHigherUp) {
    fillSquare(zone, 40000, 44100);
    equalSlices(4, 40000);
    makeSelector();
    struct Case {
        int32_t y, velocity;
    };
    // Presses on slice 1 at rows 0, 50, 87 and 90 of 100. Velocity is 127 at the top and 63
    // halfway, and stays at 16 from row 87 down.
    for (Case c : {Case{0, 127}, Case{50, 63}, Case{87, 16}, Case{90, 16}}) {
        synth.opcodes.clear();
        bench.press({10 + 150, 10 + c.y}, kLButton, 30);
        // Two opcodes per press: a note with the velocity, then one with velocity 0 after the
        // release 30 ms later.
        ASSERT_EQ(synth.opcodes.size(), 2u) << c.y;
        EXPECT_EQ(synth.opcodes[0].code, kSliceAuditionOpcode);
        EXPECT_EQ(synth.opcodes[0].part, kTag);
        EXPECT_EQ(synth.opcodes[0].value, 1);
        EXPECT_EQ(synth.opcodes[0].key, CSliceSelector::kAuditionKey);
        EXPECT_EQ(synth.opcodes[0].velocity, c.velocity) << c.y;
        EXPECT_EQ(synth.opcodes[1].velocity, 0);
    }
}

TEST_F(SliceSelectorTest, RightClickSplitsAwayFromMarkersAndRemovesNearThem) {
    fillSquare(zone, 40400, 44100);
    equalSlices(4, 40400);  // 100 frames per pixel, boundaries at pixels 100, 200, 300
    SpySelector* s = makeSelector();
    // A right click in the middle of slice 1 splits it at frame 15300. The new slice becomes index
    // 2 and later slices move up one.
    bench.press({10 + 150, 107}, kRButton);
    ASSERT_EQ(s->usedSliceCount(), 5);
    EXPECT_EQ(table[1].endFrame, 15299);
    EXPECT_EQ(table[2].startFrame, 15300);
    EXPECT_EQ(table[2].endFrame, 20199);
    EXPECT_EQ(table[3].startFrame, 20200);
    ASSERT_EQ(synth.editorData.size(), 1u);
    EXPECT_EQ(synth.editorData[0].sliceIndex, 2);
    EXPECT_EQ(synth.editorData[0].sliceKind, SliceInfo_c::kInserted);
    // Near the boundary between slices 2 and 3, a right click removes it. Slice 2 then runs from
    // 15300 to 30299, and index 3 is reported as removed.
    bench.press({10 + 209, 107}, kRButton);  // 9 pixels from the boundary at 200
    EXPECT_EQ(s->usedSliceCount(), 4);
    EXPECT_EQ(table[2].startFrame, 15300);
    EXPECT_EQ(table[2].endFrame, 30299);
    ASSERT_EQ(synth.editorData.size(), 2u);
    EXPECT_EQ(synth.editorData[1].sliceIndex, 3);
    EXPECT_EQ(synth.editorData[1].sliceKind, SliceInfo_c::kRemoved);
}

TEST_F(SliceSelectorTest, NoInsertAtSixtyFourSlicesOrWithoutRoom) {
    fillSquare(zone, 128000, 44100);
    equalSlices(64, 128000);  // 20 pixels per slice
    SpySelector* s = makeSelector(1280);
    // The table is already at 64 slices, so the insert is refused.
    bench.press({10 + 650, 107}, kRButton);
    EXPECT_EQ(s->usedSliceCount(), 64);
    struct Case {
        int32_t lastEnd, x;
    };
    // Past the end of the last slice; under one frame per pixel.
    for (Case c : {Case{128000, 1279}, Case{1000, 300}}) {
        // Reset to a single slice, and the view marked dirty. The first case clicks on the last
        // pixel of a 128000-frame slice; the second spreads 1000 frames over 1280 pixels.
        std::fill(std::begin(table), std::end(table), SliceRecord());
        table[0] = SliceRecord(0, c.lastEnd, 1, 1, 0);
        s->setDirty(true);
        bench.press({10 + c.x, 107}, kRButton);
        EXPECT_EQ(s->usedSliceCount(), 1) << c.lastEnd;
    }
    // No editor data is expected from any of these clicks.
    EXPECT_TRUE(synth.editorData.empty());
}

TEST_F(SliceSelectorTest, FirstBoundaryStopsTwoStepsAfterTheLoopStart) {
    fillSquare(zone, 40400, 44100);
    equalSlices(4, 40400);
    makeSelector();
    // Dragging the boundary at pixel 100 to the far left is expected to stop at frame 200, leaving
    // slice 0 as frames 0 to 199.
    bench.drag({10 + 100, 107}, {0, 107}, kLButton);
    EXPECT_EQ(table[1].startFrame, 200);
    EXPECT_EQ(table[0].endFrame, 199);
    EXPECT_FALSE(synth.editorData.empty());
}

TEST_F(SliceSelectorTest, SixtySecondLoopLaysOutInsideItsWidth) {
    const int32_t frames = 60 * 44100;
    fillSquare(zone, frames, 44100);
    equalSlices(64, frames);
    SpySelector* s = makeSelector(827);
    s->layoutSlices();
    for (int32_t j = 0; j < 64; ++j) {
        EXPECT_GE(s->getFirstPixel(j), 0) << j;
        EXPECT_LE(s->getLastPixel(j), 827) << j;
        EXPECT_LE(s->getFirstPixel(j), s->getLastPixel(j)) << j;
    }
    // 827 * 2645999 is about 2.19e9, above INT32_MAX, hence int64. Divided by 2646000 it gives
    // 826.9997, truncated to 826.
    EXPECT_EQ(s->getLastPixel(63), int32_t(int64_t(827) * (frames - 1) / frames));
    // The centre is the integer mean of the slice's first and last pixel.
    EXPECT_EQ(s->getSliceCenter(63), (s->getFirstPixel(63) + s->getLastPixel(63)) / 2);
}

TEST_F(SliceSelectorTest, FindSliceIsMinusOnePastTheUsedSlices) {
    fillSquare(zone, 64000, 44100);
    equalSlices(64, 64000);
    SpySelector* s = makeSelector(640);
    s->layoutSlices();
    struct Case {
        int32_t x, slice;
    };
    // 1000 frames and 10 pixels per slice: x 15 falls in slice 1 and x 639 in slice 63. x 641 and
    // beyond give -1.
    for (Case c : {Case{0, 0}, Case{15, 1}, Case{639, 63}, Case{641, -1}, Case{5000, -1}})
        EXPECT_EQ(s->findSlice(c.x), c.slice) << c.x;
    // Now 3 slices end at frame 31999 while the sample still has 64000 frames, so x 500 lies past
    // every used slice.
    std::fill(std::begin(table), std::end(table), SliceRecord());
    equalSlices(3, 32000);
    s->layoutSlices();
    EXPECT_EQ(s->findSlice(500), -1);
}

TEST_F(SliceSelectorTest, LoopWithoutSlicesDrawsNothingAndIgnoresTheMouse) {
    fillSquare(zone, 40000, 44100);
    bench.draw();
    // Recorded before the selector is added, so the comparison shows the selector drew nothing
    // there.
    const uint32_t before = bench.pixel(100, 50);
    makeSelector();
    bench.draw();
    EXPECT_EQ(bench.pixel(100, 50), before);
    bench.press({100, 50}, kLButton);
    bench.press({100, 107}, kRButton);
    EXPECT_TRUE(synth.opcodes.empty());
    EXPECT_TRUE(synth.editorData.empty());
}

TEST_F(SliceSelectorTest, SlicesTakeTheirColours) {
    fillSquare(zone, 40000, 44100);
    equalSlices(4, 40000);
    table[2].highlighted = true;
    table[3].playing = true;
    // Slice 0 keeps group 0 and slice 1 gets group 3, giving the even and odd colours. Slices 2
    // and 3 carry the highlight and playing flags.
    table[1].group = 3;
    makeSelector();
    bench.draw();
    struct Case {
        int32_t x, y;
        CColor color;
    };
    for (Case c :
         {Case{50, 0, CSliceSelector::kEvenColor}, Case{50, 45, CSliceSelector::kEvenColor},
          Case{150, 0, CSliceSelector::kOddColor}, Case{350, 45, CSliceSelector::kPlayingColor},
          Case{250, 0, CSliceSelector::kHighlightedColor},
          Case{350, 0, CSliceSelector::kPlayingColor}, Case{150, 93, CColor{0, 176, 19, 255}}})
        EXPECT_EQ(bench.pixel(10 + c.x, 10 + c.y), c.color.toPixel()) << c.x;
}

TEST_F(SliceSelectorTest, ColumnsAreCachedByDataFramesAndChanges) {
    fillSquare(zone, 40000, 44100);
    equalSlices(4, 40000);
    SpySelector* s = makeSelector();
    bench.draw();
    // The first draw reads the columns once. A redraw with nothing changed reads nothing new.
    EXPECT_EQ(s->getColumnReads(), 1);
    s->setDirty(true);
    bench.draw();
    EXPECT_EQ(s->getColumnReads(), 1);
    // sampleChanged forces another read on the next draw.
    s->sampleChanged();
    s->setDirty(true);
    bench.draw();
    EXPECT_EQ(s->getColumnReads(), 2);
    // Another sample whose first samples sum to the same value.
    WaveSample_c other;
    fillSquare(other, 40000, 44100);
    display.sample = &other;
    s->setDirty(true);
    bench.draw();
    EXPECT_EQ(s->getColumnReads(), 3);
}

TEST_F(SliceSelectorTest, ColumnsReadOnlyFramesOfTheSample) {
    struct Case {
        int32_t frames, width;
    };
    // A single slice over the whole sample. Widths of 827 pixels take fewer, equal, one more and
    // many frames than columns, plus 7 frames over 3 pixels.
    for (Case c : {Case{1, 827}, Case{100, 827}, Case{827, 827}, Case{828, 827},
                   Case{60 * 44100, 827}, Case{7, 3}}) {
        WaveSample_c fresh;
        fillSquare(fresh, c.frames, 44100);
        display.sample = &fresh;
        table[0] = SliceRecord(0, c.frames - 1, 1, 1, 0);
        SpySelector* s = makeSelector(c.width);
        bench.draw();
        EXPECT_GE(s->lowest, 0) << c.frames;
        EXPECT_LE(s->highest, c.frames - 1) << c.frames << " " << c.width;
        // Removed before fresh leaves scope at the end of the iteration.
        bench.frame->removeView(s);
    }
}

TEST_F(SliceSelectorTest, WaveformIsSkippedWhileTheZoneIsBusy) {
    fillSquare(zone, 40000, 44100);
    equalSlices(4, 40000);
    SpySelector* s = makeSelector();
    {
        ZoneHolder holder(zone);
        bench.draw();
        // While another thread holds the lock, the draw reads no columns. Once the lock is free
        // and the view is dirty, exactly one read follows.
        EXPECT_EQ(s->getColumnReads(), 0);
    }
    s->setDirty(true);
    bench.draw();
    EXPECT_EQ(s->getColumnReads(), 1);
}

}  // namespace
}  // namespace widgets_test
