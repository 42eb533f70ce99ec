// Automatic slicing of a loop: the onset detector's pass and the classifier's
// passes over a 60-second stereo loop at 44.1 kHz (a hit every quarter note at
// 120 BPM, kicks and snares alternating, a hi-hat on every eighth), in ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "sound/sources/samples/wave_sample.h"
#include "sound/sources/slicing/auto_slice.h"
#include "sound/sources/slicing/onset_detector.h"

namespace {

// One sample rate serves both the hit envelopes and the loop length, so 60 seconds is 2,646,000
// frames.
constexpr int kRate = 44100;

// Mixes into out a burst of up to half a second starting at frame start. The burst is a sine at
// frequency, or noise when noisy, under an exponential decay. It is added rather than written, so
// overlapping hits sum.
void addHit(std::vector<float>& out, int start, float frequency, float level, float decay,
            bool noisy) {
    // The noise seed comes from the start frame, so each hit's noise differs, yet every run and
    // iteration sees the same signal.
    uint32_t state = 777u + static_cast<uint32_t>(start);
    // A hit near the end of the buffer is cut off at out.size() rather than written past it.
    const int end = std::min(static_cast<int>(out.size()), start + kRate / 2);
    for (int i = start; i < end; ++i) {
        const float t = static_cast<float>(i - start) / kRate;
        float x = std::sin(2.0f * 3.14159265f * frequency * t);
        if (noisy) {
            state = state * 1664525u + 1013904223u;
            // The top 24 bits of state divided by 2^23 give 0 up to just under 2, so x lies in
            // [-1, 1).
            x = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        }
        // At t equal to decay, the hit has fallen to level/e. For the kick that is 0.8/e at 0.12
        // s.
        out[static_cast<size_t>(i)] += level * std::exp(-t / decay) * x;
    }
}

void fillLoop(WaveSample_c& zone, int seconds) {
    const int frames = seconds * kRate;
    std::vector<float> mono(static_cast<size_t>(frames), 0.0f);
    // 11,025 frames is a quarter second, which is an eighth note at 120 BPM.
    const int eighth = kRate / 4;
    for (int n = 0; n * eighth < frames; ++n) {
        const int at = n * eighth;
        // Even n falls on a quarter note. n = 0 and 4 give a 55 Hz kick, and n = 2 and 6 give a
        // 190 Hz snare, at 0, 0.5, 1 and 1.5 s.
        if (n % 2 == 0) addHit(mono, at, n % 4 == 0 ? 55.0f : 190.0f, 0.8f, 0.12f, false);
        // The hi-hat is noise, so its frequency of 0 is never used.
        addHit(mono, at, 0.0f, 0.2f, 0.02f, true);
    }
    float* left = nullptr;
    float* right = nullptr;
    zone.allocateData(frames, 2, &left, &right);
    // Both channels carry the same mono signal.
    for (int i = 0; i < frames; ++i) left[i] = right[i] = mono[static_cast<size_t>(i)];
    zone.setRenderedFormat(kRate, 16);
}

// The loop is built once, outside the timed loop. Each iteration gets a fresh detector, so no
// state carries over between passes.
void BM_AutoSliceSixtySecondStereoLoop(benchmark::State& state) {
    WaveSample_c zone;
    fillLoop(zone, 60);
    size_t slices = 0;
    for (auto _ : state) {
        OnsetDetector_c detector;
        const auto found = autoSlice(zone, detector);
        slices = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["slices"] = static_cast<double>(slices);
    // Sixty seconds of audio per iteration, divided by elapsed time, gives seconds of audio per
    // second. For example, 20 ms per pass reads 3000.
    state.counters["x realtime"] = benchmark::Counter(
        60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutoSliceSixtySecondStereoLoop)->Unit(benchmark::kMillisecond);

// Times the detector alone, so comparing it with the previous bench shows the classifier's share.
void BM_OnsetDetectionSixtySecondStereoLoop(benchmark::State& state) {
    WaveSample_c zone;
    fillLoop(zone, 60);
    for (auto _ : state) {
        OnsetDetector_c detector;
        benchmark::DoNotOptimize(detector.detectOnsets(zone).data());
    }
}
BENCHMARK(BM_OnsetDetectionSixtySecondStereoLoop)->Unit(benchmark::kMillisecond);

}  // namespace
