// Modulator_c: the base of the envelopes and LFOs. A modulator renders no
// audio: it drives one float value that lives in its owner (a voice, or a
// module such as the drum synthesiser) through three cells of the owner: the
// value, an increment per control step, and the number of control steps for
// which that increment holds. The owner adds the increment once per control
// step of 8 frames and counts the steps down; when the count runs out it asks
// the modulator for its next segment. So a modulator works only at segment
// boundaries and every shape it makes is a chain of straight pieces.
//
// The part's sample rate is the control rate, the host rate / 8.
//
// Threads: note starts and segment changes on the audio thread only; nothing
// here allocates, waits or draws from a shared generator.
#pragma once

#include <cstdint>

#include "framework/base/parts/part.h"

// The three cells an owner keeps for one modulator, as one value.
struct ModulatorCells {
    float value = 0.0f;
    float increment = 0.0f;
    int32_t ticks = 0;

    // One control step: the value moves by the increment and the count goes
    // down. True when the count has run out: the owner then calls
    // Modulator_c::nextSegment.
    bool step() {
        value += increment;
        return --ticks <= 0;
    }
};

class Modulator_c : public Part_c {
public:
    // A tick count the owner never reaches the end of in practice (over 4 days
    // of control steps at 44.1 kHz): the current piece holds.
    static constexpr int32_t kEndlessTicks = 2147482623;
    static constexpr int kFramesPerTick = 8;
    // The fade of damp.
    static constexpr double kDampSeconds = 0.005;
    // The stage a modulator is in while damp fades it out.
    static constexpr int kDampStage = 99;

    Modulator_c() = default;
    ~Modulator_c() override = default;

    // The part's rate becomes the control rate, rate / 8.
    void setSampleRate(float rate) override;
    // Fades the value to 0 within 5 ms of control steps (stage 99). Only when bound.
    void damp() override;

    // Binds the owner's cells (none may be null) and writes value 0, increment
    // 0 and endless ticks into them.
    virtual void bindOutputs(float* value, float* increment, int32_t* ticks);
    // Called by the owner when the tick count runs out; nothing in the base.
    virtual void nextSegment() {}

    void bindOutputs(ModulatorCells& cells) {
        bindOutputs(&cells.value, &cells.increment, &cells.ticks);
    }

    // seconds × control rate ticks, in double and truncated; limited to
    // 0 .. kEndlessTicks so that a long time at a high rate holds instead of
    // overflowing (not a number gives 0).
    static int32_t ticksFor(double seconds, double controlRate);
    // A tick count truncated and limited the same way.
    static int32_t limitTicks(double ticks);

    bool isBound() const { return bound; }
    bool isFinished() const { return finished; }
    int getStage() const { return stage; }
    float getTarget() const { return target; }
    float getControlRate() const { return sampleRate; }
    // Cycle-length factors of the LFO; 1.0 after each note start.
    void setRateFactors(float a, float b) {
        rateFactorA = a;
        rateFactorB = b;
    }
    float getRateFactorA() const { return rateFactorA; }
    float getRateFactorB() const { return rateFactorB; }

protected:
    // The owner's cells; valid only while bound.
    float cellValue() const { return *valueCell; }
    void setCellValue(float v) { *valueCell = v; }
    void writeSegment(float increment, int32_t ticks) {
        *incrementCell = increment;
        *ticksCell = ticks;
    }
    // The end of the modulator: the given end stage, value 0, increment 0,
    // endless ticks, finished.
    void finish(int endStage);
    // The part plays a program row (a note has started with a set) and the
    // owner's cells are bound.
    bool canRun() const { return bound && currentRow != nullptr; }
    // A parameter's scaled value from the current row.
    float scaled(int param) const;
    bool infinite(int param) const;
    // Modulation input n of the part (0 outside 0..15).
    float modulationInput(int n) const {
        return (n >= 0 && n < kModulationInputs) ? modulationInputs[n] : 0.0f;
    }

    float* valueCell = nullptr;  // the owner's; not owned
    float* incrementCell = nullptr;
    int32_t* ticksCell = nullptr;
    bool bound = false;
    bool finished = true;
    int stage = 0;
    float target = 0.0f;
    float rateFactorA = 1.0f;
    float rateFactorB = 1.0f;
};
