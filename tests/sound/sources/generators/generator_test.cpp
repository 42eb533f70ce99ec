// The generator base: the render entry, stacked layers and their detune,
// layer kernels by render mode with their activity bits, the finish mask,
// the key of a frequency, and the generator numbers.
#include "sound/sources/generators/generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "generator_test_support.h"
#include "sound/sources/generators/generator_type.h"

namespace {

// One recorded kernel call: the mode number of the kernel that ran, the layer it was asked for,
// and the value of the generator's detune member when it ran.
struct LayerCall {
    int mode;
    int layer;
    float detune;
};

// Records every kernel call; layer `finishingLayer` reports a finished note.
class RecordingGenerator : public Generator_c {
public:
    // The flag goes straight to Generator_c's constructor; FinishMaskFalseNeverFinishes shows that
    // false stops render from ever reporting a finished note.
    explicit RecordingGenerator(bool mask = true) : Generator_c(mask) {}
    // The first argument, the frame count, is ignored; each mode records its own number, so a test
    // can see which kernel renderLayer picked.
    bool renderLayerMode0(int, int layer) override { return record(0, layer); }
    bool renderLayerMode1(int, int layer) override { return record(1, layer); }
    bool renderLayerMode2(int, int layer) override { return record(2, layer); }

    // These setters write Generator_c's own members directly, so a test can stack layers or hand
    // in activity bits without going through a synth.
    void setSpread(float s) { spread = s; }
    void setLayerCount(int n) { layerCount = n; }
    void setActivityBits(uint8_t** bits, bool clear) {
        activityBits = bits;
        clearActivityBits = clear;
    }

