// The host's bar position: the bar length from tempo and signature, the
// position in the bar from ppq, and what outside values cannot do to either.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/engine/host/synth_test_support.h"

namespace {

using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

constexpr int32_t kPlaying = vst2::kVstTransportPlaying;
constexpr int32_t kTempo = vst2::kVstTempoValid;
constexpr int32_t kSignature = vst2::kVstTimeSigValid;

// One case: its name becomes the test name; flags, tempo, signature and ppq go into the host's
// time info; answer, bar and position are the expected results.
struct BarCase {
    const char* name;
    int32_t flags;
    double tempo;
    int numerator;
    int denominator;
    double ppq;
    bool answer;
    int bar;
    int position;
};

class BarPositionTest : public synth_test::WithScriptedHost<testing::TestWithParam<BarCase>> {};

TEST_P(BarPositionTest, FollowsTheHostsTime) {
    const BarCase& c = GetParam();
    vst2::VstTimeInfo info;
    info.flags = c.flags;
    info.tempo = c.tempo;
    info.timeSigNumerator = c.numerator;
    info.timeSigDenominator = c.denominator;
    info.ppqPos = c.ppq;
    host.timeInfo = &info;
    TestSynth synth(scriptedHostCallback, synth_test::instrumentCounts());
    synth.setSampleRate(44100.0f);
    // The -1 starting values show that bar and position are written even when the answer is false.
    int bar = -1;
    int position = -1;
    EXPECT_EQ(synth.getBarPosition(&bar, &position), c.answer);
    EXPECT_EQ(bar, c.bar);
    EXPECT_EQ(position, c.position);
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kHuge = 1e300;

// At 120 BPM and 44.1 kHz a quarter is 22050 samples, so 4/4 gives a bar of 88200. In
// FourFourAt120, ppq 6 is one and a half bars, leaving 2 quarters, or 44100. In ThreeFour, ppq 4
// mod 3 is 1 quarter, or 22050. In NegativePpq, -1 wraps to 3 quarters, or 66150. In TinyTempo,
// the bar length saturates at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarPositionTest,
    testing::Values(
        BarCase{"FourFourAt120", kPlaying | kTempo, 120.0, 0, 0, 6.0, true, 88200, 44100},
        BarCase{"StoppedAnswersFalse", kTempo, 120.0, 0, 0, 1.0, false, 88200, 22050},
        BarCase{"NoTempoKeepsTheDefaults", kPlaying, 120.0, 0, 0, 1.0, false, 88200, 0},
        BarCase{"ZeroTempoKeepsTheDefaults", kPlaying | kTempo, 0.0, 4, 4, 1.0, false, 88200, 0},
        BarCase{"NaNTempoKeepsTheDefaults", kPlaying | kTempo, kNaN, 4, 4, 1.0, false, 88200, 0},
        BarCase{"ThreeFour", kPlaying | kTempo | kSignature, 120.0, 3, 4, 4.0, true, 66150, 22050},
        // A bar of six eighths is three quarters long: ppq 4 is one quarter in.
        BarCase{"SixEight", kPlaying | kTempo | kSignature, 120.0, 6, 8, 4.0, true, 66150, 22050},
        BarCase{"SignatureBelowOneIsFourFour", kPlaying | kTempo | kSignature, 120.0, 0, 4, 5.0,
                true, 88200, 22050},
        BarCase{"NegativePpqStaysInTheBar", kPlaying | kTempo, 120.0, 0, 0, -1.0, true, 88200,
                66150},
        BarCase{"HugePpqStaysInTheBar", kPlaying | kTempo, 120.0, 0, 0, -kHuge, true, 88200, 0},
        BarCase{"NaNPpqIsTheBarStart", kPlaying | kTempo, 120.0, 0, 0, kNaN, true, 88200, 0},
        BarCase{"TinyTempoSaturatesTheBar", kPlaying | kTempo, 1e-300, 4, 4, 0.0, true, INT_MAX,
                0}),
    [](const testing::TestParamInfo<BarCase>& info) { return std::string(info.param.name); });

// With no host callback the answer is false. The bar is 4/4 at 120 BPM, which is two seconds:
// 96000 samples at 48 kHz. The position is reset from 7 to 0.
TEST(BarPositionWithoutHostTest, AnswersFalseWithTwoSecondsOfSamples) {
    TestSynth synth(nullptr, synth_test::instrumentCounts());
    synth.setSampleRate(48000.0f);
    int bar = 0;
    int position = 7;
    EXPECT_FALSE(synth.getBarPosition(&bar, &position));
    EXPECT_EQ(bar, 96000);
    EXPECT_EQ(position, 0);
}

}  // namespace
