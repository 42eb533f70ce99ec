// The modulator base and curved segments: binding, the control rate, the
// damping fade, saturating tick counts, piece planning and time modulation.
#include "framework/engine/modulation/modulator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/engine/modulation/env_ahdsr.h"
#include "framework/engine/modulation/env_dad.h"
#include "framework/engine/modulation/env_ptpt.h"
#include "framework/engine/modulation/modulation_test_support.h"

namespace {

using modulation_test::kControlRate;
using modulation_test::Rig;
constexpr int32_t kEndless = Modulator_c::kEndlessTicks;

TEST(ModulatorTest, PartRateIsTheControlRate) {
    EnvDAD_c env;
    env.setSampleRate(44100.0f);
    // The part runs at the sample rate divided by 8, so 44100 gives 5512.5. getSampleRate also
    // answers that control rate.
    EXPECT_FLOAT_EQ(env.getControlRate(), 5512.5f);
    EXPECT_FLOAT_EQ(env.getSampleRate(), 5512.5f);
}

TEST(ModulatorTest, BindingWritesARestingSegment) {
    EnvDAD_c env;
    ModulatorCells cells{0.7f, 0.1f, 3};
    // An unbound modulator counts as finished. Binding overwrites whatever the cells held with a
    // resting segment at 0.
    EXPECT_TRUE(env.isFinished());
    env.bindOutputs(cells);
    EXPECT_TRUE(env.isBound());
    EXPECT_EQ(cells.value, 0.0f);
    EXPECT_EQ(cells.increment, 0.0f);
    EXPECT_EQ(cells.ticks, kEndless);
}

TEST(ModulatorTest, BindingWithANullCellDoesNothing) {
    EnvDAD_c env;
    float value = 0.5f, increment = 0.5f;
    // If any cell pointer is null, binding is refused and the given cells are left untouched.
    env.bindOutputs(&value, &increment, nullptr);
    EXPECT_FALSE(env.isBound());
    EXPECT_EQ(value, 0.5f);
}

struct TicksCase {
    double seconds, rate;
    int32_t ticks;
};

class TicksForTest : public testing::TestWithParam<TicksCase> {};

TEST_P(TicksForTest, TruncatesAndSaturatesAtTheEndlessCount) {
    const TicksCase& c = GetParam();
    EXPECT_EQ(Modulator_c::ticksFor(c.seconds, c.rate), c.ticks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicksForTest,
    testing::Values(TicksCase{1.0, kControlRate, 5512}, TicksCase{0.05f, kControlRate, 275},
                    TicksCase{0.5, kControlRate, 2756}, TicksCase{0.0, kControlRate, 0},
                    TicksCase{-1.0, kControlRate, 0},
                    TicksCase{std::numeric_limits<double>::quiet_NaN(), kControlRate, 0},
                    TicksCase{99999.0, 96000.0, kEndless}, TicksCase{999999999.9, 1e9, kEndless}));

TEST(ModulatorTest, DampFadesToZeroInTwentyEightStepsAt44100) {
    Rig<EnvAHDSR_c> rig;
    rig.set(EnvAHDSR_c::kDTime, 2000);
    rig.start();  // jumps to 1, then decays slowly
    rig.step(10);
    const float start = rig.cells.value;
    rig.mod.damp();
    EXPECT_EQ(rig.mod.getStage(), Modulator_c::kDampStage);
    // At 44100 the fade lasts 28 control steps, about 5 ms. Its increment takes the present value
    // straight to 0.
    EXPECT_EQ(rig.cells.ticks, 28);
    EXPECT_FLOAT_EQ(rig.cells.increment, -start / 28.0f);
    rig.step(27);
    EXPECT_FALSE(rig.mod.isFinished());
    // After 27 steps one step's share of the starting level remains. The 28th step ends the fade
    // at exactly 0, followed by an endless rest.
    EXPECT_NEAR(rig.cells.value, start / 28.0f, 1e-6);
    rig.step();
    EXPECT_TRUE(rig.mod.isFinished());
    EXPECT_EQ(rig.cells.value, 0.0f);
    EXPECT_EQ(rig.cells.ticks, kEndless);
}

TEST(ModulatorTest, DampBeforeBindingDoesNothing) {
    EnvAHDSR_c env;
    env.setSampleRate(44100.0f);
    // Without bound cells, a damp request does not switch the envelope into the damping stage.
    env.damp();
    EXPECT_NE(env.getStage(), Modulator_c::kDampStage);
}

// Plans a segment from `from` to 1 over the given seconds on a bound envelope.
int piecesFor(float from, double seconds, float curve = 1.0f) {
    // The starting level is written straight into the cells before planning, since the planner
    // reads its start from there.
    Rig<EnvDAD_c> rig;
    rig.cells.value = from;
    rig.mod.planCurvedSegment(1.0f, Modulator_c::ticksFor(seconds, kControlRate), curve);
    return rig.mod.getPieceCount();
}

// The piece count is the ticks over 68, rounded and limited to 32, and never below 1. A start
// within 0.02 of the target takes a single piece.
TEST(CurvedSegmentTest, PieceCountFollowsTheLength) {
    EXPECT_EQ(piecesFor(0.0f, 1.0), 32);   // (int)(5512 / 68 + 0.5) = 81, limited
    EXPECT_EQ(piecesFor(0.0f, 0.05), 4);   // 275 ticks
    EXPECT_EQ(piecesFor(0.99f, 1.0), 1);   // within 0.02 of the target
    EXPECT_EQ(piecesFor(0.0f, 0.001), 1);  // 5 ticks
}

TEST(CurvedSegmentTest, PiecesShareTheTicksAndEndJustShortOfTheTarget) {
    Rig<EnvDAD_c> rig;
    // 5512 ticks over 32 pieces is 172.25 each, so the pieces take 172 or 173 ticks and add up to
    // exactly 5512. Piece 0 is loaded into the cells at once.
    rig.mod.planCurvedSegment(1.0f, 5512, 1.0f);
    int32_t total = 0;
    for (int i = 0; i < 32; ++i) {
        const Envelope_c::Piece& piece = rig.mod.getPiece(i);
        EXPECT_GE(piece.ticks, 172);
        EXPECT_LE(piece.ticks, 173);
        total += piece.ticks;
    }
    EXPECT_EQ(total, 5512);
    // The last piece stops at 0.999999 rather than reaching 1.
    EXPECT_NEAR(rig.mod.getPiece(31).value, 0.999999, 1e-7);
    EXPECT_EQ(rig.cells.increment, rig.mod.getPiece(0).increment);
    EXPECT_EQ(rig.cells.ticks, rig.mod.getPiece(0).ticks);
}

TEST(CurvedSegmentTest, CurveShapesTheRise) {
    const auto firstPieceEnd = [](float curve) {
        Rig<EnvDAD_c> rig;
        rig.mod.planCurvedSegment(1.0f, 5512, curve);
        return rig.mod.getPiece(0).value;
    };
    // A curve of 1 is straight, so the first piece ends at 1/32 of the rise. Values below 1 rise
    // fast early, and values above 1 barely move in the first piece.
    EXPECT_NEAR(firstPieceEnd(1.0f), 0.999999 / 32, 1e-6);  // straight
    EXPECT_GT(firstPieceEnd(0.15f), 0.15f);                 // rises fast
    EXPECT_LT(firstPieceEnd(1.85f), 1e-6f);                 // rises slowly
}

TEST(CurvedSegmentTest, SteppingFollowsThePieces) {
    Rig<EnvDAD_c> rig;
    rig.mod.planCurvedSegment(1.0f, 275, 1.0f);
    int steps = 0;
    // This loop mirrors a voice: it adds the increment and counts down, then asks for the next
    // piece when the count reaches zero. The segment ends when nextPiece answers false.
    do {
        ++steps;
        rig.cells.value += rig.cells.increment;
    } while (--rig.cells.ticks > 0 || rig.mod.nextPiece());
    EXPECT_EQ(steps, 275);
    EXPECT_NEAR(rig.cells.value, 1.0f, 1e-5);
}

TEST(CurvedSegmentTest, NothingIsPlannedBelowOnePiecePerStep) {
    Rig<EnvDAD_c> rig(600.0f);  // control rate 75: 12.5 ms is less than a step
    rig.mod.planCurvedSegment(1.0f, 100, 1.0f);
    // At this control rate the planner leaves no pieces and rests the cells on the endless count.
    EXPECT_EQ(rig.mod.getPieceCount(), 0);
    EXPECT_EQ(rig.cells.ticks, kEndless);
}

struct TimeCase {
    float input, factor;
};

class TimeModulationTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeModulationTest, ScalesByAboutTwoToMinusTwiceTheInput) {
    EnvAHDSR_c env;
    *env.getModulationInput(2) = GetParam().input;
    // The factor is about 2^(-2 × input), limited to between 1/16 and 16. Input 1 gives 0.25,
    // inputs of ±2 already reach the limits, and inputs beyond that stay there.
    EXPECT_NEAR(env.modulateTime(1.0f, 2) / GetParam().factor, 1.0, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Inputs, TimeModulationTest,
                         testing::Values(TimeCase{0.0f, 1.0f}, TimeCase{1.0f, 0.25f},
                                         TimeCase{2.0f, 1.0f / 16}, TimeCase{5.0f, 1.0f / 16},
                                         TimeCase{-1.0f, 4.0f}, TimeCase{-2.0f, 16.0f},
                                         TimeCase{-7.0f, 16.0f}));

TEST(TimeModulationTest, PitchEnvelopeShortensLinearlyAndNeverGoesNegative) {
    EnvPTPT_c env;
    *env.getModulationInput(1) = 0.5f;
    // For the pitch envelope, input 0.5 turns 0.99 s into 0.49 s.
    EXPECT_FLOAT_EQ(env.modulateTime(0.99f, 1), 0.49f);
    *env.getModulationInput(1) = 1.5f;
    // An input large enough to push the time below zero gives exactly 0.
    EXPECT_EQ(env.modulateTime(0.5f, 1), 0.0f);
}

}  // namespace
