// Random slice tables, sample sizes, rates and view settings thrown at the
// waveform views' layout, drawing and mouse for a bounded time, from a fixed
// seed: nothing may read or write outside, loop for ever or lay a slice out
// beyond the view.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "gui/widgets/waveforms/waveform_fixture.h"
#include "gui/widgets/widget_bench.h"
#include "platform/gui/c_bitmap.h"
#include "sound/sources/slicing/slice_display_data.h"

namespace widgets_test {
namespace {

using Clock = std::chrono::steady_clock;
// Wall-clock cap on each test's loop. Together with kMaxRounds, whichever runs out first ends the
// rounds, so a slow machine runs fewer rounds instead of running on.
constexpr auto kBudget = std::chrono::seconds(3);
constexpr int kMaxRounds = 400;

class RandomWaveformTest : public ::testing::Test {
protected:
    // Draws uniformly from the inclusive range [lo, hi] using the shared generator. Every draw
    // therefore advances the one fixed-seed stream. lo must not exceed hi.
    int32_t pick(int32_t lo, int32_t hi) {
        return std::uniform_int_distribution<int32_t>(lo, hi)(random);
    }
    // Picks one of six equally likely branches. One gives a frame at or below zero, one a frame at
    // or past the end, and one a frame within ten of INT32_MAX. The other three fall inside [0,
    // frames - 1].
    int32_t anyFrame(int32_t frames) {
        switch (pick(0, 5)) {
            case 0:
                return pick(-1000, 0);
            case 1:
                return frames + pick(0, 100000);
            case 2:
                return pick(INT32_MAX - 10, INT32_MAX);
            default:
                // std::max keeps the range valid when frames is 0: it becomes [0, 0] instead of
                // [0, -1].
                return pick(0, std::max(frames - 1, 0));
        }
    }
    // Picks one of five branches. One gives 0 to 8 frames (empty or tiny), one just over a minute
    // at 44100 (2646000 plus up to 1000), and three give 9 to 200000.
    int32_t anyFrameCount() {
        switch (pick(0, 4)) {
            case 0:
                return pick(0, 8);
            case 1:
                return 60 * 44100 + pick(0, 1000);
            default:
                return pick(9, 200000);
        }
    }
    int32_t anyRate() {
        // Zero, a negative and both very low and very high rates sit beside the usual ones. Each
        // of the eight is equally likely through pick(0, 7).
        constexpr int32_t rates[] = {0, -1, 1000, 1001, 8000, 44100, 96000, 1000000};
        return rates[pick(0, 7)];
    }
    // A press anywhere around the view, with any buttons, held a while.
    void randomGesture(const CRect& r) {
        // The press lands up to 5 pixels around the view. The point it moves to may stray 50
        // pixels left or right, so drags can leave the view sideways.
        const CPoint from{pick(r.left - 5, r.right + 5), pick(r.top - 5, r.bottom + 5)};
        const CPoint to{pick(r.left - 50, r.right + 50), pick(r.top - 5, r.bottom + 5)};
        constexpr int32_t buttons[] = {kLButton, kRButton, kLButton | kRButton, kLButton | kShift};
        // The move comes at 0 to 30 ms and the release at 31 to 120 ms, so in every gesture the
        // release is scripted after the move.
        bench.drag(from, to, buttons[pick(0, 3)], uint32_t(pick(0, 30)), uint32_t(pick(31, 120)));
    }
    // Ends the rounds at 400, or once 3 seconds have passed since the fixture was built, whichever
    // comes first.
    bool timeLeft(int round) const { return round < kMaxRounds && Clock::now() - start < kBudget; }

