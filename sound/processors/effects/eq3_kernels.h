// The equaliser's kernels: a low shelf, two peaking bands and a high shelf in
// cascade, in double precision, with an alternating +-1e-7 dither on the input
// so that silence never turns denormal. One kernel per combination of active
// bands (the mode: 8 low shelf, 4 band 1, 2 band 2, 1 high shelf), each storing
// or adding its output, so a flat equaliser costs nothing and a partly used one
// runs only its stages.
#pragma once

namespace eq3 {

inline constexpr int kLowShelf = 8;
inline constexpr int kBand1 = 4;
inline constexpr int kBand2 = 2;
inline constexpr int kHighShelf = 1;
inline constexpr int kModes = 16;

struct PeakCoefficients {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 1.0;
    double a1 = 0.0;
    double a2 = 1.0;
    double inverseA0 = 1.0;
};

struct Coefficients {
    double lowG = 0.0;           // gLo
    double lowGain = 1.0;        // GLo
    double highG = 0.0;          // gHi
    double highGainLess1 = 0.0;  // GHi - 1
    PeakCoefficients band1;
    PeakCoefficients band2;
};

// The filter state of one channel (its `sum()` the sum of it all).
struct ChannelState {
    struct LowShelf {
        double lp = 0.0, bp = 0.0, previousBp = 0.0, hp1 = 0.0, hp2 = 0.0;
    } low;
    struct Peak {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
        double sum() const { return x1 + x2 + y1 + y2; }
    } band1, band2;
    struct HighShelf {
        double lp = 0.0, bp = 0.0;
    } high;

    double sum() const {
        return low.lp + low.bp + low.previousBp + low.hp1 + low.hp2 + band1.sum() + band2.sum() +
               high.lp + high.bp;
    }
};

// Peaking band for a frequency (Hz), gain (dB), quality and 1 / sample rate.
PeakCoefficients peakOf(float frequency, float gainDb, float q, double inverseRate);
// Shelf coefficient sin(f / 20000 * pi / 2), the product taken in single precision.
double shelfCoefficientOf(float frequency);

using Kernel = void (*)(const float* in, float* out, int frames, ChannelState& state,
                        const Coefficients& c);

// The kernel of a mode (1..15), adding or storing; null for mode 0 or out of range.
Kernel kernel(int mode, bool stores);

}  // namespace eq3
