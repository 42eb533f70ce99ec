// The filter effect: parameter table, the cutoff coefficient with and
// without the LFO sweep, the LFO's pace over blocks of any length, the
// saturator's limits, level and dry/wet, tail, resume and readiness.
#include "sound/processors/effects/filter/glo_fil.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/processors/exp2_cubic.h"

namespace {

using effect_test::Rig;
using F = GloFil_c;

// A filter effect as an owner starts it: the host's resume starts the LFO.
template <class E>
class Started : public Rig<E> {
public:
    // resume runs after the Rig constructor has prepared the effect at the rate passed in.
    explicit Started(float rate = processor_test::kRate) : Rig<E>(rate) { this->effect->resume(); }
};

// The Frequency row takes its note values from the shared item list that starts at -13.
TEST(GloFilTest, ParameterTableAsStored) {
    Rig<GloFil_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet,
        {
            {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
            {"S0 On/Off", kKindOnOff, 0, 1, 1, 3, "", 0.0f, nullptr},
            {"Filter Wet", kKindNumber, 0, 100, 100, 2, "%", 0.0f, nullptr},
            {"Type ", kKindList, 0, 3, 0, 4, "", 0.0f, "LP12HP12BP12BR12"},
            {"Filter Sat", kKindNumber, 0, 100, 20, 2, "%", 0.0f, nullptr},
            {"Cutoff", kKindNumber, 40, 20000, 10000, 0, "Hz", 4.0f, nullptr},
            {"Resonance", kKindNumber, 0, 100, 0, 2, "%", 0.0f, nullptr},
            {"Filter Mod Speed", kKindNumber, 4, 400, 100, 2, "Hz", 2.0f, nullptr},
            {"Filter Mod Depth", kKindNumber, 0, 100, 50, 2, "%", 0.0f, nullptr},
            {"Level (D+W)", kKindDecibel, -91, 0, 0, 0, "dB", 0.0f, nullptr},
            {"Frequency", kKindList, -13, 26, -13, 5, "Notes", 0.0f, note_value_items::kFromOff13},
        });
}

TEST(GloFilTest, ProgramBlockRoundTrip) {
    Rig<GloFil_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

// With depth 0 the LFO cannot move the coefficient, so the default cutoff of 10000 Hz gives 2 *
// 10000 / 44100, about 0.4535.
TEST(GloFilTest, WithoutDepthTheCoefficientIsTheCutoff) {
    Started<GloFilR_c> rig;
    rig.set(F::kModDepth, 0);
    const std::vector<float> x(64, 0.0f);
    rig.runStereo(x, x);
    EXPECT_NEAR(rig.effect->getFrequencyCoefficient(), 0.4535, 1e-4);
}

// Mod speed 100 with two decimals is 1 Hz. So 44100 / 256 + 1 = 173 blocks of 256 frames cover one
// full LFO cycle and reach both peaks of the triangle.
TEST(GloFilTest, FullDepthSweepsThreeOctavesEachWay) {
    Started<GloFilR_c> rig;
    rig.set(F::kModDepth, 100);
    rig.set(F::kCutoff, 1000);
    const std::vector<float> x(256, 0.0f);
    double lowest = 1.0;
    double highest = 0.0;
    for (int block = 0; block < 44100 / 256 + 1; ++block) {  // one 1 Hz cycle
        rig.runStereo(x, x);
        lowest = std::min(lowest, rig.effect->getFrequencyCoefficient());
        highest = std::max(highest, rig.effect->getFrequencyCoefficient());
    }
    // The processors' cubic for 2^t, at the triangle's peaks t = +-3.
    const double centre = 1000.0 * 2.0 / 44100.0;
    // The tolerance is 1% of the cubic's value. The last check only shows that the cubic comes
    // within 0.15 of a true 8 at t = 3.
    EXPECT_NEAR(highest / centre, exp2Cubic(3.0), 0.01 * exp2Cubic(3.0));
    EXPECT_NEAR(lowest / centre, exp2Cubic(-3.0), 0.01 * exp2Cubic(-3.0));
    EXPECT_NEAR(exp2Cubic(3.0), 8.0, 0.15);
}

// Eight blocks of 256 frames and 2048 blocks of one frame must leave the LFO at nearly the same
// point, so its step follows the frames counted, not the number of calls. The value must also have
// moved past 0.1.
TEST(GloFilTest, BlocksOfOneFrameKeepTheLfoPace) {
    Started<GloFilR_c> whole;
    Started<GloFilR_c> single;
    const std::vector<float> block(256, 0.0f);
    const std::vector<float> one(1, 0.0f);
    for (int n = 0; n < 8; ++n) whole.runStereo(block, block);
    for (int n = 0; n < 8 * 256; ++n) single.runStereo(one, one);
    EXPECT_NEAR(single.effect->getLfoCells().value, whole.effect->getLfoCells().value, 2e-3);
    EXPECT_GT(whole.effect->getLfoCells().value, 0.1f);
}

// Saturation values of 0 and 100 map to points just inside 0 and 1, namely 0.000001 and 0.999999.
TEST(GloFilTest, SaturationIsLimitedInsideItsRange) {
    Rig<GloFil_c> rig;
    rig.set(F::kSaturation, 0);
    EXPECT_FLOAT_EQ(rig.effect->getShape().saturation, 0.000001f);
    rig.set(F::kSaturation, 100);
    EXPECT_FLOAT_EQ(rig.effect->getShape().saturation, 0.999999f);
}

// At full resonance the band memory's soft limit holds a loud burst: the
// filter rings on, but within twice the burst's height.
TEST(GloFilTest, LoudBurstAtFullResonanceStaysBounded) {
    Started<GloFilR_c> rig;
    rig.set(F::kSaturation, 0);
    rig.set(F::kResonance, 100);
    rig.set(F::kCutoff, 20000);
    // Uses saturation 0, resonance 100 and the top cutoff, with a burst of height 12 passed to
    // peakAfterBurst.
    const float peak = effect_test::peakAfterBurst(rig, 4, 12.0f, 44100);
    EXPECT_LT(peak, 2.0f * 12.0f);
}

// The step 1.0233738 is 10^(0.2/20) and also close to 2^(1/30), so -30 steps give 0.5 rather than
// the 0.50119 of a true -6 dB. The wet gain is this stored value.
TEST(GloFilTest, LevelIsTheParametersOwnLinearGain) {
    Rig<GloFil_c> rig;
    rig.set(F::kLevel, -30);  // -6 dB in 0.2 dB steps of 1.0233738
    const float gain = rig.effect->getParaSet()->getGain(0, F::kLevel);
    EXPECT_FLOAT_EQ(rig.effect->getShape().wet, gain);
    EXPECT_NEAR(gain, std::pow(1.0233738, -30.0), 1e-6);
    EXPECT_GT(std::fabs(gain - std::pow(10.0, -6.0 / 20.0)), 1e-3);
}

// With wet 0 every output sample is the input times the level gain, yet the filter's low memory
// still moves.
TEST(GloFilTest, DryOnlyIsTheInputTimesTheLevel) {
    Started<GloFilR_c> rig;
    rig.set(F::kWet, 0);
    rig.set(F::kLevel, -30);
    const float gain = rig.effect->getParaSet()->getGain(0, F::kLevel);
    const std::vector<float> x = processor_test::noise(256, 0.5f, 6);
    const effect_test::Stereo out = rig.runStereo(x, x);
    for (size_t i = 0; i < x.size(); ++i) EXPECT_FLOAT_EQ(out.left[i], x[i] * gain) << i;
    // The filter still runs.
    EXPECT_NE(rig.effect->getChannel(0).low, 0.0);
}

// Level -91 is the bottom of its range and gives an output of exact zeros.
TEST(GloFilTest, BottomLevelWritesSilence) {
    Started<GloFilR_c> rig;
    rig.set(F::kLevel, -91);
    const std::vector<float> x = processor_test::noise(64, 0.5f, 6);
    for (float v : rig.runStereo(x, x).left) EXPECT_EQ(v, 0.0f);
}

// Resonance 96 gives a 4.1 s tail. At 100 the tail is 3600 s and the shape's resonance is exactly
// 1.
TEST(GloFilTest, TailGrowsNearSelfOscillation) {
    Rig<GloFil_c> rig;
    rig.set(F::kResonance, 96);
    EXPECT_NEAR(rig.effect->getTailSeconds(), 4.1f, 1e-4);
    rig.set(F::kResonance, 100);
    EXPECT_EQ(rig.effect->getTailSeconds(), 3600.0f);
    EXPECT_DOUBLE_EQ(rig.effect->getShape().resonance, 1.0);
}

// Values written to the effect are passed on to its LFO's frequency and note value rows.
TEST(GloFilTest, ModSpeedAndFrequencyReachTheLfo) {
    Rig<GloFil_c> rig;
    rig.effect->setValue(0, F::kModSpeed, 250);
    rig.effect->setValue(0, F::kRateNote, 7);
    EXPECT_EQ(rig.effect->getLfo().getValue(0, LFOSimp_c::kFrequency), 250);
    EXPECT_EQ(rig.effect->getLfo().getValue(0, LFOSimp_c::kNoteValue), 7);
}

// After 20 blocks the triangle has moved away from 0. resume puts it back at 0 and keeps the
// triangle waveform.
TEST(GloFilTest, ResumeRestartsTheTriangleFromZero) {
    Started<GloFilR_c> rig;
    const std::vector<float> x(256, 0.0f);
    for (int n = 0; n < 20; ++n) rig.runStereo(x, x);
    EXPECT_NE(rig.effect->getLfoCells().value, 0.0f);
    rig.effect->resume();
    EXPECT_EQ(rig.effect->getLfoCells().value, 0.0f);
    EXPECT_EQ(rig.effect->getLfo().getValue(0, LFOSimp_c::kWaveform), LFOSimp_c::kTriangle);
}

// At 1000 Hz the effect is not ready, and the bus comes through unchanged.
TEST(GloFilTest, AtOrBelow1000HzTheBusPasses) {
    Started<GloFilR_c> rig(1000.0f);
    EXPECT_FALSE(rig.effect->isReady());
    const std::vector<float> x(32, 0.3f);
    EXPECT_EQ(rig.runStereo(x, x).left, x);
}

}  // namespace
