// The second voice filter: its parameter table, readiness, derived values, the
// feedback mapping, every type audible (the drum synthesiser's noise is never
// silent), the plain two-pole response without resonance, and key tracking
// that never makes it unstable.
#include "sound/processors/voice/filter_xm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;
constexpr int kBlock = 256;

// Input "DS FilBuf" and output "DS OutBuf" form a pair.
class FilterXMTest : public testing::Test {
protected:
    FilterXMTest() {
        filter.setInputBus(&in.bus);
        filter.setOutputBuses(&out.bus, nullptr);
    }
    // Binds no arrays, so the filter is static and prepare judges readiness for that case.
    void prepare(float rate = processor_test::kRate) {
        filter.bindVoice(nullptr, nullptr, nullptr, nullptr, nullptr);
        processor_test::prepare(filter, shared, 2, rate);
    }
    void setParameter(int p, int v) { shared->setValue(0, p, v); }
    void startNote(int key = 60) { filter.beginNote(0, Note_c(key, 100), false); }
    std::vector<float> run(const std::vector<float>& x) {
        return processor_test::runMono(in, out, x, [&](int n) { filter.processAudio(n); });
    }

    ParaSet_c* shared = nullptr;
    FilterXM_c filter;
    TestBus in{"DS FilBuf", 2};
    TestBus out{"DS OutBuf", 2};
};

