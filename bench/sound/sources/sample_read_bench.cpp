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

void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i));
}

// No writer makes 16-bit files, so the bench writes its own.
std::string writeWav16() {
    const std::string path = benchPath("bench_read_16.wav");
    std::string file = "RIFF";
    putLittle(file, 36 + kFrames * 4, 4);
    file += "WAVEfmt ";
    for (const auto& [value, bytes] : {std::pair{16u, 4},
                                       {1u, 2},
                                       {2u, 2},
                                       {uint32_t(kRate), 4},
                                       {uint32_t(kRate) * 4, 4},
                                       {4u, 2},
                                       {16u, 2}}) {
        putLittle(file, value, bytes);
    }
    file += "data";
    putLittle(file, kFrames * 4, 4);
    for (int i = 0; i < kFrames; ++i) {
        putLittle(file, static_cast<uint32_t>(static_cast<int>(signal().left[i] * 32767)), 2);
        putLittle(file, static_cast<uint32_t>(static_cast<int>(signal().right[i] * 32767)), 2);
    }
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