    // The fixed seed gives the same sequence of cases on every run, so a failing round comes back
    // the same way.
    std::mt19937 random{20261214};
    // Views sit at (20, 20) with a width up to 900 and a height up to 200, so they always fit
    // inside 1000 x 300.
    Bench bench{1000, 300};
    FakeSynth synth{&bench.input};
    // Set when the fixture is constructed, so the time budget also counts setup.
    Clock::time_point start = Clock::now();
};

TEST_F(RandomWaveformTest, SliceViewSurvivesRandomTablesAndSamples) {
    // One marker bitmap is shared by every round's view. It is only released after the loop.
    CBitmap* marker = new CBitmap(PixelBuffer(5, 5, 0xffffffffu));
    for (int round = 0; timeLeft(round); ++round) {
        WaveSample_c zone;
        const int32_t frames = anyFrameCount();
        fillSquare(zone, frames, anyRate());
        SliceRecord table[kMaxSlices];
        // Fills the first n records with random start and end frames; an end may come before its
        // start. The remaining records keep their default values.
        for (int32_t j = 0, n = pick(0, kMaxSlices); j < n; ++j)
            table[j] = SliceRecord(anyFrame(frames), anyFrame(frames), 1, 1, pick(-1, 4));
        // Sets the group of every record, including the unused ones, to a value from -2 to 12.
        for (SliceRecord& r : table) r.group = pick(-2, 12);
        SliceDisplayData_c display;
        // In 1 round in 10 there is no sample. Independently, in 1 round in 10 there is no slice
        // table.
        display.sample = pick(0, 9) ? &zone : nullptr;
        display.slices = pick(0, 9) ? table : nullptr;
        // A width of 0 is possible, giving a view with no columns.
        const int32_t width = pick(0, 900);
        // The argument drawn here from -3 to 70 is the one the slice selector tests pass as
        // CSliceSelector::kCount.
        auto* view = bench.add(new CSliceSelector(CRect(20, 20, 20 + width, 20 + pick(0, 200)),
                                                  &bench.listener, 5423, nullptr, marker,
                                                  pick(-3, 70), &display, &synth));
        // Laid out explicitly so the pixel bounds can be checked before any draw.
        view->layoutSlices();
        const int32_t used = view->usedSliceCount();
        ASSERT_LE(used, kMaxSlices);
        // std::max guards against a negative count. Each used slice must start at or after pixel 0
        // and end at or before the width.
        for (int32_t j = 0; j < std::max(used, 0); ++j) {
            ASSERT_GE(view->getFirstPixel(j), 0);
            ASSERT_LE(view->getLastPixel(j), width);
        }
        // Probes both sides outside the view, its edges and its middle. findSlice must give -1 or
        // the index of a used slice.
        for (int32_t x : {-10, 0, width / 2, width, width + 10}) {
            const int32_t found = view->findSlice(x);
            ASSERT_GE(found, -1);
            ASSERT_LT(found, std::max(used, 0));
        }
        bench.draw();
        for (int g = 0; g < 4; ++g) randomGesture(view->getViewSize());
        bench.draw();
        // The view was given the addresses of display, zone and table, which leave scope at the
        // end of the round, so it is removed first.
        bench.frame->removeView(view);
    }
    marker->forget();
}

TEST_F(RandomWaveformTest, SampleViewSurvivesRandomSamplesAndSettings) {
    CBitmap* startMarker = new CBitmap(PixelBuffer(6, 8, 0xff0000ffu));
    CBitmap* endMarker = new CBitmap(PixelBuffer(6, 8, 0xffff0000u));
    for (int round = 0; timeLeft(round); ++round) {
        WaveSample_c zone;
        const int32_t frames = anyFrameCount();
        fillSquare(zone, frames, anyRate());
        // Start and end are drawn independently, so the start may come after the end, and either
        // may lie outside the sample.
        zone.setStartFrame(anyFrame(frames));
        zone.setEndFrame(anyFrame(frames));
        WaveSample_c* shown = pick(0, 9) ? &zone : nullptr;
        const int32_t width = pick(0, 900);
        auto* view = bench.add(new CSampleDisplayKQ_c(CRect(20, 20, 20 + width, 20 + pick(0, 200)),
                                                      &bench.listener, 100, startMarker, endMarker,
                                                      pick(-1, 25), &synth));
        for (int32_t i = 0; i < CSampleDisplayKQ_c::kEntryCount; ++i) {
            view->setValueTag(i, 100 + i);
            // Values are drawn from [-0.5, 1.5), so they reach below 0 and above 1.
            view->setValueByTag(100 + i,
                                std::uniform_real_distribution<float>(-0.5f, 1.5f)(random));
        }
        // The address of shown is passed, not its value. shown itself is null in 1 round in 10.
        view->setSource(&shown, kWhiteCColor, kBlackCColor, kWhiteCColor, nullptr);
        bench.draw();
        // A marker may sit one pixel past either edge (-1 or width + 1), as the marker test
        // expects for frames outside the view.
        ASSERT_GE(view->getStartMarkerX(), -1);
        ASSERT_LE(view->getStartMarkerX(), width + 1);
        ASSERT_GE(view->getEndMarkerX(), -1);
        ASSERT_LE(view->getEndMarkerX(), width + 1);
        for (int g = 0; g < 4; ++g) randomGesture(view->getViewSize());
        bench.draw();
        bench.frame->removeView(view);
    }
    startMarker->forget();
    endMarker->forget();
}

}  // namespace
}  // namespace widgets_test