TEST_F(FilterXMTest, ParameterTableAsStored) {
    prepare();
    // Type runs 1..7, with FLAT as type 7; Cutoff runs 25..22000 and defaults to its top; Slope
    // defaults to 100.
    processor_test::expectParameterTable(
        *shared, {
                     {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
                     {"OffOn", kKindOnOff, 0, 1, 1, 3, "", 0.0f, "OffOn "},
                     {"Type ", kKindList, 1, 7, 1, 4, "", 0.0f, "LP12LP24HP12HP24BP12BP24FLAT"},
                     {"Cutoff", kKindNumber, 25, 22000, 22000, 0, "", 4.0f, nullptr},
                     {"Resonance", kKindNumber, 0, 100, 0, 0, "", 0.0f, nullptr},
                     {"Cut KeyF", kKindNumber, 0, 100, 0, 2, "", 0.0f, nullptr},
                     {"Slope", kKindNumber, 0, 100, 100, 2, "", 4.0f, nullptr},
                 });
    EXPECT_EQ(filter.getPartId(), 0x56584D30);
}

TEST_F(FilterXMTest, ProgramBlockRoundTripClampsOutOfRangeValues) {
    prepare();
    processor_test::expectProgramBlockRoundTrip(filter);
}

// Not ready at 22000 Hz, and every output sample is exactly 0. setSampleRate(22050) alone makes it
// ready, without a new prepare.
TEST_F(FilterXMTest, ReadyOnlyAbove22000Hz) {
    prepare(22000.0f);
    EXPECT_FALSE(filter.isReady());
    startNote();
    for (float v : run(std::vector<float>(64, 0.5f))) EXPECT_FLOAT_EQ(v, 0.0f);
    filter.setSampleRate(22050.0f);
    EXPECT_TRUE(filter.isReady());
}

// The default cutoff (the top, 22000) gives ratio 1 and base 1. Resonance 40 appears as modulation
// base 1 = 0.4 after startNote, and the default slope of 100 reads as 1.0.
TEST_F(FilterXMTest, TopCutoffGivesUnitRatioAndBase) {
    prepare();
    startNote();
    EXPECT_FLOAT_EQ(filter.getCutoffRatio(), 1.0f);
    EXPECT_NEAR(filter.getCutoffBase(), 1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(filter.getModulationBase(0), filter.getCutoffBase());
    setParameter(FilterXM_c::kResonance, 40);
    startNote();
    EXPECT_FLOAT_EQ(filter.getModulationBase(1), 0.4f);
    EXPECT_FLOAT_EQ(filter.getSlope(), 1.0f);
}

// The gain is 2 at 0.25 and only 0.00083 more at 0.26, so there is no jump at that point. saturate
// passes small values at about 0.99 and squeezes 1e4 to about 0.198 of itself.
TEST(XmFilterFeedbackTest, ResonanceMapsContinuouslyToFeedbackGain) {
    EXPECT_DOUBLE_EQ(xm_filter::feedbackGainOf(0.0), 0.0);
    EXPECT_NEAR(xm_filter::feedbackGainOf(0.25), 2.0, 1e-12);
    EXPECT_NEAR(xm_filter::feedbackGainOf(0.26), 2.00083, 1e-5);
    EXPECT_NEAR(xm_filter::feedbackGainOf(1.0), 6.66875, 1e-9);
    EXPECT_NEAR(xm_filter::saturate(1e-3) / 1e-3, 0.99, 1e-3);
    EXPECT_NEAR(xm_filter::saturate(1e4) / 1e4, 0.198, 1e-3);
    EXPECT_DOUBLE_EQ(xm_filter::coefficientsOf(0.5f, 2.0f, 1.0f).r, 1.0);
}

// Without resonance the output equals two one-pole stages in series, each using the cutoff ratio f
// as its step: s1 follows x, and s2 follows s1.
TEST_F(FilterXMTest, WithoutResonanceLowPassIsTwoCascadedOnePoles) {
    prepare();
    setParameter(FilterXM_c::kCutoff, 3000);
    startNote();
    const double f = filter.getCutoffRatio();
    const std::vector<float> x = processor_test::noise(kBlock, 0.5f);
    const std::vector<float> y = run(x);
    double s1 = 0.0, s2 = 0.0;
    for (int i = 0; i < kBlock; ++i) {
        s1 += (x[i] - s1) * f;
        s2 += (s1 - s2) * f;
        ASSERT_NEAR(y[i], static_cast<float>(s2), 1e-6f) << i;
    }
}

// The drum synthesiser offers LP24, HP24 and BP24 for its noise: each type
// runs its structure and is heard.
class FilterXMTypeTest : public FilterXMTest, public testing::WithParamInterface<int> {};

// Cutoff 4000 and resonance 50 over four blocks of noise (seeds 1..4); every sample must be finite
// and the total energy between 1 and 1e5.
TEST_P(FilterXMTypeTest, EveryTypeIsHeard) {
    prepare();
    setParameter(FilterXM_c::kType, GetParam());
    setParameter(FilterXM_c::kCutoff, 4000);
    setParameter(FilterXM_c::kResonance, 50);
    startNote();
    double energy = 0.0;
    for (int block = 0; block < 4; ++block) {
        for (float v : run(processor_test::noise(kBlock, 0.5f, block + 1))) {
            ASSERT_TRUE(std::isfinite(v));
            energy += double{v} * v;
        }
    }
    EXPECT_GT(energy, 1.0) << "type " << GetParam();
    EXPECT_LT(energy, 1e5) << "type " << GetParam();
}

// testing::Range excludes its end, hence the + 1 to include kLastType.
INSTANTIATE_TEST_SUITE_P(Types, FilterXMTypeTest,
                         testing::Range(int{xm_filter::kFirstType}, int{xm_filter::kLastType} + 1));

struct DcCase {
    int type;
    double gain;
};

class FilterXMResponseTest : public FilterXMTest, public testing::WithParamInterface<DcCase> {};

// Without resonance: low-pass and flat types pass a constant, the others remove it.
TEST_P(FilterXMResponseTest, ConstantInputSettlesAtTheTypesGain) {
    // Resonance keeps its default of 0; eight blocks of 0.25 at cutoff 2000 settle to 0.25 times
    // the listed gain.
    prepare();
    setParameter(FilterXM_c::kType, GetParam().type);
    setParameter(FilterXM_c::kCutoff, 2000);
    startNote();
    std::vector<float> y;
    for (int block = 0; block < 8; ++block) y = run(std::vector<float>(kBlock, 0.25f));
    EXPECT_NEAR(y.back(), 0.25 * GetParam().gain, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Types, FilterXMResponseTest,
    testing::Values(DcCase{xm_filter::kLP12, 1.0}, DcCase{xm_filter::kLP24, 1.0},
                    DcCase{xm_filter::kHP12, 0.0}, DcCase{xm_filter::kHP24, 0.0},
                    DcCase{xm_filter::kBP12, 0.0}, DcCase{xm_filter::kBP24, 0.0},
                    DcCase{xm_filter::kFlat, 1.0}));

// Key tracking once pushed f past 2, where the one-pole stages diverge.
TEST_F(FilterXMTest, KeyTrackingNeverMakesTheNoiseFilterUnstable) {
    // Full key tracking and full resonance at key 127, for every type: the ratio is held at 1, and
    // twenty blocks of full-scale noise must stay finite and below 50 in magnitude.
    prepare();
    setParameter(FilterXM_c::kCutKeyF, 100);
    setParameter(FilterXM_c::kResonance, 100);
    for (int type = xm_filter::kFirstType; type <= xm_filter::kLastType; ++type) {
        setParameter(FilterXM_c::kType, type);
        startNote(127);
        EXPECT_FLOAT_EQ(filter.getCutoffRatio(), 1.0f);
        for (int block = 0; block < 20; ++block) {
            for (float v : run(processor_test::noise(kBlock, 1.0f, block + 7))) {
                ASSERT_TRUE(std::isfinite(v)) << "type " << type;
                ASSERT_LT(std::fabs(v), 50.0f) << "type " << type;
            }
        }
    }
}

// With no arrays bound, a note start sets the gain and pan states to 1. Once arrays are bound,
// with no new prepare, the next note start sets the gain state to 0.
TEST_F(FilterXMTest, NoteStartWithoutInputsPlaysAtFullGain) {
    prepare();
    startNote();
    EXPECT_FLOAT_EQ(filter.getGainState(), 1.0f);
    EXPECT_FLOAT_EQ(filter.getPanState(), 1.0f);
    std::vector<float> arrays(34, 1.0f);
    filter.bindVoice(nullptr, arrays.data(), arrays.data(), arrays.data(), arrays.data());
    startNote();
    EXPECT_FLOAT_EQ(filter.getGainState(), 0.0f);
}

}  // namespace
