// The equaliser's 15 stage combinations, each a template instance with its
// stages fixed at compile time, in an adding and a storing variant.
#include "sound/processors/effects/eq3_kernels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "sound/processors/safe_limits.h"

namespace eq3 {

namespace {

// Each block starts at minus this value and flips its sign every sample.
constexpr double kDither = 1e-7;

// Rounds to float precision and widens again, so only float-sized values pass between stages while
// each stage computes in double.
inline double single(double x) {
    return static_cast<double>(static_cast<float>(x));
}

// A state-variable section: the high part is the input minus the low and band memories, then band
// and low integrate with lowG. The low memory passes through limitOrLow with bounds -1 and 1.
inline double lowShelf(ChannelState::LowShelf& s, double x, const Coefficients& c) {
    const double hp = x - s.lp - s.bp;
    s.bp += c.lowG * hp;
    s.lp = limitOrLow(s.lp + c.lowG * s.bp, -1.0, 1.0);
    // The band and high parts come back delayed by one and two samples.
    const double y = c.lowGain * s.lp + s.previousBp + s.hp2;
    s.previousBp = s.bp;
    s.hp2 = s.hp1;
    s.hp1 = hp;
    return y;
}

// A biquad in direct form I, divided by a0 through the stored reciprocal; the input and output
// histories shift after each sample.
inline double peak(ChannelState::Peak& s, double x, const PeakCoefficients& c) {
    const double y =
        (c.b0 * x + c.b1 * s.x1 + c.b2 * s.x2 - c.a1 * s.y1 - c.a2 * s.y2) * c.inverseA0;
    s.x2 = s.x1;
    s.x1 = x;
    s.y2 = s.y1;
    s.y1 = y;
    return y;
}

// The same section as the low shelf, with highG. With highGainLess1 at 0 it returns x unchanged,
// although its memories still update.
inline double highShelf(ChannelState::HighShelf& s, double x, const Coefficients& c) {
    const double hp = x - s.lp - s.bp;
    s.bp += c.highG * hp;
    s.lp = limitOrLow(s.lp + c.highG * s.bp, -1.0, 1.0);
    return x + c.highGainLess1 * hp;
}

// if constexpr removes the inactive stages; the stage order is always low shelf, band 1, band 2,
// high shelf.
template <int Mode, bool Stores>
void modeKernel(const float* in, float* out, int frames, ChannelState& state,
                const Coefficients& c) {
    double dither = -kDither;
    for (int i = 0; i < frames; ++i) {
        double y = static_cast<float>(in[i] + dither);
        dither = -dither;
        if constexpr ((Mode & kLowShelf) != 0) y = single(lowShelf(state.low, y, c));
        if constexpr ((Mode & kBand1) != 0) y = single(peak(state.band1, y, c.band1));
        if constexpr ((Mode & kBand2) != 0) y = single(peak(state.band2, y, c.band2));
        if constexpr ((Mode & kHighShelf) != 0) y = single(highShelf(state.high, y, c));
        if constexpr (Stores) {
            out[i] = static_cast<float>(y);
        } else {
            out[i] += static_cast<float>(y);
        }
    }
}

template <bool Stores, int... Modes>
constexpr std::array<Kernel, kModes> kernelTable(std::integer_sequence<int, Modes...>) {
    // The pack expansion fills index k with the kernel of mode k; index 0 stays null.
    return {(Modes == 0 ? nullptr : modeKernel<Modes, Stores>)...};
}

constexpr auto kAdding = kernelTable<false>(std::make_integer_sequence<int, kModes>{});
constexpr auto kStoring = kernelTable<true>(std::make_integer_sequence<int, kModes>{});

}  // namespace

// a = 10^(gainDb / 40); for example, +6 dB gives about 1.413. The ratio frequency / rate is capped
// at 1, so w stays at most 2 pi; for 440 Hz at 44100 Hz, w is about 0.0627. The entry -2cos(w)
// serves as both b1 and a1.
PeakCoefficients peakOf(float frequency, float gainDb, float q, double inverseRate) {
    const double a = std::pow(10.0, gainDb * 0.025);
    const double w = 2.0 * std::numbers::pi * std::min(frequency * inverseRate, 1.0);
    const double alpha = std::sin(w) * (1.0f / (2.0f * q));
    const double cosine = -2.0 * std::cos(w);
    return {1.0 + alpha * a, cosine,          1.0 - alpha * a,
            cosine,          1.0 - alpha / a, 1.0 / (1.0 + alpha / a)};
}

// For example, 20000 Hz gives sin(pi / 2) = 1, and 10000 Hz gives about 0.707; the sample rate
// does not enter.
double shelfCoefficientOf(float frequency) {
    const float position = frequency * 0.00005f;
    return std::sin(position * (std::numbers::pi / 2.0));
}

Kernel kernel(int mode, bool stores) {
    // Checks the range before indexing, so negative modes and modes of 16 or more give null.
    if (mode < 1 || mode >= kModes) return nullptr;
    return stores ? kStoring[mode] : kAdding[mode];
}

}  // namespace eq3