    std::vector<LayerCall> calls;
    // With the default 0, a single unstacked layer reports a finished note, so render returns
    // true.
    int finishingLayer = 0;

private:
    // Reads `detune` at call time, so each recorded call shows the detune render set for that
    // layer just before calling the kernel.
    bool record(int mode, int layer) {
        calls.push_back({mode, layer, detune});
        return layer == finishingLayer;
    }
};

// The test leaves spread at its default, so render makes a single call.
TEST(GeneratorTest, WithoutSpreadLayerZeroRendersOnceAtUnitDetune) {
    RecordingGenerator g;
    EXPECT_TRUE(g.render(64));
    ASSERT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(g.calls[0].layer, 0);
    EXPECT_EQ(g.calls[0].detune, 1.0f);
}

// With spread 0.002 a count of 5 gives five layers and any other count gives three. Layer 0 always
// runs at detune 1. Render's answer follows layer 1: finishingLayer = 1 gives true, and
// finishingLayer = 0 gives false.
TEST(GeneratorTest, StackedLayersUseTheirDetuneAndAnswerLayerOne) {
    struct Case {
        int layerCount;
        std::vector<float> detunes;
    };
    const Case cases[] = {
        {3, {1.0f, 1.0000022f, 0.99999766f}},
        {5, {1.0f, 1.0000022f, 0.99999766f, 0.99999888f, 1.0000012f}},
        {4, {1.0f, 1.0000022f, 0.99999766f}},  // any count but 5 means three
    };
    for (const Case& c : cases) {
        RecordingGenerator g;
        g.setSpread(0.002f);
        g.setLayerCount(c.layerCount);
        g.finishingLayer = 1;
        EXPECT_TRUE(g.render(32)) << c.layerCount;
        ASSERT_EQ(g.calls.size(), c.detunes.size()) << c.layerCount;
        for (size_t i = 0; i < c.detunes.size(); ++i) {
            EXPECT_EQ(g.calls[i].layer, static_cast<int>(i));
            EXPECT_FLOAT_EQ(g.calls[i].detune, c.detunes[i]) << c.layerCount << " layer " << i;
        }
        // The member is back at 1 after a stacked render, so a later call without spread is not
        // left detuned.
        EXPECT_EQ(g.getDetune(), 1.0f);
        g.finishingLayer = 0;
        g.calls.clear();
        EXPECT_FALSE(g.render(32));  // layer 0 finishing does not count
    }
}

// 0.001 renders one layer while 0.002 stacks, so stacking needs a spread above 0.001.
TEST(GeneratorTest, SpreadAtTheThresholdDoesNotStack) {
    RecordingGenerator g;
    g.setSpread(0.001f);
    g.render(8);
    EXPECT_EQ(g.calls.size(), 1u);
}

// Each activity byte covers 8 frames. Mode 3 has no kernel: renderLayer returns false and records
// no call, but it still clears the bits. A call with 0 frames clears no byte but still runs the
// mode 1 kernel.
TEST(GeneratorTest, RenderModeChoosesTheKernelAndClearsActivityBits) {
    uint8_t bits0[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    // One bit array per layer; layer 0 uses bits0.
    uint8_t* bits[] = {bits0};
    RecordingGenerator g;
    // true asks renderLayer to zero the layer's bytes before the kernel runs.
    g.setActivityBits(bits, true);
    g.setRenderMode(2);
    g.renderLayer(17, 0);
    EXPECT_EQ(g.calls.at(0).mode, 2);
    EXPECT_EQ(bits0[0], 0);
    EXPECT_EQ(bits0[2], 0);  // ceil(17 / 8) = 3 bytes
    EXPECT_EQ(bits0[3], 0xFF);

    g.setRenderMode(3);
    bits0[0] = 0xFF;
    EXPECT_FALSE(g.renderLayer(8, 0));
    EXPECT_EQ(g.calls.size(), 1u);
    EXPECT_EQ(bits0[0], 0);
    bits0[1] = 0xAA;
    g.setRenderMode(1);
    g.renderLayer(0, 0);
    EXPECT_EQ(bits0[1], 0xAA);
    EXPECT_EQ(g.calls.back().mode, 1);
}

TEST(GeneratorTest, FinishMaskFalseNeverFinishes) {
    // Layer 0 reports a finished note, yet render returns false because the mask is off.
    RecordingGenerator g(false);
    EXPECT_FALSE(g.render(8));
}

TEST(GeneratorTest, GeneratorIsRoutableThroughThePatchBay) {
    RecordingGenerator g;
    EXPECT_TRUE(g.isRoutable());
}

// Until a synth with a table is attached, frequencyToKey answers 60 for any frequency. The cases
// pin keys at a table entry and one float step below it, and clamp at 127 for 20 kHz and at 0 for
// 1 Hz.
TEST(GeneratorTest, KeyOfAFrequency) {
    EqualTable table;
    RecordingGenerator g;
    EXPECT_EQ(g.frequencyToKey(261.6256f), 60);  // no table yet
    g.attachSynth(nullptr, &table);
    EXPECT_EQ(g.getTuningTable(), nullptr);  // attachSynth needs an engine
    FakePartEngine engine;
    g.attachSynth(&engine, &table);
    struct Case {
        float hz;
        int key;
    };
    const Case cases[] = {
        {261.6256f, 60},    {table.hz[61], 62},
        {table.hz[59], 60}, {std::nextafter(table.hz[59], 0.0f), 58},
        {20000.0f, 127},    {1.0f, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(g.frequencyToKey(c.hz), c.key) << c.hz;
}

// attach keeps the engine even with a null table, and without a table frequencyToKey still answers
// 60, even for 440 Hz.
TEST(GeneratorTest, AttachKeepsTheEngineWithoutATable) {
    FakePartEngine engine;
    RecordingGenerator g;
    g.attach(&engine, nullptr);
    EXPECT_EQ(g.getSynth(), &engine);
    EXPECT_EQ(g.getTuningTable(), nullptr);
    EXPECT_EQ(g.frequencyToKey(440.0f), 60);
}

// Stored numbers 0 to 12 name their own types. 13 and -1 fall back to the sampler and its "GenSam"
// module.
TEST(GeneratorTypeTest, NumbersOutsideTheListPlayTheSampler) {
    struct Case {
        int stored;
        GeneratorType type;
        const char* module;
    };
    const Case cases[] = {
        {0, kGeneratorSampler, "GenSam"},   {2, kGeneratorKick2, "GenKick1"},
        {7, kGeneratorClosedHat, "GenCHH"}, {12, kGeneratorDrumSynth, "DrumSynth"},
        {13, kGeneratorSampler, "GenSam"},  {-1, kGeneratorSampler, "GenSam"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(generatorTypeOf(c.stored), c.type) << c.stored;
        EXPECT_STREQ(generatorTypeInfo(c.stored).moduleName, c.module) << c.stored;
    }
    EXPECT_EQ(generatorTypeInfo(1).partId, generatorTypeInfo(2).partId);  // both "GD01"
    // The same part id that SamKQ_c reports in sam_kq_test.
    EXPECT_EQ(generatorTypeInfo(0).partId, 0x47533030);
    // kGeneratorTypeItems is one string of all the item names, 130 characters long, and "Closed
    // Hat" takes characters 70 to 79.
    EXPECT_EQ(std::string(kGeneratorTypeItems).size(), 130u);
    EXPECT_EQ(std::string(kGeneratorTypeItems).substr(70, 10), "Closed Hat");
}

}  // namespace
