// Traced positions against the repeated addition they stand for: starts in
// many binades and at their edges, steps just off 1, steps half-way between
// two multiples of a binade's spacing, long positions, ends inside a trace.
#include "sound/sources/generators/zone_positions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using namespace zone_render;

// Traces `frames` frames (or up to the end) in stretches of `stretch` and
// checks every position against one addition at a time.
void expectRepeatedAddition(double start, double step, double end, int frames, int stretch) {
    double expected = start;
    double position = start;
    double at[kTraceFrames + 1];
    int done = 0;
    while (done < frames && position < end) {
        const int n = tracePositions(position, step, end, std::min(stretch, frames - done), at);
        ASSERT_GE(n, 1);
        for (int j = 0; j < n; ++j) {
            ASSERT_EQ(at[j], expected) << start << " + " << step << " frame " << done + j;
            expected += step;
            // Only the last frame traced may reach the end.
            if (j + 1 < n) {
                ASSERT_LT(expected, end) << start << " + " << step << " frame " << done + j;
            }
        }
        ASSERT_EQ(at[n], expected) << start << " + " << step << " after " << done + n;
        ASSERT_TRUE(n == std::min(stretch, frames - done) || at[n] >= end)
            << start << " + " << step;
        position = at[n];
        done += n;
    }
}

TEST(ZonePositionsTest, TracedPositionsAreTheRepeatedAdditions) {
    const double starts[] = {
        0.0,
        1e-310,
        0.3,
        0.999999,
        1.0,
        511.75,
        1023.9,
        1024.0 + 0x1p-42,
        1024.0 + 0x1p-41,
        65535.2,
        16777215.3,
        16777216.0,
        16777216.0 + 0x1p-28,
        33554431.9,
        1e9 + 0.5,
        2147483000.25,
    };
    const double steps[] = {
        1.0013,        0.9987,    1.0 + 1e-9, 1.0 - 1e-9, 1.0 + 0x1p-44, 1.0 + 3 * 0x1p-44,
        1.0 + 0x1p-43, 0.5,       2.0,        3.7,        15.9016,       0.0621151,
        1e-12,         0.1 + 0.2,
    };
    for (double start : starts) {
        for (double step : steps) {
            for (int stretch : {1, 7, 8, kTraceFrames}) {
                expectRepeatedAddition(start, step, 1e12, 300, stretch);
                if (HasFatalFailure()) return;
            }
        }
    }
}

// A step half-way between two multiples of the spacing rounds to the even
// one: from an odd multiple the increments alternate once, then repeat.
TEST(ZonePositionsTest, HalfwayStepsFromOddAndEvenMultiples) {
    for (double start : {1024.0, 1024.0 + 0x1p-42, 1024.0 + 2 * 0x1p-42, 1024.0 + 3 * 0x1p-42}) {
        for (double step : {1.0 + 0x1p-43, 1.0 + 3 * 0x1p-43, 1.0 - 0x1p-43, 0.5 + 0x1p-43}) {
            expectRepeatedAddition(start, step, 1e12, 2000, kTraceFrames);
            if (HasFatalFailure()) return;
        }
    }
}

// Ends inside a trace, at a binade edge and just past a position reached
// exactly, and random cases across the range a voice plays.
TEST(ZonePositionsTest, TracesStopAfterTheFrameThatReachesTheEnd) {
    struct Case {
        double start;
        double step;
        double end;
    };
    const Case cases[] = {
        {0.0, 1.0013, 100.0},
        {0.5, 2.0, 10.0},
        {0.5, 2.0, 10.5},
        {1000.0, 0.5, 1024.0},
        {1020.3, 1.0, 1024.0},
        {16777100.0, 1.0013, 16777216.0},
        {16777200.5, 0.9987, 16777300.0},
    };
    for (const Case& c : cases) {
        for (int stretch : {3, 8, kTraceFrames}) {
            expectRepeatedAddition(c.start, c.step, c.end, 100000, stretch);
            if (HasFatalFailure()) return;
        }
    }
    std::mt19937 random(22);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 400; ++i) {
        const double start = std::ldexp(unit(random), static_cast<int>(random() % 31));
        const double step = std::exp2(8.0 * unit(random) - 4.0);
        const double end = start + 1.0 + 200.0 * unit(random);
        expectRepeatedAddition(start, step, end, 512,
                               1 + static_cast<int>(random() % kTraceFrames));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
