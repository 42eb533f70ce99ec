// AnalysisBiquad: the second-order section both loop analysers run, in
// transposed direct form II with a0 normalised to 1, its coefficients from the
// audio-EQ cookbook. Written out in 32-bit floats exactly as the analysis is
// defined, so that slice positions and classes come out the same everywhere.
#pragma once

#include <cmath>

struct AnalysisBiquad {
    enum class Type { HighPass, LowPass, BandPass };

    float s1 = 0.0f;
    float s2 = 0.0f;
    float b0 = 0.0f;
    float b1 = 0.0f;
    float b2 = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;

    // f0 in Hz, k = 1 / (2 Q). w is formed in double and rounded once.
    void design(Type type, float f0, float k, float sampleRate) {
        const float w = static_cast<float>((1.0 / sampleRate) * (2.0 * M_PI * f0));
        const float cw = std::cos(w);
        const float alpha = std::sin(w) * k;
        const float a0 = 1.0f + alpha;
        switch (type) {
            case Type::HighPass:
                b0 = b2 = ((1.0f + cw) / 2.0f) / a0;
                b1 = -(1.0f + cw) / a0;
                break;
            case Type::LowPass:
                b0 = b2 = ((1.0f - cw) / 2.0f) / a0;
                b1 = (1.0f - cw) / a0;
                break;
            case Type::BandPass:
                b0 = alpha / a0;
                b1 = 0.0f;
                b2 = -alpha / a0;
                break;
        }
        a1 = (-2.0f * cw) / a0;
        a2 = (1.0f - alpha) / a0;
    }

    void reset() { s1 = s2 = 0.0f; }

    float run(float x) {
        const float y = b0 * x + s1;
        s1 = b1 * x - a1 * y + s2;
        s2 = b2 * x - a2 * y;
        return y;
    }
};
