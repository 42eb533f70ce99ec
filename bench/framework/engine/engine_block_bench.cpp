// Costs of the engine's block: an idle engine of the instrument's size (435
// parts, 21 sends, 64 voices, nothing playing) rendering host blocks of 32,
// 64, 256 and 1024 frames through processReplacing, reported as time per
// block and as the share of the block's real time at 44.1 kHz; and the
// routing of host MIDI when every part listens on every channel (channel
// 16), as time per message.
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "tests/framework/engine/instruments/small_engine.h"

namespace {

using engine_test::EngineSizes;
using engine_test::SmallEngine;

constexpr EngineSizes kInstrumentSize{435, 64, 21};
constexpr double kRate = 44100.0;
// Messages routed between two blocks: each part's queue holds 384.
constexpr int kMessagesPerBlock = 256;

void BM_IdleEngineBlock(benchmark::State& state) {
    const int frames = static_cast<int>(state.range(0));
    SmallEngine engine(kInstrumentSize);
    engine.open();
    engine.setBlockSize(frames);
    engine.resume();
    std::vector<float> left(static_cast<size_t>(frames));
    std::vector<float> right(static_cast<size_t>(frames));
    float* outputs[2] = {left.data(), right.data()};
    AudioThreadScope audioThread;
    for (auto _ : state) {
        engine.processReplacing(nullptr, outputs, frames);
        benchmark::ClobberMemory();
    }
    // Seconds of audio per second of rendering, inverted: the block's share.
    state.counters["realtime_share"] = benchmark::Counter(
        static_cast<double>(frames) / kRate,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_IdleEngineBlock)->Arg(32)->Arg(64)->Arg(256)->Arg(1024)->Unit(benchmark::kMicrosecond);

void BM_RouteToEveryPartOnChannel16(benchmark::State& state) {
    SmallEngine engine(kInstrumentSize);
    engine.open();
    engine.resume();
    for (int p = 0; p < kInstrumentSize.parts; ++p)
        engine.setPartSetting(p, SynGloIns_c::kChannel, 16);
    std::vector<float> left(64);
    std::vector<float> right(64);
    float* outputs[2] = {left.data(), right.data()};
    AudioThreadScope audioThread;
    int routed = 0;
    for (auto _ : state) {
        const uint8_t message[3] = {0xB0, 1, static_cast<uint8_t>(routed & 0x7F)};
        engine.routeMidiMessage(routed % 64, message);
        if (++routed == kMessagesPerBlock) {
            state.PauseTiming();
            engine.processReplacing(nullptr, outputs, 64);
            routed = 0;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RouteToEveryPartOnChannel16)->Unit(benchmark::kNanosecond);

}  // namespace
