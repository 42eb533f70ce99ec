// The voice base: note values at note start (key, velocity through
// "VelCurve"), pressure and its smoothing, the binding, and the matrix
// compiled from the note's program row and applied per block and per step.
#include "framework/engine/voices/tone.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/small_engine.h"

namespace {

using engine_test::SmallEngine;

void setVelocityCurve(SmallEngine& engine, int value) {
    engine.setVelocityCurve(value);
}

class ToneTest : public testing::Test {
protected:
    // Each test starts from an opened engine, and notes are started on its voice 0.
    void SetUp() override { engine.open(); }
    void start(int key, int velocity) {
        AudioThreadScope audioThread;
        // Program slot 1 binds the voice to part 1, as the pressure test below checks. The call is
        // made inside an AudioThreadScope, as every note start here is.
        engine.voice(0).startVoice(1, NoteC_c(key, velocity, 0), false, false);
    }
    SmallEngine engine;
};

struct KeyCase {
    int key;
    float linear;
    float exp;
};

class ToneKeyTest : public ToneTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(ToneKeyTest, KeyValuesSpanMinusOneToOne) {
    start(GetParam().key, 100);
    EXPECT_NEAR(engine.voice(0).getKeyLinear(), GetParam().linear, 1e-5);
    EXPECT_NEAR(engine.voice(0).getKeyExp(), GetParam().exp, 1e-6);
}

// Key 64 lies half a key above the middle of 0..127, so its linear value is 2 * 64 / 127 - 1 =
// 1/127, about 0.00787.
INSTANTIATE_TEST_SUITE_P(Cases, ToneKeyTest,
                         testing::Values(KeyCase{0, -1.0f, -1.0f}, KeyCase{127, 1.0f, 1.0f},
                                         KeyCase{64, 0.00787f, 0.000124f}));

struct VelocityCase {
    int curve;
    int velocity;
    float want;
};

class ToneVelocityTest : public ToneTest, public testing::WithParamInterface<VelocityCase> {};

TEST_P(ToneVelocityTest, TheVelocityCurveBlendsStraightAndExponential) {
    setVelocityCurve(engine, GetParam().curve);
    start(60, GetParam().velocity);
    EXPECT_NEAR(engine.voice(0).getVelocity(), GetParam().want, 1e-4);
    // The bipolar value is 2v - 1, so the error allowed on it is twice that on v.
    EXPECT_NEAR(engine.voice(0).getVelocityBipolar(), GetParam().want * 2.0f - 1.0f, 2e-4);
}

// Curve 0 is straight, velocity / 127. Curve 9 gives velocity 1 only 0.0018363, against 1/127 on
// curve 0. Velocity 127 gives 1 on curves 9 and 5.
INSTANTIATE_TEST_SUITE_P(Cases, ToneVelocityTest,
                         testing::Values(VelocityCase{0, 64, 64.0f / 127.0f},
                                         VelocityCase{0, 1, 1.0f / 127.0f},
                                         VelocityCase{9, 127, 1.0f}, VelocityCase{9, 1, 0.0018363f},
                                         VelocityCase{5, 127, 1.0f}));

// A voice that was never attached ignores startVoice: its program slot stays -1 and its key value
// stays -1.
TEST_F(ToneTest, AVoiceWithoutOwnerIgnoresNoteStarts) {
    Tone_c tone(false);
    tone.startVoice(0, NoteC_c(60, 100, 0), false, false);
    EXPECT_EQ(tone.getProgramSlot(), -1);
    EXPECT_EQ(tone.getKeyLinear(), -1.0f);
}

// A nonzero state size with null state blocks is refused, and so is a null part. With size 0 and
// null blocks the attach succeeds and sets owner and voice index.
TEST_F(ToneTest, AttachRefusesMissingStateBlocks) {
    Tone_c tone(false);
    Part_c matrixPart;
    tone.attach(&engine, &matrixPart, 3, nullptr, nullptr, 8, 0);
    EXPECT_EQ(tone.getOwner(), nullptr);
    tone.attach(&engine, nullptr, 3, nullptr, nullptr, 0, 0);
    EXPECT_EQ(tone.getOwner(), nullptr);
    tone.attach(&engine, &matrixPart, 3, nullptr, nullptr, 0, 0);
    EXPECT_EQ(tone.getOwner(), &engine);
    EXPECT_EQ(tone.getVoiceIndex(), 3);
}

TEST_F(ToneTest, NoteStartTakesTheInstrumentsPressureAndAlternation) {
    {
        AudioThreadScope audioThread;
        // A channel pressure message with value 127 is sent to part 1 before the note.
        const uint8_t pressure[3] = {0xD0, 127, 0};
        engine.part(1).handleMidiMessage(pressure, true);
    }
    start(60, 100);
    EXPECT_EQ(engine.voice(0).getInstrument(), &engine.part(1));
    EXPECT_FLOAT_EQ(engine.voice(0).getChannelPressure(), 1.0f);
    EXPECT_FLOAT_EQ(engine.voice(0).getKeyPressure(), 0.0f);
    // The smoothed pressure starts at the pressure taken at note start instead of rising from
    // zero.
    EXPECT_FLOAT_EQ(engine.voice(0).getSmoothedPressure(), 1.0f);
    EXPECT_EQ(engine.voice(0).getAlternate(), engine.part(1).getAlternation());
}

struct SmoothingCase {
    float rate;
    float want;
};

class ToneSmoothingTest : public testing::TestWithParam<SmoothingCase> {};

// The cases show the value is 1400 / rate, capped at 0.25. At 3000 Hz the formula would give about
// 0.467 but yields 0.25, and at 5600 Hz it meets the cap exactly.
TEST_P(ToneSmoothingTest, PressureSmoothingIs1400OverTheRateWithinLimits) {
    Tone_c tone(false);
    tone.setSampleRate(GetParam().rate);
    EXPECT_NEAR(tone.getSmoothing(), GetParam().want, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToneSmoothingTest,
                         testing::Values(SmoothingCase{44100.0f, 0.031746f},
                                         SmoothingCase{5600.0f, 0.25f},
                                         SmoothingCase{3000.0f, 0.25f},
                                         SmoothingCase{560000.0f, 0.0025f}));

TEST_F(ToneTest, PressureIsSmoothedOncePer64SamplesAndStepsTheControllers) {
    engine.voice(0).setSampleRate(5600.0f);  // smoothing 0.25
    start(60, 100);
    engine.voice(0).setKeyPressure(1.0f);
    AudioThreadScope audioThread;
    engine.part(1).smoothControllers(256);
    // Nine steps advance the sample counter by 8 each, to 72. Only the steps at counts 0 and 64
    // smooth, each moving a quarter of the remaining way toward 1: 0 + 0.25 = 0.25, then 0.25 +
    // 0.25 * 0.75.
    for (int step = 0; step < 9; ++step) engine.voice(0).applyTickModulation();
    // The steps at samples 0 and 64 smooth: 0.25, then 0.4375.
    EXPECT_FLOAT_EQ(engine.voice(0).getSmoothedPressure(), 0.4375f);
    EXPECT_EQ(engine.voice(0).getSampleCounter(), 72u);
}

// A part whose rows hold the connections: source numbers at 0..3,
// destination numbers at 8..11.
class MatrixPart : public Part_c {
public:
    // Four rows of twelve numeric parameters ranging from -1 to 99, all defined on row 0 and then
    // copied to the other rows by replicateFirstSlot.
    static constexpr int kParameters = 12;
    MatrixPart() {
        ParaSet_c* set = obtainParaSet(&shared_, 4, kParameters);
        Parameter_c* row = set->getSlot(0);
        for (int i = 0; i < kParameters; ++i)
            row[i].defineNumeric("Mod", "", 0.0f, -1, 99, 0, -1, 0);
        set->replicateFirstSlot();
    }
    // Connection j of a row keeps its source number in parameter j and its destination number in
    // parameter 8 + j.
    void connect(int slot, int j, int source, int destination) {
        getParaSet()->setValue(slot, j, source);
        getParaSet()->setValue(slot, 8 + j, destination);
    }

private:
    ParaSet_c* shared_ = nullptr;
};

// A voice with a two-float state block: value 0 takes block modulation,
// value 1 control-step modulation.
class MatrixTone : public Tone_c {
public:
    // Destinations 0 and 1 point into stateB_ and are additive and not note-start. Source 0 is
    // block rate and source 1 control rate, and both read 1.0.
    MatrixTone() : Tone_c(false) {
        setModulationDestination(0, &stateB_[0], true, false);
        setModulationDestination(1, &stateB_[1], true, false);
        setModulationSource(0, &blockSource, true, false);
        setModulationSource(1, &stepSource, false, false);
    }
    float* stateA() { return stateA_; }
    float* stateB() { return stateB_; }
    float blockSource = 1.0f;
    float stepSource = 1.0f;

private:
    float stateA_[2] = {};
    float stateB_[2] = {};
};

TEST_F(ToneTest, TheMatrixIsCompiledFromTheNotesRowAndStepsDoNotAccumulate) {
    MatrixPart rows;
    rows.connect(2, 0, 0, 0);    // block source into value 0
    rows.connect(2, 1, 1, 1);    // step source into value 1
    rows.connect(2, 2, 47, 60);  // an unbound destination: left out
    MatrixTone tone;
    tone.attach(&engine, &rows, 5, tone.stateA(), tone.stateB(), sizeof(float) * 2, 0);
    AudioThreadScope audioThread;
    // The note starts on row 2, which is where connect wrote the connections, so they are compiled
    // from that row.
    tone.startVoice(2, NoteC_c(60, 100, 0), false, false);
    tone.compileModulation(0, 4, 8, 99, 4, 0);
    EXPECT_EQ(tone.matrix().listSize(modulation::kBlock, modulation::kAdd), 1);
    EXPECT_EQ(tone.matrix().listSize(modulation::kControlStep, modulation::kAdd), 1);
    *tone.getDepthAddress(0) = 0.5f;
    *tone.getDepthAddress(1) = 0.25f;
    tone.applyBlockModulation();
    EXPECT_FLOAT_EQ(tone.stateA()[0], 0.5f);  // the block result is kept as the base
    // With source 1 and depth 0.25, value 1 of stateB ends at 0.25 after three steps, not 0.75, so
    // each step starts again from the base the block pass left in stateA.
    for (int step = 0; step < 3; ++step) tone.applyTickModulation();
    EXPECT_FLOAT_EQ(tone.stateB()[0], 0.5f);
    EXPECT_FLOAT_EQ(tone.stateB()[1], 0.25f);  // once, not three times
}

TEST_F(ToneTest, AVoiceWithoutProgramRowsKeepsItsLists) {
    MatrixTone tone;
    Part_c noRows;
    tone.attach(&engine, &noRows, 0, nullptr, nullptr, 0, 0);
    // Compiling a part that has no rows leaves every list empty. Depth index 24 and destination 64
    // both give null.
    tone.compileModulation(0, 4, 8, 99, 12, 0);
    EXPECT_EQ(tone.matrix().listSize(modulation::kBlock, modulation::kAdd), 0);
    EXPECT_EQ(tone.getDepthAddress(24), nullptr);
    EXPECT_EQ(tone.getDestinationPointer(64), nullptr);
}

}  // namespace
