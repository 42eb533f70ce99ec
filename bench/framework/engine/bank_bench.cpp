// Costs of banks and controllers: the host's whole-bank getChunk and setChunk
// of an opened instrument with all 435 part programs stored (ms per call;
// "render_stop_ms" is the longest time rendering stayed stopped during one
// setChunk, watched from another thread), and 512 control changes of one
// block through the engine's controller path against 128 assignments (µs per
// block). Settings live in a private temporary folder.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/private_settings.h"
#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"
#include "tests/framework/engine/instruments/small_engine.h"

namespace {

using Clock = std::chrono::steady_clock;

const bench::PrivateSettings kSettings("vintrel-bank-bench");

vst2::OwnedEffect<Vintrel_c> openedInstrument() {
    vst2::OwnedEffect<Vintrel_c> instrument = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    instrument->open();
    instrument->setSampleRate(44100.0f);
    return instrument;
}

void BM_GetWholeBank(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instrument = openedInstrument();
    int32_t bytes = 0;
    for (auto _ : state) {
        void* data = nullptr;
        bytes = instrument->getChunk(&data, false);
        benchmark::DoNotOptimize(data);
    }
    state.counters["bytes"] = bytes;
}

// Watches the loading flag: the longest stretch it stayed raised.
class RenderStopWatch {
public:
    explicit RenderStopWatch(const Synth& synth) : synth_(synth), thread_([this] { run(); }) {}
    ~RenderStopWatch() {
        done_.store(true);
        thread_.join();
    }
    double longestMs() const { return longest_.load(); }

private:
    void run() {
        Clock::time_point start;
        bool stopped = false;
        while (!done_.load()) {
            const bool loading = synth_.loading();
            if (loading && !stopped) start = Clock::now();
            if (!loading && stopped) {
                const double ms =
                    std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                if (ms > longest_.load()) longest_.store(ms);
            }
            stopped = loading;
        }
    }
    const Synth& synth_;
    std::atomic<bool> done_{false};
    std::atomic<double> longest_{0.0};
    std::thread thread_;
};

void BM_SetWholeBank(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instrument = openedInstrument();
    void* data = nullptr;
    const int32_t bytes = instrument->getChunk(&data, false);
    std::vector<uint8_t> bank(static_cast<const uint8_t*>(data),
                              static_cast<const uint8_t*>(data) + bytes);
    double renderStop = 0.0;
    for (auto _ : state) {
        RenderStopWatch watch(*instrument);
        benchmark::DoNotOptimize(instrument->setChunk(bank.data(), bytes, false));
        state.PauseTiming();
        renderStop = std::max(renderStop, watch.longestMs());
        state.ResumeTiming();
    }
    state.counters["bytes"] = bytes;
    state.counters["render_stop_ms"] = renderStop;
}

// 64 table entries name four per-part settings of the current part; 128
// assignments on controllers 0..127 of channel 0 write them on 32 parts.
// The engine's controller clock: the time of the message in hand.
uint32_t benchClockMs = 0;
uint32_t benchClock() {
    return benchClockMs;
}

class AssignedEngine : public engine_test::SmallEngine {
public:
    AssignedEngine() : SmallEngine({32, 8, 1}) {}
    void open() override {
        if (allocated()) return;
        SmallEngine::open();
        const int ids[4] = {SynGloIns_c::kLowestVelocity, SynGloIns_c::kHighestVelocity,
                            SynGloIns_c::kLowestKey, SynGloIns_c::kHighestKey};
        const int entries = counts().parameterTableSize;
        for (int i = 0; i < entries; ++i) {
            parameterTable()[i].define(i, "Entry", 0, EPAS_c::kCurrentPart, 0, &partSettings(),
                                       ids[i % 4], 0, 0);
        }
        for (int i = 0; i < ECS2_c::kEntries; ++i) {
            ControllerAssignment a;
            a.key = i;
            a.parameterId = i % entries;
            a.part = i / 4;
            a.mode = ControllerAssignment::kNormal;
            controllerAssignments().setAssignment(i, a);
        }
    }
};

// 512 control changes: absolute controllers over all 128 keys, and data
// increments whose value names a key.
void BM_ControllersAgainstAssignments(benchmark::State& state) {
    AssignedEngine engine;
    engine.open();
    engine.setControllerClock(&benchClock);
    AudioThreadScope audioThread;
    const bool relative = state.range(0) != 0;
    uint32_t now = 1000;
    for (auto _ : state) {
        for (int m = 0; m < 512; ++m) {
            const uint8_t bytes[3] = {0xB0, static_cast<uint8_t>(relative ? 96 : (m * 37) & 0x7F),
                                      static_cast<uint8_t>((m * 37) & 0x7F)};
            benchClockMs = now;
            engine.handleControllerMessage(bytes);
            now += 1;
        }
    }
    state.SetItemsProcessed(state.iterations() * 512);
}

BENCHMARK(BM_GetWholeBank)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SetWholeBank)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ControllersAgainstAssignments)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
