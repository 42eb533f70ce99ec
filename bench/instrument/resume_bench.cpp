// The first 256-frame block an opened 8 + 8 instrument renders after the
// host resumes it, timed alone (µs): once for a fresh instance, whose first
// block also meets the host's outputs, and once after a suspend and resume
// of an instance that has played before. Work that open or resume could do
// shows here as a first block dearer than the steady one beside it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kRate = 44100.0f;
constexpr int kFrames = 256;
constexpr int kStereo = 8;
constexpr int kMono = 8;

const bench::PrivateSettings kSettings("vintrel-resume-bench");

intptr_t quietHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

// The host's output channels, all connected.
struct Outputs {
    Outputs() : channels(2 * kStereo + kMono, std::vector<float>(kFrames)) {
        for (auto& c : channels) pointers.push_back(c.data());
    }
    std::vector<std::vector<float>> channels;
    std::vector<float*> pointers;
};

vst2::OwnedEffect<Vintrel_c> openedInstance() {
    vst2::OwnedEffect<Vintrel_c> instance =
        vst2::ownEffect(createVintrel(&quietHost, kStereo, kMono));
    instance->open();
    instance->setSampleRate(kRate);
    instance->setBlockSize(kFrames);
    return instance;
}

double blockSeconds(Vintrel_c& instance, Outputs& outputs) {
    const auto start = Clock::now();
    instance.processReplacing(nullptr, outputs.pointers.data(), kFrames);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_FirstBlockOfFreshInstance(benchmark::State& state) {
    Outputs outputs;
    for (auto _ : state) {
        vst2::OwnedEffect<Vintrel_c> instance = openedInstance();
        instance->resume();
        state.SetIterationTime(blockSeconds(*instance, outputs));
    }
}

void BM_FirstBlockAfterResume(benchmark::State& state) {
    Outputs outputs;
    vst2::OwnedEffect<Vintrel_c> instance = openedInstance();
    instance->resume();
    for (int warm = 0; warm < 16; ++warm) blockSeconds(*instance, outputs);
    for (auto _ : state) {
        instance->suspend();
        instance->resume();
        state.SetIterationTime(blockSeconds(*instance, outputs));
    }
}

void BM_SteadyBlock(benchmark::State& state) {
    Outputs outputs;
    vst2::OwnedEffect<Vintrel_c> instance = openedInstance();
    instance->resume();
    for (int warm = 0; warm < 16; ++warm) blockSeconds(*instance, outputs);
    for (auto _ : state) state.SetIterationTime(blockSeconds(*instance, outputs));
}

BENCHMARK(BM_FirstBlockOfFreshInstance)
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstBlockAfterResume)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyBlock)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
