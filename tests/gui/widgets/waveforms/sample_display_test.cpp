// The sound's sample view: colours, zoom, markers, drops and what it reads.
#include <gtest/gtest.h>

#include <cmath>

#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "gui/widgets/waveforms/waveform_fixture.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_drag_container.h"

namespace widgets_test {
namespace {

using Display = CSampleDisplayKQ_c;

// Passed first to setSource. The tests look for this colour to detect masked pixels.
constexpr CColor kMask{63, 71, 20, 255};
constexpr CColor kWave{224, 244, 244, 255};
constexpr CColor kFilterLine{50, 50, 170, 255};
// Entry n is tagged kTag + n, so set() can reach an entry through its enum value.
constexpr int32_t kTag = 7000;

using SpyDisplay = ColumnSpy<Display>;

class SampleDisplayTest : public ::testing::Test {
protected:
    // The destructor body runs before the members are destroyed, so both bitmaps are released
    // while bench and its frame still exist.
    ~SampleDisplayTest() override {
        start->forget();
        end->forget();
    }
    // A 200 x 100 display at (10, 10), entries tagged kTag + n, all at 0.
    SpyDisplay* makeDisplay(int32_t width = 200) {
        auto* d = bench.add(new SpyDisplay(CRect(10, 10, 10 + width, 110), &bench.listener, kTag,
                                           start, end, Display::kEntryCount, &synth));
        // Each entry needs a tag before setValueByTag can reach it.
        for (int32_t i = 0; i < Display::kEntryCount; ++i) d->setValueTag(i, kTag + i);
        // Passes the address of the fixture's shown pointer. Tests point shown at another zone, or
        // at nullptr, before calling this.
        d->setSource(&shown, kMask, kWave, kFilterLine, nullptr);
        return d;
    }
    void set(Display* d, Display::Entry e, float v) { d->setValueByTag(kTag + e, v); }

