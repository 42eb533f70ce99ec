// The voice filter: its parameter table, readiness, derived values, the
// smoothing of the cutoff input, the gain ramp after a note start, the eight
// types in all three kernel variants, key tracking and long blocks.
#include "sound/processors/voice/filter_sv3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;
// One block equals the 256 frames the 34-value control arrays cover.
constexpr int kBlock = 256;

class FilterSV3Test : public testing::Test {
protected:
    FilterSV3Test() {
        filter.setInputBus(&in.bus);
        filter.setOutputBuses(&out.bus, nullptr);
    }

    // A static filter (no arrays) or one fed by constant control arrays.
    void bind(bool modulated, float rate = processor_test::kRate) {
        if (modulated) {
            filter.bindVoice(nullptr, cutoff.data(), resonance.data(), gain.data(), nullptr);
        } else {
            filter.bindVoice(nullptr, nullptr, nullptr, nullptr, nullptr);
        }
        processor_test::prepare(filter, shared, 2, rate);
    }
    void setParameter(int p, int v) { shared->setValue(0, p, v); }
    // keepState is passed to beginNote; every call here passes false, and
    // ModulatedKernelsMatchInMonoAndStereo relies on a fresh start to repeat the first run
    // exactly.
    void startNote(int key = 60, bool keepState = false) {
        filter.beginNote(0, Note_c(key, 100), keepState);
    }
    // One block of mono input: what it added to the output.
    std::vector<float> run(const std::vector<float>& x) {
        // Returns only what the block added to `out`, so the output's fill pattern does not enter
        // the comparisons.
        return processor_test::runMono(in, out, x, [&](int n) { filter.processAudio(n); });
    }

    ParaSet_c* shared = nullptr;
    FilterSV3_c filter;
    TestBus in{"FilBuf", 2, 1024};
    TestBus out{"PanBuf", 2, 1024};
    // The filter keeps these data pointers, so tests that change values after bind use std::fill
    // in place; RestartTakesTheCutoffInputDirectly reads a change made after the note start.
    std::vector<float> cutoff = std::vector<float>(34, 1.0f);
    std::vector<float> resonance = std::vector<float>(34, 0.0f);
    // Defaults: cutoff input at its top (1.0), no resonance, gain 1.
    std::vector<float> gain = std::vector<float>(34, 1.0f);
};

TEST_F(FilterSV3Test, ParameterTableAsStored) {
    bind(false);
    // Type runs 1..8 with four-character labels; Cutoff runs 40..20000 and defaults to its top.
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Type ", kKindList, 1, 8, 1, 4, "", 0.0f, "LP12LP24HP12HP24BP12BP24BR12BR24"},
                     {"Cutoff", kKindNumber, 40, 20000, 20000, 0, "", 4.0f, nullptr},
                     {"Resonance", kKindNumber, 0, 100, 0, 0, "", 0.0f, nullptr},
                     {"RoutBal", kKindNumber, -100, 100, 0, 2, "", 0.0f, nullptr},
                     {"Cut KeyF", kKindNumber, 0, 100, 0, 2, "", 0.0f, nullptr},
                 });
    // The part id is checked as a fixed 32-bit value.
    EXPECT_EQ(filter.getPartId(), 0x56465330);
}

TEST_F(FilterSV3Test, ProgramBlockRoundTripClampsOutOfRangeValues) {
    bind(false);
    processor_test::expectProgramBlockRoundTrip(filter);
}

struct ReadinessCase {
    float rate;
    bool ready;
};

class FilterSV3ReadinessTest : public FilterSV3Test,
                               public testing::WithParamInterface<ReadinessCase> {};

// Ready only above 22000 Hz: 22050 Hz runs.
TEST_P(FilterSV3ReadinessTest, ReadyOnlyAbove22000Hz) {
    // With 22000 Hz the filter is not ready and adds nothing: a constant 0.5 input leaves the peak
    // at or below 0.01; at 22050 Hz and 44100 Hz it must rise above that.
    bind(true, GetParam().rate);
    EXPECT_EQ(filter.isReady(), GetParam().ready);
    startNote();
    const std::vector<float> y = run(std::vector<float>(64, 0.5f));
    float peak = 0.0f;
    for (float v : y) peak = std::max(peak, std::fabs(v));
    EXPECT_EQ(peak > 0.01f, GetParam().ready);
}

