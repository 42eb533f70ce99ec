// Audio bus costs per frame: mixing one bus into another (mono spread to
// stereo, stereo to stereo, each with and without a control-rate gain array)
// and the block-start clear from the fill block. The "per_frame" counter is the
// time per frame (shown with an SI prefix: 0.5n = 0.5 ns).
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/engine/buses/bus_kernels.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/buses/near_silence.h"

namespace {

constexpr int kMaxFrames = 1024;

const float* fill() {
    return NearSilenceBlock::shared().data();
}

std::vector<float> gainArray() {
    return std::vector<float>(kMaxFrames / bus_kernels::kControlStep + 1, 0.5f);
}

void reportPerFrame(benchmark::State& state, int frames) {
    state.SetItemsProcessed(state.iterations() * frames);
    state.counters["per_frame"] = benchmark::Counter(
        static_cast<double>(frames),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A source bus holding a block of the given channel count.
void prepareSource(InBuffer2_c& source, int channels, int frames) {
    source.setup("Source", kMaxFrames, channels, fill(), false, false);
    source.startBlock(frames);
    const std::vector<float> signal(static_cast<size_t>(frames), 0.25f);
    if (channels == 1) {
        source.writeMono(signal.data(), frames);
    } else {
        source.writeStereo(signal.data(), signal.data(), frames);
    }
}

void mixIntoStereo(benchmark::State& state, int sourceChannels, bool withGain) {
    const int frames = static_cast<int>(state.range(0));
    InBuffer2_c source, dest;
    prepareSource(source, sourceChannels, frames);
    dest.setup("Dest", kMaxFrames, 2, fill(), false, false);
    dest.startBlock(frames);
    const std::vector<float> gain = gainArray();
    const float* gains = withGain ? gain.data() : nullptr;
    for (auto _ : state) {
        dest.mixFrom(&source, frames, true, gains);
        benchmark::DoNotOptimize(dest.getChannel(1)[frames - 1]);
    }
    reportPerFrame(state, frames);
}

void BM_MixMonoToStereo(benchmark::State& state) {
    mixIntoStereo(state, 1, false);
}
void BM_MixMonoToStereoGain(benchmark::State& state) {
    mixIntoStereo(state, 1, true);
}
void BM_MixStereoToStereo(benchmark::State& state) {
    mixIntoStereo(state, 2, false);
}
void BM_MixStereoToStereoGain(benchmark::State& state) {
    mixIntoStereo(state, 2, true);
}

// A mono source merged through the centre buffer of a bus that already holds stereo.
void BM_MixMonoIntoStereoContent(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    InBuffer2_c source, dest;
    prepareSource(source, 1, frames);
    dest.setup("Dest", kMaxFrames, 2, fill(), false, false);
    dest.startBlock(frames);
    const std::vector<float> signal(static_cast<size_t>(frames), 0.25f);
    dest.writeStereo(signal.data(), signal.data(), frames);
    for (auto _ : state) {
        dest.mixFrom(&source, frames, false, nullptr);
        benchmark::DoNotOptimize(dest.getChannel(1)[frames - 1]);
    }
    reportPerFrame(state, frames);
}

// Block start of a bus whose last block wrote the given channel count.
void clearBus(benchmark::State& state, int channels) {
    const int frames = static_cast<int>(state.range(0));
    InBuffer2_c bus;
    bus.setup("Bus", kMaxFrames, channels, fill(), false, false);
    float* left = nullptr;
    float* right = nullptr;
    for (auto _ : state) {
        bus.startBlock(frames);
        if (channels == 1) {
            bus.getMonoWritePointer(&left, false, frames);
            bus.mixCentreIn();
        } else {
            bus.getStereoWritePointers(&left, &right, frames);
            bus.mixCentresIn();
        }
        benchmark::DoNotOptimize(left);
    }
    reportPerFrame(state, frames);
}

void BM_ClearMono(benchmark::State& state) {
    clearBus(state, 1);
}
void BM_ClearStereo(benchmark::State& state) {
    clearBus(state, 2);
}

// The clear kernel alone, one channel.
void BM_FillFromBlock(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    std::vector<float> out(static_cast<size_t>(frames));
    for (auto _ : state) {
        bus_kernels::fillFromBlock(out.data(), frames, fill(), kSilenceBlockFrames);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    reportPerFrame(state, frames);
}

}  // namespace

BENCHMARK(BM_MixMonoToStereo)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_MixMonoToStereoGain)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_MixStereoToStereo)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_MixStereoToStereoGain)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_MixMonoIntoStereoContent)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_ClearMono)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_ClearStereo)->Arg(64)->Arg(256)->Arg(1024);
BENCHMARK(BM_FillFromBlock)->Arg(64)->Arg(256)->Arg(1024);
