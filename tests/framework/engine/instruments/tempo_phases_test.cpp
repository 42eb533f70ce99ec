// The four tempo-synced phases: stepping, wrapping, and the alignment with
// the host's bar at note start.
#include "framework/engine/instruments/tempo_phases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TempoPhasesTest, PhasesRunOnlyWithAnIncrementAboveTheThreshold) {
    TempoPhases p;
    EXPECT_FALSE(p.running());
    p.setRate(2, 1e-12);
    EXPECT_FALSE(p.running());
    p.setRate(2, 1e-6);
    EXPECT_TRUE(p.running());
    p.setRate(9, 1.0);  // outside: ignored
    p.setRate(2, 0.0);
    EXPECT_FALSE(p.running());
}

TEST(TempoPhasesTest, AdvanceWrapsAbove1) {
    TempoPhases p;
    p.setRate(0, 0.01);
    p.advance(150);
    EXPECT_NEAR(p.phase(0), 0.5, 1e-12);
    p.advance(50);
    EXPECT_NEAR(p.phase(0), 1.0, 1e-12);  // exactly 1 stays
}

TEST(TempoPhasesTest, WrapIntoUnitTakesWholeCyclesOff) {
    EXPECT_DOUBLE_EQ(TempoPhases::wrapIntoUnit(3.0), 1.0);
    EXPECT_DOUBLE_EQ(TempoPhases::wrapIntoUnit(2.25), 0.25);
    EXPECT_DOUBLE_EQ(TempoPhases::wrapIntoUnit(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(TempoPhases::wrapIntoUnit(-1.0), 0.0);
    const double huge = TempoPhases::wrapIntoUnit(1e300);  // no loop counts it down
    EXPECT_TRUE(huge >= 0.0 && huge <= 1.0);
    EXPECT_DOUBLE_EQ(TempoPhases::wrapIntoUnit(std::numeric_limits<double>::infinity()), 0.0);
}

// Four cycles per bar: a whole number, so the phase is simply the position's.
TEST(TempoPhasesTest, AWholeNumberOfCyclesPerBarFollowsThePosition) {
    const double inc = 1.0 / 22050.0;
    EXPECT_NEAR(TempoPhases::alignedPhase(0.9, 88200, 33075, inc), 0.5, 1e-9);
    EXPECT_NEAR(TempoPhases::alignedPhase(0.0, 88200, 11025, inc), 0.5, 1e-9);
}

// 2.5 cycles per bar: the phase at the position may be t or t + 0.5; the one
// nearer the current phase is taken.
TEST(TempoPhasesTest, AFractionalCountPicksTheAlignedPhaseNearestTheCurrent) {
    const double inc = 2.5 / 88200.0;
    const double t = 8820 * inc;  // 0.25
    EXPECT_NEAR(TempoPhases::alignedPhase(0.3, 88200, 8820, inc), t, 1e-9);
    EXPECT_NEAR(TempoPhases::alignedPhase(0.7, 88200, 8820, inc), t + 0.5, 1e-9);
}

TEST(TempoPhasesTest, SyncMovesOnlyEnabledPhasesWithAnIncrement) {
    TempoPhases p;
    p.setRate(0, 1.0 / 22050.0);
    p.setRate(1, 1.0 / 22050.0);
    p.setEnabled(0, true);
    p.sync(88200, 11025);
    EXPECT_NEAR(p.phase(0), 0.5, 1e-9);
    EXPECT_EQ(p.phase(1), 0.0);
}

TEST(TempoPhasesTest, NonFiniteInputsLeaveThePhase) {
    EXPECT_EQ(TempoPhases::alignedPhase(0.4, 88200, 100, std::nan("")), 0.4);
    EXPECT_EQ(TempoPhases::alignedPhase(0.4, 1e308, 100, 1e308), 0.4);
}

}  // namespace
