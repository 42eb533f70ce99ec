// Reading a sample into a zone: a 60-second stereo file at 44,100 Hz as 16-bit
// and 24-bit WAV and as D4T, from a file the system has cached. Reported as
// time per frame (time_per_frame) and frames per second; the read includes
// opening the file, allocating the zeroed channels and decoding.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os/temp_folder.h"
#include "sound/sources/samples/sample_writers.h"
#include "sound/sources/samples/wave_sample.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 60 * kRate;

struct Signal {
    std::vector<float> left, right;
    Signal() : left(kFrames), right(kFrames) {
        for (int i = 0; i < kFrames; ++i) {
            left[i] = 0.7f * std::sin(i * 0.0627f);
            right[i] = 0.7f * std::sin(i * 0.0311f);
        }
    }
    SampleDataView view() const { return {left.data(), right.data(), kFrames, 2, kRate}; }
};

const Signal& signal() {
    static const Signal s;
    return s;
}

std::string benchPath(const char* name) {
    return vintrel::os::privateTempFolder() + "/" + name;
}

// No writer makes 16-bit files, so the bench builds its own.
std::string writeWav16() {
    const std::string path = benchPath("bench_read_16.wav");
    std::vector<int16_t> samples;
    samples.reserve(2 * static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        samples.push_back(static_cast<int16_t>(signal().left[i] * 32767));
        samples.push_back(static_cast<int16_t>(signal().right[i] * 32767));
    }
    const std::string file = sample_fixtures::wavOf(samples, 2, kRate);
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) return {};
    std::fwrite(file.data(), 1, file.size(), out);
    std::fclose(out);
    return path;
}

std::string writeWith(int (*writer)(const char*, const SampleDataView&), const char* name) {
    const std::string path = benchPath(name);
    return writer(path.c_str(), signal().view()) == kFrames ? path : std::string();
}

void readSample(benchmark::State& state, const std::string& path) {
    if (path.empty()) {
        state.SkipWithError("could not write the file");
        return;
    }
    WaveSample_c zone;
    for (auto _ : state) {
        if (!zone.loadSampleFile(path.c_str())) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(zone.getLeft());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    // Seconds per frame, shown with an SI prefix ("2.5n" is 2.5 ns).
    state.counters["time_per_frame"] = benchmark::Counter(
        kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void readWav16(benchmark::State& state) {
    static const std::string path = writeWav16();
    readSample(state, path);
}
BENCHMARK(readWav16)->Unit(benchmark::kMillisecond);

void readWav24(benchmark::State& state) {
    static const std::string path = writeWith(writeWav24, "bench_read_24.wav");
    readSample(state, path);
}
BENCHMARK(readWav24)->Unit(benchmark::kMillisecond);

void readD4T(benchmark::State& state) {
    static const std::string path = writeWith(writeD4T, "bench_read.d4t");
    readSample(state, path);
}
BENCHMARK(readD4T)->Unit(benchmark::kMillisecond);

}  // namespace
