// The building blocks the synthesised drum voices share: the noise generator,
// the half-period oscillator with its two wave shapes and drive, the pitch
// sweep that falls from a start ratio to the base pitch, and the start phase
// of a delayed body. All per-frame work here is a few multiply-adds in single
// precision; the sweep's power runs once per 8 frames.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace drum {

// The seed of the voices whose noise must sound the same on every note.
inline constexpr uint32_t kFixedNoiseSeed = 22222;

// A 32-bit linear congruential generator; samples in -1..1.
struct Noise {
    uint32_t x = kFixedNoiseSeed;

    uint32_t step() {
        x = x * 196314165u + 907633515u;
        return x;
    }
    float next() { return static_cast<float>(step()) * 4.656613e-10f - 1.0f; }
    double nextDouble() { return static_cast<double>(step()) * 4.656613e-10 - 1.0; }
};

// Half periods of a wave: the phase runs 0..1 and flips the polarity at each
// wrap, so an increment of 2 f / rate gives the frequency f.
struct HalfPeriodOsc {
    float phase = 0.0f;
    float polarity = -1.0f;
    float increment = 0.0f;

    void advance() {
        phase += increment;
        if (phase > 1.0f) {
            phase -= 1.0f;
            polarity = -polarity;
        }
    }
};

inline float parabola(float phase) {
    const float u = 2.0f * phase - 1.0f;
    return 1.0f - u * u;
}

inline float triangle(float phase) {
    return phase < 0.5f ? 2.0f * phase : 2.0f - 2.0f * phase;
}

// The drive of a "Wave shape" value: 1 at 0, 100 at the top.
inline float driveOf(float shape) {
    const float s = shape * 0.001001001f;
    return s * s * 99.0f + 1.0f;
}

// The start ratio of a sweep of `depth` semitones, cut so that the sweep
// starts no higher than 0.45 × rate.
inline float limitedRatio(float ratio, float baseHz, float rate) {
    return ratio * baseHz > 0.45f * rate ? 0.45f * rate / baseHz : ratio;
}

inline float sweepRatio(float depth, float baseHz, float rate) {
    return limitedRatio(std::pow(1.0594631f, depth), baseHz, rate);
}

// The pitch sweep: the increment falls from base × ratio to base as the sweep
// time t runs from 0 to 1 over `remaining` frames, shaped by t^power.
struct PitchSweep {
    float base = 0.0f;  // increment at the base pitch
    float ratio = 1.0f;
    float time = 0.0f;
    float timeStep = 0.0f;
    int32_t remaining = 0;
    float power = 1.0f;

    void start(float baseIncrement, float startRatio, int32_t frames, float shapePower) {
        base = baseIncrement;
        ratio = startRatio;
        time = 0.0f;
        remaining = std::max<int32_t>(frames, 0);
        timeStep = remaining > 0 ? 1.0f / static_cast<float>(remaining) : 0.0f;
        power = shapePower;
    }
    // The increment now. An oscillator never runs above half the rate, so a
    // strong pitch modulation cannot push its phase past one wrap per frame.
    float increment() const {
        const float e = std::pow(time, power);
        return std::min(base * ((1.0f - e) * ratio + e), 1.0f);
    }
    void advanceTime() {
        if (remaining > 0) {
            time += timeStep;
            --remaining;
        }
    }
};

// An attack-decay amplitude: a linear rise by attackStep per frame to 1 (none
// for an attack of 0), then a linear fall by decayStep per frame to 0.
struct AttackDecay {
    enum Stage : int { kAttack, kDecay, kEnded };

    int stage = kEnded;
    float level = 0.0f;
    float attackStep = 0.0f;
    float decayStep = 0.0f;

    void start(float attackMs, float decayMs, float rate) {
        stage = kAttack;
        level = 0.0f;
        if (attackMs <= 0.0f) {
            level = 1.0f;
            stage = kDecay;
        } else {
            attackStep = 1000.0f / (attackMs * rate);
        }
        decayStep = -1000.0f / (rate * decayMs);
    }
    // One frame: the level moves on; answers the stage the frame was in.
    int advance() {
        if (stage == kAttack) {
            level += attackStep;
            if (level >= 1.0f) stage = kDecay;
            return kAttack;
        }
        level += decayStep;
        if (level <= 0.0f) stage = kEnded;
        return kDecay;
    }
    bool ended() const { return stage == kEnded; }
};

// The resonant noise filter of the snare and the hi-hats: two one-pole
// low-passes and a resonant stage whose coefficient g follows the envelope
// (towards base + depth, or away from it when the depth is negative), and a
// high-pass state that the voice moves on itself.
struct ResonantNoiseFilter {
    float s1 = 0.0f;
    float s2 = 0.0f;
    float s3 = 0.0f;
    float feedback = 0.0f;
    float highpass = 0.0f;
    float resonance = 0.0f;  // q: 0.95 × sqrt(resonance share)
    float depthCoefficient = 0.0f;
    float baseCoefficient = 0.0f;
    bool invert = false;

    void clear() { s1 = s2 = s3 = feedback = highpass = 0.0f; }
    // s is the cutoff's sine coefficient, depthPercent -100..100.
    void setCoefficients(float s, float depthPercent) {
        invert = depthPercent < 0.0f;
        const float a = std::fabs(depthPercent) * 0.01f;
        depthCoefficient = a * s;
        baseCoefficient = (1.0f - a) * s;
    }
    // The coefficient for envelope value e.
    float coefficient(float e) const {
        return (invert ? 1.0f - e : e) * depthCoefficient + baseCoefficient;
    }
    // One noise sample n through the stages with coefficient g; answers the
    // output z before the voice moves the high-pass on.
    float run(float n, float g) {
        s1 += (n - s1) * g;
        s2 += (s1 - s2) * g;
        const float v = (s2 - s3) * g + feedback;
        s3 += v;
        feedback = resonance * v;
        const float h = 1.0f - g;
        return h * h * s3 * 4.0f + s3 - highpass;
    }
};

// A delayed body starts its phase this far below 0 and counts up one per
// frame. Computed in double so that a whole number of frames stays whole.
inline float bodyDelayStart(float milliseconds, float rate) {
    return static_cast<float>(-(milliseconds * (rate * 0.001)));
}

// sin(π × min(hz, limit) / rate) in double: the coefficient of the voices'
// one-pole and resonant noise filters.
inline float sineCoefficient(float hz, float limit, float rate) {
    return static_cast<float>(std::sin(3.141592653589793 * std::min(hz, limit) / rate));
}

}  // namespace drum
