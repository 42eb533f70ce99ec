// TempoPhases: the four tempo-synced phase accumulators of an instrument
// (0..1, one increment per frame each), which its voices' LFOs start from so
// that they run in time with the host's bars. At each note start an enabled
// phase is pulled to the value that lines it up with the bar position,
// choosing among the values the bar allows the one nearest to where the phase
// already is, so that a running LFO does not jump further than it must.
//
// Threads: the rates and the requests to start a phase over come from the
// thread that changes parameters while the audio thread advances the phases:
// each is one atomic word, and a restart is carried out by the next advance.
#pragma once

#include <atomic>

class TempoPhases {
public:
    static constexpr int kCount = 4;
    // Increments at or below this count as stopped.
    static constexpr double kRunningIncrement = 1e-11;

    void setRate(int index, double increment);
    void setEnabled(int index, bool on);
    // Phase `index` starts over from 0 at the next advance.
    void restart(int index);
    bool running() const { return running_.load(std::memory_order_relaxed); }
    double phase(int index) const { return phases_[index]; }
    const double* phaseAddress(int index) const { return &phases_[index]; }
    double increment(int index) const { return increments_[index].load(std::memory_order_relaxed); }

    void advance(int frames);
    void clear();
    // Lines every enabled phase with a positive increment up with a bar of
    // barSamples frames at `position` frames into the bar.
    void sync(int barSamples, int position);

    // The phase in 0..1 nearest to `current` that is in line with the bar.
    static double alignedPhase(double current, double barSamples, double position,
                               double increment);
    // Brings a value into 0..1 as whole cycles are taken off or added (an
    // exact whole number above 0 stays 1).
    static double wrapIntoUnit(double x);

private:
    double phases_[kCount] = {};
    std::atomic<double> increments_[kCount] = {};
    bool enabled_[kCount] = {};
    std::atomic<bool> running_{false};
    std::atomic<unsigned> restarts_{0};
};
