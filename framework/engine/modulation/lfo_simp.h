// LFOSimp_c: the low-frequency oscillator (part ML02), a modulator that drives
// its owner's value between -1 and +1 with six waveforms, at a rate in Hz or
// locked to a note value of the host tempo. The four shaped waveforms are
// tables of breakpoints, each segment one straight piece; noise and sample
// and hold walk a table of random levels, one step per eighth of a cycle.
// Every segment's fraction of a control step is carried into the next, so a
// cycle keeps its exact length on average.
//
// Each LFO has its own random table and generator, seeded differently when it
// is built, so voices do not share their noise and the audio thread never
// draws from the process-wide generator.
#pragma once

#include <cstdint>

#include "framework/engine/modulation/modulator.h"
#include "platform/os/random.h"

class Parameter_c;

class LFOSimp_c : public Modulator_c {
public:
    static constexpr int kPartId = 0x4D4C3032;  // "ML02"
    enum Param : int {
        kVersion,
        kOnOff,
        kWaveform,
        kFrequency,
        kSync,
        kNoteValue,
        kUnused6,
        kReserve7,
        kReserve8,
        kUnused9,
        kSymmetry,
        kParameterCount
    };
    enum Waveform : int { kSine, kTriangle, kSawtooth, kSquare, kNoise, kSampleAndHold };
    static constexpr int kWaveformCount = 6;
    // The note value that means no tempo lock.
    static constexpr int kNoteValueOff = -13;
    // Below this tempo the rate in Hz applies even with a note value.
    static constexpr float kMinSyncTempo = 6.0f;
    static constexpr int kRandomTableSize = 256;

    // One breakpoint: its share of the cycle in percent, its level in percent
    // (50 = full scale) and its half of the cycle (0 first, 1 second).
    struct Breakpoint {
        int32_t length;
        int32_t level;
        int32_t half;
    };

    // Fills the random table from a generator of its own, seeded from the
    // process-wide generator (so not on the audio thread).
    LFOSimp_c();
    ~LFOSimp_c() override = default;

    int getPartId() const override { return kPartId; }
    void defineParameters(ParaSet_c** shared, int programs) override;
    // Starts the value from 0 unless keepLevel; unless keepPhase, the rate
    // factors go back to 1 and the cycle restarts (the shaped waveforms at
    // their first segment, noise at a random place of its table). The cells
    // are written unless keepLevel.
    void noteOn(int programSlot, Note_c note, bool keepLevel, bool keepPhase) override;
    // Switching "Sync" off clears the note value and shows "Sync" on again.
    void parameterChanged(int slot, int param) override;
    void nextSegment() override;

    // Cycles per control step for program slot programSlot (a 32nd of that for
    // noise and sample and hold); 0 without a row or control rate.
    virtual float getCycleRate(int programSlot) const;
    // Moves to the phase 0..1 of the cycle and writes the three cells.
    virtual void setPhase(float phase);

    // The rate in Hz that a row asks for at the part's tempo.
    double frequencyOf(const Parameter_c* row) const;
    float getTicksCarry() const { return ticksCarry; }
    int getRandomPosition() const { return randomPosition; }
    uint8_t getRandomByte(int i) const { return randomTable[i & (kRandomTableSize - 1)]; }
    static const Breakpoint* breakpoints(int waveform, int* count);

private:
    // A row of the current note can drive the cells.
    bool canStep() const { return canRun() && sampleRate > 1.0f; }
    int waveformOf(const Parameter_c* row) const;
    double cycleTicks(const Parameter_c* row) const;
    // A breakpoint's share of the cycle in percent after symmetry.
    double shareOf(const Breakpoint& b, const Parameter_c* row) const;
    // Ticks of a segment of share percent, taking in and updating the carry.
    double segmentTicks(double cycle, double share);
    void enterSegment(int k);
    void randomStep();
    float randomLevel(int position) const;
    void setBreakpointPhase(double phase);
    void setRandomPhase(double phase);
    void loadCells();
    void storeCells();

    ModulatorCells own;  // the LFO's copy of the owner's cells
    uint8_t randomTable[kRandomTableSize] = {};
    vintrel::os::RandomState random;
    int randomPosition = 0;
    float ticksCarry = 0.0f;
};