INSTANTIATE_TEST_SUITE_P(Rates, FilterSV3ReadinessTest,
                         testing::Values(ReadinessCase{22000.0f, false},
                                         ReadinessCase{22050.0f, true},
                                         ReadinessCase{44100.0f, true}));

// The cutoff and gain arrays alone are not enough: a null resonance array leaves a modulated
// filter not ready.
TEST_F(FilterSV3Test, ModulatedFilterNeedsItsArrays) {
    filter.bindVoice(nullptr, cutoff.data(), nullptr, gain.data(), nullptr);
    processor_test::prepare(filter, shared);
    EXPECT_FALSE(filter.isReady());
}

struct CutoffCase {
    int cutoff;
    float ratio;
    float base;
};

class FilterSV3CutoffTest : public FilterSV3Test, public testing::WithParamInterface<CutoffCase> {};

// Parameters take effect at beginNote, so the cutoff is set before startNote. The ratio follows 40
// / 20000 = 0.002, and the base is the value the filter hands out as modulation base 0.
TEST_P(FilterSV3CutoffTest, CutoffGivesRatioAndBase) {
    bind(false);
    setParameter(FilterSV3_c::kCutoff, GetParam().cutoff);
    startNote();
    EXPECT_NEAR(filter.getCutoffRatio(), GetParam().ratio, 1e-6f);
    EXPECT_NEAR(filter.getCutoffBase(), GetParam().base, 1e-4f);
    EXPECT_FLOAT_EQ(filter.getModulationBase(0), filter.getCutoffBase());
}

INSTANTIATE_TEST_SUITE_P(Cutoffs, FilterSV3CutoffTest,
                         testing::Values(CutoffCase{20000, 1.0f, 1.0f},
                                         CutoffCase{40, 0.002f, -0.1207f}));

TEST(SvFilterCurveTest, CutoffInputCurveApproximatesPowerOfTwo) {
    EXPECT_NEAR(sv_filter::cutoffTarget(1.0f), 0.98551f, 1e-5f);
    // 0.5 gives exactly 2^-5; 0 gives 0.00096 against 2^-10 = 0.000977, and 1 gives 0.98551 rather
    // than 1, so the curve is near 2^(10x - 10) without matching it at the ends.
    EXPECT_NEAR(sv_filter::cutoffTarget(0.5f), 0.03125f, 1e-7f);
    EXPECT_NEAR(sv_filter::cutoffTarget(0.0f), 0.00096f, 1e-5f);
    // Outside 0..1 (and not a number) the input is limited first.
    EXPECT_FLOAT_EQ(sv_filter::cutoffTarget(3.0f), sv_filter::cutoffTarget(1.0f));
    // NaN is limited like an input of 0.
    EXPECT_FLOAT_EQ(sv_filter::cutoffTarget(std::nanf("")), sv_filter::cutoffTarget(0.0f));
}

struct SmoothingCase {
    float rate;
    float settledG;
    float settledF;
};

class FilterSV3SmoothingTest : public FilterSV3Test,
                               public testing::WithParamInterface<SmoothingCase> {};

