// The insert and send forms: an insert-form equaliser stores its output over
// the bus it reads, where the plain one would add it to the dry signal; a send
// form weights the dry part by one minus the effect's wet level, kept from the
// unchanged wet level when the effect's recalculation returns early. The real
// send forms belong to the delays, flanger and reverb; a stand-in effect
// stands for them here.
#include "sound/processors/effects/effect_forms.h"

#include <gtest/gtest.h>

#include <vector>

#include "sound/processors/effects/eq3.h"
#include "sound/processors/processor_test_support.h"

namespace {

using processor_test::TestBus;

TEST(EffectFormsTest, InsertFormEqualiserStoresItsOutputInPlace) {
    ParaSet_c* shared = nullptr;
    EQ3_c plain;
    EQ3R_c insert;
    TestBus a{"InsBuf A", 2};
    TestBus b{"InsBuf B", 2};
    plain.setInputBus(&a.bus);
    plain.setOutputBuses(&a.bus, nullptr);
    insert.setInputBus(&b.bus);
    insert.setOutputBuses(&b.bus, nullptr);
    processor_test::prepare(plain, shared);
    processor_test::prepare(insert, shared);
    insert.beginNote(0, Note_c(60, 100), false);  // the shared set's row 0
    shared->setValue(0, EQ3_c::kGain1, 60);
    plain.recalculate(Part_c::kParameterChanged, 0, -1);
    insert.recalculate(Part_c::kParameterChanged, 0, -1);
    EXPECT_EQ(insert.getPartId(), EQ3_c::kPartId);
    EXPECT_EQ(insert.outputForm(), (OutputForm{true, 1.0f}));
    EXPECT_EQ(plain.outputForm(), OutputForm{});

    const std::vector<float> x = processor_test::noise(64, 0.5f);
    a.start(64);
    b.start(64);
    a.putMono(x);
    b.putMono(x);
    plain.processAudio(64);
    insert.processAudio(64);
    const std::vector<float> added = a.channel(0, 64);
    const std::vector<float> stored = b.channel(0, 64);
    for (int i = 0; i < 64; ++i) {
        // The plain form doubles the dry signal in place; the insert form does not.
        EXPECT_FLOAT_EQ(added[i], x[i] + stored[i]) << i;
    }
}

TEST(EffectFormsTest, InsertFormMixSampleStores) {
    EQ3R_c insert;
    float samples[2] = {1.0f, 1.0f};
    float* cursor = samples;
    insert.mixSample(&cursor, 0.25f);
    insert.mixDryWet(&cursor, 0.25f, 0.5f);
    EXPECT_FLOAT_EQ(samples[0], 0.25f);
    EXPECT_FLOAT_EQ(samples[1], 0.75f);
    EXPECT_EQ(cursor, samples + 2);
}

// An effect with a wet level that its recalculation sets only when ready and
// with a row, writing dry and wet through mixDryWet.
class StandInEffect : public VariatorInst_c {
public:
    static constexpr int32_t kPartId = 0x53544E44;  // "STND"
    int getPartId() const override { return kPartId; }
    void recalculate(int, int, int) override {
        ++recalculations;
        if (!isReady() || getCurrentRow() == nullptr) return;
        wet = nextWet;
    }
    float getWetLevel() const { return wet; }
    virtual OutputForm outputForm() const { return {}; }
    // Processing in place: every sample becomes dry + wet (wet = half the dry).
    void processSamples(float* samples, int frames) {
        float* cursor = samples;
        for (int i = 0; i < frames; ++i) mixDryWet(&cursor, samples[i], 0.5f * wet * samples[i]);
    }

    float wet = 0.0f;
    float nextWet = 0.75f;
    int recalculations = 0;
};

using StandInSend = SendForm_c<StandInEffect>;

TEST(EffectFormsTest, SendFormScalesTheDryPartByOneMinusTheWetLevel) {
    StandInSend send;
    send.wet = 0.75f;
    send.recalculate(Part_c::kParameterChanged, 0, -1);
    EXPECT_FLOAT_EQ(send.getDryScale(), 0.25f);
    EXPECT_EQ(send.outputForm(), (OutputForm{true, 0.25f}));
    std::vector<float> samples = {1.0f, -0.5f};
    send.processSamples(samples.data(), 2);
    EXPECT_FLOAT_EQ(samples[0], 0.25f * 1.0f + 0.375f * 1.0f);
    EXPECT_FLOAT_EQ(samples[1], 0.25f * -0.5f + 0.375f * -0.5f);
    EXPECT_EQ(send.getPartId(), StandInEffect::kPartId);
}

TEST(EffectFormsTest, SendFormWhoseEffectReturnedEarlyKeepsTheDryScaleOfTheUnchangedWetLevel) {
    StandInSend send;
    EXPECT_FLOAT_EQ(send.getDryScale(), 0.0f);  // before any recalculation
    // Not ready and without a row: the effect keeps its wet level of 0.
    send.recalculate(Part_c::kParameterChanged, 0, -1);
    EXPECT_EQ(send.recalculations, 1);
    EXPECT_FLOAT_EQ(send.getWetLevel(), 0.0f);
    EXPECT_FLOAT_EQ(send.getDryScale(), 1.0f);
    send.wet = 0.4f;  // a level left by an earlier full recalculation
    send.recalculate(Part_c::kParameterChanged, 0, -1);
    EXPECT_FLOAT_EQ(send.getDryScale(), 0.6f);
}

TEST(EffectFormsTest, InsertFormOfTheStandInStoresDryPlusWet) {
    InsertForm_c<StandInEffect> insert;
    insert.wet = 1.0f;
    std::vector<float> samples = {0.5f};
    insert.processSamples(samples.data(), 1);
    EXPECT_FLOAT_EQ(samples[0], 0.75f);
}

}  // namespace