    Bench bench{400, 300};
    FakeSynth synth{&bench.input};
    WaveSample_c zone;
    // Points at the empty fixture zone unless a test fills it or reassigns the pointer.
    WaveSample_c* shown = &zone;
    CBitmap* start = new CBitmap(PixelBuffer(6, 8, CColor{255, 0, 0, 255}.toPixel()));
    CBitmap* end = new CBitmap(PixelBuffer(6, 8, CColor{0, 0, 255, 255}.toPixel()));
};

TEST_F(SampleDisplayTest, MaskWaveAndGreyOutsideTheRange) {
    // One second of a square wave at 44100, with the start frame halfway through.
    fillSquare(zone, 44100, 44100);
    zone.setStartFrame(22050);
    Display* d = makeDisplay();
    set(d, Display::kZoom, 0.6f);     // the whole second in view
    set(d, Display::kAmpHold, 1.0f);  // two seconds at full level
    bench.draw();
    // 22050 / 44100 = 0.5, so the range start is reported as a fraction of the sample's frames.
    EXPECT_NEAR(d->getRangeStart(), 0.5, 1e-9);
    // No end frame was set, so kNoEnd is expected.
    EXPECT_EQ(d->getRangeEnd(), Display::kNoEnd);
    struct Case {
        int32_t column, y;
        CColor color;
    };
    // With the whole second across 200 columns, column 10 is near frame 2205, before the start at
    // column about 100. It is masked at the top and grey at the centre. Column 150 lies inside the
    // range and shows the wave.
    for (Case c : {Case{10, 0, kMask}, Case{10, 50, Display::kGrey}, Case{150, 50, kWave},
                   Case{150, 0, kWave}}) {
        // Case positions are relative to the display, which sits at (10, 10).
        const uint32_t got = bench.pixel(10 + c.column, 10 + c.y);
        // For the top row inside the range, the exact colour is left unchecked; only the absence
        // of mask is required.
        if (c.y == 0 && c.color == kWave) {
            EXPECT_NE(got, kMask.toPixel()) << c.column;  // full level leaves the top unmasked
            continue;
        }
        EXPECT_EQ(got, c.color.toPixel()) << c.column << " " << c.y;
    }
}

// No solid block of mask: the background stays in sight, crossed by a dotted
// centre line (row 10 + 99 / 2) that leaves room for the display's word.
TEST_F(SampleDisplayTest, WithoutSampleTheAreaShowsItsBackgroundACentreLineAndItsWord) {
    // Drawn before any display exists, so (20, 20) records the frame's plain background.
    bench.draw();
    const uint32_t background = bench.pixel(20, 20);
    // kCentre is 10 + 99 / 2 = 59 in integer division. kMiddle is 10 + 200 / 2 = 110, the
    // horizontal centre.
    constexpr int32_t kCentre = 59, kMiddle = 110;
    // Two rounds: a null source, then the fixture zone, which holds no frames because fillSquare
    // was never called on it.
    for (WaveSample_c* source : {static_cast<WaveSample_c*>(nullptr), &zone}) {  // none, or empty
        shown = source;
        Display* d = makeDisplay();
        d->setEmptyText("No loop");
        bench.draw();
        int32_t masked = 0, inked = 0;
        for (int32_t y = 10; y < 110; ++y)
            for (int32_t x = 10; x < 210; ++x) masked += bench.pixel(x, y) == kMask.toPixel();
        // More than 20 pixels differing from the background in a 40 x 15 box around the centre are
        // taken as the drawn word.
        for (int32_t y = kCentre - 7; y <= kCentre + 7; ++y)
            for (int32_t x = kMiddle - 20; x < kMiddle + 20; ++x)
                inked += bench.pixel(x, y) != background;
        EXPECT_EQ(masked, 0);
        EXPECT_GT(inked, 20);  // the word
        EXPECT_EQ(bench.pixel(20, 20), background);
        // Grey at x 11 and x 199, with background at x 12 between them, shows the centre line is
        // broken rather than solid.
        EXPECT_EQ(bench.pixel(11, kCentre), Display::kGrey.toPixel());
        EXPECT_EQ(bench.pixel(12, kCentre), background);
        EXPECT_EQ(bench.pixel(199, kCentre), Display::kGrey.toPixel());
        // Row 105 at x 14 is where a start marker would appear; it must stay background.
        EXPECT_EQ(bench.pixel(14, 105), background);  // no marker
        // Removed so the second round's display is the only one in that area.
        bench.frame->removeView(d);
    }
}

// Zoom 0 is expected to give one frame per column and zoom 1 to give 8192 frames per column.
TEST_F(SampleDisplayTest, ZoomSpansOneToAbout8192FramesPerColumn) {
    fillSquare(zone, 441000, 44100);
    Display* d = makeDisplay();
    struct Case {
        float zoom;
        double framesPerColumn;
    };
    for (Case c : {Case{0.0f, 1.0}, Case{1.0f, 8192.0}}) {
        set(d, Display::kZoom, c.zoom);
        bench.draw();
        // The tolerance is 0.1% of the expected value: 0.001 for zoom 0 and about 8.2 for zoom 1.
        EXPECT_NEAR(d->getFramesPerColumn(), c.framesPerColumn, c.framesPerColumn * 0.001)
            << c.zoom;
    }
}

TEST_F(SampleDisplayTest, ColumnsReadOnlyFramesOfTheSample) {
    struct Case {
        int frames;
        float zoom, scroll, pitchStart, pitchLevel;
    };
    // The cases include one-frame and three-frame samples, with zoom, scroll and pitch entries
    // pushed to 0 or 1.
    for (Case c : {Case{1, 0, 0, 0.5f, 0.5f}, Case{3, 1, 1, 1, 1}, Case{44100, 0, 1, 1, 1},
                   Case{44100, 1, 0.5f, 0, 0}, Case{1000, 0.3f, 1, 1, 0}}) {
        // A fresh zone per case. Its view is removed at the end of the iteration, before the zone
        // leaves scope.
        WaveSample_c fresh;
        fillSquare(fresh, c.frames, 44100);
        shown = &fresh;
        SpyDisplay* d = makeDisplay();
        set(d, Display::kZoom, c.zoom);
        set(d, Display::kScroll, c.scroll);
        set(d, Display::kPitchStart, c.pitchStart);
        set(d, Display::kPitchLevel, c.pitchLevel);
        set(d, Display::kPitchAttack, 1);
        bench.draw();
        EXPECT_GE(d->lowest, 0) << c.frames;
        // The spy starts at INT64_MAX and INT64_MIN, so a display that reads no column passes both
        // checks.
        EXPECT_LE(d->highest, c.frames - 1) << c.frames;
        bench.frame->removeView(d);
    }
}

TEST_F(SampleDisplayTest, MarkersStayWithinTheDrawingRange) {
    struct Case {
        int startFrame, endFrame;
        double startX, endX;
    };
    // Zoom 0 shows 200 frames from frame 0.
    for (Case c : {Case{0, 100, -1, 99}, Case{400000, 0, 201, 201}, Case{100, 2000000, 99, 201}}) {
        // At zoom 0 a frame f inside the view maps to x = f - 1 (100 gives 99, 0 gives -1). Frames
        // past the view (400000, 2000000), and an end frame of 0, are expected at 201, one past
        // the width.
        WaveSample_c fresh;
        fillSquare(fresh, 441000, 44100);
        fresh.setStartFrame(c.startFrame);
        fresh.setEndFrame(c.endFrame);
        shown = &fresh;
        Display* d = makeDisplay();
        bench.draw();
        // Compared exactly, so the positions must be whole pixels.
        EXPECT_EQ(d->getStartMarkerX(), c.startX) << c.startFrame;
        EXPECT_EQ(d->getEndMarkerX(), c.endX) << c.endFrame;
        bench.frame->removeView(d);
    }
}

TEST_F(SampleDisplayTest, StartMarkerStopsAtTheEnd) {
    fillSquare(zone, 44100, 44100);
    // The end is set halfway. The drag then pulls the start marker from its place right to x 205,
    // past that end.
    zone.setEndFrame(22050);
    Display* d = makeDisplay();
    set(d, Display::kZoom, 0.6f);
    bench.draw();
    // Grabs the start marker 2 pixels right of its position, in bench coordinates.
    const int32_t x = 10 + int32_t(d->getStartMarkerX()) + 2;
    bench.drag({x, 107}, {205, 107}, kLButton);
    ASSERT_FALSE(bench.listener.reports.empty());
    int32_t tag = -1;
    float value = -1;
    ASSERT_TRUE(d->getChangedValue(tag, value));
    EXPECT_EQ(tag, kTag + Display::kRangeStart);
    // 0.5 is the end frame 22050 / 44100, so the start is held at the end rather than following
    // the pointer.
    EXPECT_FLOAT_EQ(value, 0.5f);
    ASSERT_FALSE(synth.editorData.empty());
    // The same change also goes out as editor data, with the range start's tag as id and no
    // payload.
    EXPECT_EQ(synth.editorData.back().id, kTag + Display::kRangeStart);
    EXPECT_FALSE(synth.editorData.back().payload);
}

TEST_F(SampleDisplayTest, NoMarkerDragAtSlowRatesOrWithoutFrames) {
    struct Case {
        int frames, rate;
    };
    // Sample rates of 1000, 0 and -1, and a sample without frames.
    for (Case c : {Case{44100, 1000}, Case{44100, 0}, Case{44100, -1}, Case{0, 44100}}) {
        WaveSample_c fresh;
        fillSquare(fresh, c.frames, c.rate);
        shown = &fresh;
        Display* d = makeDisplay();
        set(d, Display::kZoom, 0.6f);
        bench.draw();
        EXPECT_EQ(d->getRangeStart(), 0.0);
        // Cleared so that only the two drags below are checked.
        bench.listener.reports.clear();
        synth.editorData.clear();
        // Two grabs one pixel apart at the left edge, where the start marker of a range beginning
        // at frame 0 sits. Neither may send editor data.
        bench.drag({10, 107}, {150, 107}, kLButton);
        bench.drag({11, 107}, {150, 107}, kLButton);
        EXPECT_TRUE(synth.editorData.empty()) << c.frames << " " << c.rate;
        bench.frame->removeView(d);
    }
}

TEST_F(SampleDisplayTest, DropsSendOnlyFileItemsWithBytes) {
    Display* d = makeDisplay();
    CDragContainer none;
    // A text item and a file item without bytes. The drop is still accepted but sends nothing.
    none.addItem(CDragContainer::kText, "text");
    none.addItem(CDragContainer::kFile, "");
    EXPECT_TRUE(d->onDrop(nullptr, &none, {20, 20}));
    EXPECT_TRUE(synth.editorData.empty());
    CDragContainer files;
    files.addItem(CDragContainer::kFile, "/a/kick.wav");
    files.addItem(CDragContainer::kText, "ignored");
    files.addItem(CDragContainer::kFile, "/b/snare.aif");
    EXPECT_TRUE(d->onDrop(nullptr, &files, {20, 20}));
    // A single editor-data call carries both file paths in their original order. The text item
    // between them is left out.
    ASSERT_EQ(synth.editorData.size(), 1u);
    const FakeSynth::EditorData& sent = synth.editorData[0];
    // Uses id -1, unlike the marker changes, which use entry tags.
    EXPECT_EQ(sent.id, -1);
    EXPECT_EQ(sent.viewName, "CSampleDisplayKQ");
    EXPECT_EQ(sent.viewTag, kTag);
    EXPECT_EQ(sent.paths, (std::vector<std::string>{"/a/kick.wav", "/b/snare.aif"}));
}

TEST_F(SampleDisplayTest, WaveformIsSkippedWhileTheZoneIsBusy) {
    fillSquare(zone, 44100, 44100);
    Display* d = makeDisplay();
    set(d, Display::kZoom, 0.6f);
    set(d, Display::kAmpHold, 1.0f);
    {
        // While another thread holds the zone's lock, the draw must leave display column 150, row
        // 50 without the wave colour.
        ZoneHolder holder(zone);
        bench.draw();
        EXPECT_NE(bench.pixel(160, 60), kWave.toPixel());
    }
    // Marked dirty so that the next draw repaints, now that the lock is free.
    d->setDirty(true);
    bench.draw();
    EXPECT_EQ(bench.pixel(160, 60), kWave.toPixel());
}

TEST_F(SampleDisplayTest, LevelShapingKeepsTheEndsAndSteepensTheMiddle) {
    Display* d = makeDisplay();
    struct Case {
        float level, shaped;
    };
    // Values beyond ±1 are expected to clamp to ±1, NaN to become 0, 0 and ±1 to stay put, and
    // ±0.5 to become ±0.625.
    for (Case c : {Case{-2, -1}, Case{-1, -1}, Case{0, 0}, Case{1, 1}, Case{0.5f, 0.625f},
                   Case{-0.5f, -0.625f}, Case{NAN, 0}})
        EXPECT_FLOAT_EQ(d->shapeLevel(c.level), c.shaped) << c.level;
}

}  // namespace
}  // namespace widgets_test