// The cutoff array holds 1.0; the 0.1 passed to run is audio. After 20 blocks the coefficient has
// reached its target: at 44100 Hz that is cutoffTarget(1.0) = 0.98551, and at 88200 Hz half of it,
// 0.49276.
TEST_P(FilterSV3SmoothingTest, ConstantCutoffInputSettles) {
    bind(true, GetParam().rate);
    startNote();
    for (int block = 0; block < 20; ++block) run(std::vector<float>(kBlock, 0.1f));
    EXPECT_NEAR(filter.getCoefficient(), GetParam().settledG, 1e-5f);
    EXPECT_NEAR(sv_filter::frequencyOf(filter.getCoefficient()), GetParam().settledF, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Rates, FilterSV3SmoothingTest,
                         testing::Values(SmoothingCase{44100.0f, 0.98551f, 0.99979f},
                                         SmoothingCase{88200.0f, 0.49276f, 0.74270f}));

// The factor is 0.2 × 44100 / rate held within 0.02..0.2: 22050 Hz would give 0.4 and is held at
// 0.2, and 882000 Hz would give 0.01 and is held at 0.02.
TEST_F(FilterSV3Test, SmoothingFactorFollowsTheRate) {
    for (const auto& [rate, k] : std::vector<std::pair<float, float>>{
             {22050.0f, 0.2f}, {44100.0f, 0.2f}, {88200.0f, 0.1f}, {882000.0f, 0.02f}}) {
        filter.setSampleRate(rate);
        EXPECT_FLOAT_EQ(filter.getSmoothing(), k) << rate;
    }
    // A zero rate is ignored: both the smoothing and the stored rate keep their 882000 Hz values.
    filter.setSampleRate(0.0f);
    EXPECT_FLOAT_EQ(filter.getSmoothing(), 0.02f);
    EXPECT_FLOAT_EQ(filter.getSampleRate(), 882000.0f);
}

TEST_F(FilterSV3Test, ResonanceGivesDamping) {
    bind(false);
    // Resonance 100 gives damping 0.01 and resonance 0 gives 1.0; each change needs a fresh
    // startNote to be taken up.
    setParameter(FilterSV3_c::kResonance, 100);
    startNote();
    EXPECT_NEAR(filter.getDamping(), 0.01f, 1e-6f);
    setParameter(FilterSV3_c::kResonance, 0);
    startNote();
    EXPECT_FLOAT_EQ(filter.getDamping(), 1.0f);
}

// After a note start the modulated output is scaled by (i + 1) / 8 for the first eight samples,
// then by 1.
TEST_F(FilterSV3Test, NoteStartFadesAModulatedFilterInOverEightSamples) {
    bind(true);
    startNote();
    const std::vector<float> x = processor_test::noise(16, 0.5f);
    const std::vector<float> y = run(x);
    // The same filter at full gain from the start.
    sv_filter::Channel memory;
    sv_filter::Modulation m;
    m.cutoff = cutoff.data();
    m.resonance = resonance.data();
    m.gain = gain.data();
    m.coefficient = sv_filter::cutoffTarget(cutoff[0]);
    m.gainState = 1.0f;
    std::vector<float> full(16, 0.0f);
    sv_filter::monoKernel(sv_filter::kLP12)(x.data(), full.data(), 16, memory, m);
    for (int i = 0; i < 16; ++i) {
        const float ramp = std::min((i + 1) / 8.0f, 1.0f);
        EXPECT_NEAR(y[i], full[i] * ramp, 1e-6f) << i;
    }
}

// A static filter given stereo input writes nothing: the output keeps kNothingWritten and its fill
// pattern.
TEST_F(FilterSV3Test, StaticFilterAddsNothingForStereoInput) {
    bind(false);
    startNote();
    in.start(64);
    out.start(64);
    in.putStereo(std::vector<float>(64, 0.5f), std::vector<float>(64, 0.5f));
    filter.processAudio(64);
    EXPECT_EQ(out.bus.getWriteState(), InBuffer2_c::kNothingWritten);
    bus_test::expectFill(out.bus.getChannel(0), 0, 64, "left");
}

// After bind, prepare has recalculated without a parameter row, so the type stays 0; beginNote
// reads the row's type 1.
TEST_F(FilterSV3Test, TypeZeroBeforeTheFirstRecalculationAddsNothing) {
    bind(false);  // recalculates without a row: the type stays 0
    ASSERT_EQ(filter.getType(), 0);
    filter.beginNote(0, Note_c(60, 100), false);  // now the row's type 1
    ASSERT_EQ(filter.getType(), sv_filter::kLP12);
    // `fresh` is bound and given a rate but never prepared, so its type stays 0 and a block of 0.5
    // adds nothing to the output.
    FilterSV3_c fresh;
    fresh.setInputBus(&in.bus);
    fresh.setOutputBuses(&out.bus, nullptr);
    fresh.bindVoice(nullptr, cutoff.data(), resonance.data(), gain.data(), nullptr);
    fresh.setSampleRate(processor_test::kRate);
    in.start(64);
    out.start(64);
    in.putMono(std::vector<float>(64, 0.5f));
    fresh.processAudio(64);
    bus_test::expectFill(out.bus.getChannel(0), 0, 64, "output");
}

// The steady response to a constant input: low-pass types pass it, high-pass
// and band-pass types remove it, band-reject types pass it.
struct DcCase {
    int type;
    float gain;
};

class FilterSV3TypeTest : public FilterSV3Test, public testing::WithParamInterface<DcCase> {};

// Cutoff 2000 with resonance 20 and eight blocks of a constant 0.2; by the last sample the
// response has settled at 0.2 times the type's gain. The 24 dB low-pass and band-reject cases
// expect 0.7 × 1.42 = 0.994.
TEST_P(FilterSV3TypeTest, StaticKernelSettlesAtTheTypesDcGain) {
    bind(false);
    setParameter(FilterSV3_c::kType, GetParam().type);
    setParameter(FilterSV3_c::kCutoff, 2000);
    setParameter(FilterSV3_c::kResonance, 20);
    startNote();
    std::vector<float> y;
    for (int block = 0; block < 8; ++block) y = run(std::vector<float>(kBlock, 0.2f));
    EXPECT_NEAR(y.back(), 0.2f * GetParam().gain, 2e-3f);
}

// The note is started again before the stereo run, which resets the memories, so both channels
// must reproduce the mono output to 1e-6. The energy limits reject a silent kernel and one that
// grows without bound.
TEST_P(FilterSV3TypeTest, ModulatedKernelsMatchInMonoAndStereo) {
    bind(true);
    setParameter(FilterSV3_c::kType, GetParam().type);
    std::fill(cutoff.begin(), cutoff.end(), 0.6f);
    std::fill(resonance.begin(), resonance.end(), 0.3f);
    startNote();
    const std::vector<float> x = processor_test::noise(kBlock, 0.4f);
    const std::vector<float> mono = run(x);
    startNote();
    in.start(kBlock);
    out.start(kBlock);
    in.putStereo(x, x);
    filter.processAudio(kBlock);
    for (int c = 0; c < 2; ++c) {
        const std::vector<float> y = out.added(c, kBlock);
        for (int i = 0; i < kBlock; ++i) ASSERT_NEAR(y[i], mono[i], 1e-6f) << c << " " << i;
    }
    float energy = 0.0f;
    for (float v : mono) energy += v * v;
    EXPECT_GT(energy, 1e-4f);
    EXPECT_LT(energy, 1e3f);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FilterSV3TypeTest,
    testing::Values(DcCase{sv_filter::kLP12, 1.0f}, DcCase{sv_filter::kLP24, 0.7f * 1.42f},
                    DcCase{sv_filter::kHP12, 0.0f}, DcCase{sv_filter::kHP24, 0.0f},
                    DcCase{sv_filter::kBP12, 0.0f}, DcCase{sv_filter::kBP24, 0.0f},
                    DcCase{sv_filter::kBR12, 1.0f}, DcCase{sv_filter::kBR24, 0.7f * 1.42f}));

// Key tracking far above the cutoff's top once made the static coefficient
// exceed 1, where the static kernels grow without bound.
TEST_F(FilterSV3Test, KeyTrackingNeverMakesTheStaticFilterUnstable) {
    // At key 127 with full key tracking the ratio is held at 1, while the base still exceeds 1.
    bind(false);
    setParameter(FilterSV3_c::kCutKeyF, 100);
    startNote(127);
    EXPECT_FLOAT_EQ(filter.getCutoffRatio(), 1.0f);
    EXPECT_GT(filter.getCutoffBase(), 1.0f);  // the control value keeps the tracking
    // Each type is set and the note restarted so it takes effect; 40 blocks of full-scale noise
    // (seeds 1..40) must stay finite with a peak below 20.
    for (int type = sv_filter::kFirstType; type <= sv_filter::kLastType; ++type) {
        setParameter(FilterSV3_c::kType, type);
        startNote(127);
        float peak = 0.0f;
        for (int block = 0; block < 40; ++block) {
            for (float v : run(processor_test::noise(kBlock, 1.0f, block + 1))) {
                ASSERT_TRUE(std::isfinite(v)) << "type " << type;
                peak = std::max(peak, std::fabs(v));
            }
        }
        EXPECT_LT(peak, 20.0f) << "type " << type;
    }
}

// The arrays cover 256 frames (34 values); a longer block is worked through
// in slices, each reading the arrays from their start.
TEST_F(FilterSV3Test, BlockLongerThanTheControlArraysIsProcessedInSlices) {
    std::vector<float> ramp(34);
    // The cutoff input rises from 0.3 to 0.3 + 0.02 × 33 = 0.96 across the array; this is assigned
    // before bind, so the bound pointer is that of the final vector.
    for (int i = 0; i < 34; ++i) ramp[i] = 0.3f + 0.02f * i;
    cutoff = ramp;
    bind(true);
    const std::vector<float> x = processor_test::noise(600, 0.5f);
    startNote();
    const std::vector<float> whole = run(x);
    startNote();
    std::vector<float> sliced;
    // Slices of 256, 256 and 88 frames; each call reads the arrays from their start, just as the
    // single 600-frame call must do for each of its slices.
    for (int start = 0; start < 600; start += kBlock) {
        const int n = std::min(kBlock, 600 - start);
        const std::vector<float> part =
            run(std::vector<float>(x.begin() + start, x.begin() + start + n));
        sliced.insert(sliced.end(), part.begin(), part.end());
    }
    ASSERT_EQ(whole.size(), sliced.size());
    // Exact equality: the slicing inside one call must be identical to separate calls.
    for (size_t i = 0; i < whole.size(); ++i) ASSERT_FLOAT_EQ(whole[i], sliced[i]) << i;
}

// The panner behind renderStereo reads the same arrays: slices there too.
TEST_F(FilterSV3Test, RenderStereoSpreadsALongBlockInSlices) {
    std::vector<float> pan(34);
    // The pan rises from -0.5 to -0.5 + 0.03 × 33 = 0.49.
    for (int i = 0; i < 34; ++i) pan[i] = -0.5f + 0.03f * i;
    filter.bindVoice(nullptr, cutoff.data(), resonance.data(), gain.data(), pan.data());
    processor_test::prepare(filter, shared);
    TestBus spread{"Spread", 2, 1024};
    filter.setOutputBuses(&spread.bus, nullptr);
    const std::vector<float> x = processor_test::noise(600, 0.5f);
    auto render = [&](int first, int count) {
        in.start(count);
        spread.start(count);
        in.putMono(std::vector<float>(x.begin() + first, x.begin() + first + count));
        filter.renderStereo(count);
        // Only the right channel is compared.
        return spread.added(1, count);
    };
    startNote();
    const std::vector<float> whole = render(0, 600);
    startNote();
    std::vector<float> sliced;
    for (int start = 0; start < 600; start += kBlock) {
        const std::vector<float> part = render(start, std::min(kBlock, 600 - start));
        sliced.insert(sliced.end(), part.begin(), part.end());
    }
    for (int i = 0; i < 600; ++i) ASSERT_FLOAT_EQ(whole[i], sliced[i]) << i;
}

// Band-pass at full resonance is excited by eight samples of 1.0; the next block puts nothing on
// the input. The output must still be marked Mono and carry a ring above 0.01, so the modulated
// filter runs on an unwritten input.
TEST_F(FilterSV3Test, ModulatedFilterRingsOutOnSilentInput) {
    bind(true);
    setParameter(FilterSV3_c::kType, sv_filter::kBP12);
    std::fill(resonance.begin(), resonance.end(), 1.0f);
    std::fill(cutoff.begin(), cutoff.end(), 0.7f);
    startNote();
    run(std::vector<float>(8, 1.0f));
    in.start(64);
    out.start(64);
    filter.processAudio(64);
    EXPECT_EQ(out.bus.getContent(), InBuffer2_c::Content::Mono);
    float peak = 0.0f;
    for (int i = 0; i < 64; ++i) peak = std::max(peak, std::fabs(out.channel(0, 64)[i]));
    EXPECT_GT(peak, 0.01f);
}

// After startNote the coefficient sits at cutoffTarget(1.0). restart, after the array has changed
// to 0.2, sets it straight to cutoffTarget(0.2), with no smoothing over the eight samples that
// follow.
TEST_F(FilterSV3Test, RestartTakesTheCutoffInputDirectly) {
    bind(true);
    startNote();
    std::fill(cutoff.begin(), cutoff.end(), 0.2f);
    filter.restart();
    run(std::vector<float>(8, 0.0f));
    EXPECT_FLOAT_EQ(filter.getCoefficient(), sv_filter::cutoffTarget(0.2f));
}

}  // namespace
