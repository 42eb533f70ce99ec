// TempoPhases: stepping and bar alignment. Whole cycles are taken off with
// arithmetic rather than loops, so no value the host sends can keep the audio
// thread counting.
#include "framework/engine/instruments/tempo_phases.h"

#include <cmath>

void TempoPhases::setRate(int index, double increment) {
    if (index < 0 || index >= kCount) return;
    increments_[index].store(increment, std::memory_order_relaxed);
    bool running = false;
    for (int i = 0; i < kCount; ++i) running = running || this->increment(i) > kRunningIncrement;
    running_.store(running, std::memory_order_relaxed);
}

void TempoPhases::restart(int index) {
    if (index >= 0 && index < kCount) restarts_.fetch_or(1u << index, std::memory_order_relaxed);
}

void TempoPhases::setEnabled(int index, bool on) {
    if (index >= 0 && index < kCount) enabled_[index] = on;
}

double TempoPhases::wrapIntoUnit(double x) {
    if (!std::isfinite(x)) return 0.0;
    if (x > 1.0) return x - std::ceil(x - 1.0);
    if (x < 0.0) return x + std::ceil(-x);
    return x;
}

void TempoPhases::advance(int frames) {
    const unsigned restarts = restarts_.exchange(0, std::memory_order_relaxed);
    for (int i = 0; i < kCount; ++i) {
        if ((restarts & (1u << i)) != 0) phases_[i] = 0.0;
        const double next = phases_[i] + frames * increment(i);
        phases_[i] = next > 1.0 ? wrapIntoUnit(next) : next;
    }
}

void TempoPhases::clear() {
    for (double& p : phases_) p = 0.0;
}

void TempoPhases::sync(int barSamples, int position) {
    for (int i = 0; i < kCount; ++i) {
        const double inc = increment(i);
        if (!enabled_[i] || !(inc > 0.0)) continue;
        phases_[i] = alignedPhase(phases_[i], barSamples, position, inc);
    }
}

double TempoPhases::alignedPhase(double current, double barSamples, double position,
                                 double increment) {
    const double cyclesPerBar = barSamples * increment;
    double t = position * increment;
    if (!std::isfinite(cyclesPerBar) || !std::isfinite(t)) return current;
    if (t > 1.0) t = wrapIntoUnit(t);
    // The bar start drifts by the fraction f of a cycle from bar to bar; the
    // phases in line with the bar are t shifted by whole multiples of f.
    const double f = std::fmod(cyclesPerBar, 1.0);
    const double g = f <= 0.5 ? f : 1.0 - f;
    if (g > 0.01) {
        double best = std::fabs(current - t);
        const int steps = static_cast<int>(1.0 / g) + 1;
        for (int j = 1; j <= steps; ++j) {
            const double u = std::fmod(j * f + t, 1.0);
            if (std::fabs(u - current) < best) {
                t = u;
                best = std::fabs(u - current);
            }
            const double v = std::fmod(t - j * f, 1.0);
            if (std::fabs(v - current) < best) {
                t = v;
                best = std::fabs(v - current);
            }
        }
    } else if (cyclesPerBar > 0.0 && std::fabs(t - current) > cyclesPerBar / 2.0) {
        // A near-whole number of cycles per bar: whole bars' worth of cycles
        // are moved towards the current phase.
        const double half = cyclesPerBar / 2.0;
        if (t > current + half) t -= cyclesPerBar * std::ceil((t - current - half) / cyclesPerBar);
        if (t < current - half) t += cyclesPerBar * std::ceil((current - half - t) / cyclesPerBar);
    }
    return wrapIntoUnit(t);
}
