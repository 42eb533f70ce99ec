// HostTempo: the tempo the engine follows, one value with a change count.
// The audio thread stores the host's tempo here when it changes (once per
// block at most); nothing is pushed to the modules. Each part, effect and
// sounding voice compares the count with the one it last took when it is
// about to run, and takes the tempo then (Part_c::followTempo). A tempo ramp
// therefore costs a block only the modules that run in it: a switched-off
// effect or a silent sound takes the tempo when it next runs, and a held
// note's modules still take every step of the ramp.
//
// Threads: written and followed on the audio thread; the values are atomics
// so that other threads may read them.
#pragma once

#include <atomic>
#include <cstdint>

#include "framework/base/data/safe_divide.h"
#include "framework/base/parts/part.h"

class HostTempo {
public:
    // Beats per minute; -1 until the host gave a tempo.
    double bpm() const { return bpm_.load(std::memory_order_relaxed); }
    // 1 / bpm (safely divided); -1 until the host gave a tempo.
    double inverse() const { return inverse_.load(std::memory_order_relaxed); }
    bool known() const { return bpm() > 0.0; }
    // How many tempi have been stored; 0 while none has.
    uint32_t changes() const { return changes_.load(std::memory_order_acquire); }

    // Stores a new tempo and moves the change count on.
    void set(double bpm) {
        bpm_.store(bpm, std::memory_order_relaxed);
        inverse_.store(safeDivide(1.0, bpm), std::memory_order_relaxed);
        changes_.fetch_add(1, std::memory_order_release);
    }

    // A part about to run takes the tempo unless it has taken this change.
    void bringUpToDate(Part_c& part) const {
        const uint32_t count = changes();
        if (count != 0) part.followTempo(static_cast<float>(bpm()), count);
    }

private:
    std::atomic<double> bpm_{-1.0};
    std::atomic<double> inverse_{-1.0};
    std::atomic<uint32_t> changes_{0};
};
