// CmdBuffer_c costs: a push from the audio thread into its wait-free lane, and
// the same push while another thread holds the queue (what a note command costs the
// audio thread when the editor is pushing at that moment), beside a push from
// another thread through the queue's mutex. Each timed push is followed, out of
// the timing, by the pop that makes room for the next.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/cmd_buffer.h"

namespace {

// A record that owns nothing, as note commands are.
CmdRecord plainRecord() {
    CmdRecord r;
    r.code = 'R';
    r.first = 60;
    return r;
}

// Pushes in batches of `state.range(0)` records, then empties the queue untimed.
void audioLanePush(benchmark::State& state) {
    CmdBuffer_c queue(CmdBuffer_c::kEngineCapacity);
    const CmdRecord record = plainRecord();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        {
            AudioThreadScope audioThread;
            for (int i = 0; i < batch; ++i) {
                benchmark::DoNotOptimize(queue.pushFromAudioThread(&record, CmdBuffer_c::kAppend));
            }
        }
        state.PauseTiming();
        CmdRecord out;
        while (queue.pop(&out)) {
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(audioLanePush)->Arg(64)->Arg(256)->Arg(512);

void lockedPush(benchmark::State& state) {
    CmdBuffer_c queue(CmdBuffer_c::kEngineCapacity);
    const CmdRecord record = plainRecord();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            benchmark::DoNotOptimize(queue.push(&record, CmdBuffer_c::kAppend));
        }
        state.PauseTiming();
        CmdRecord out;
        while (queue.pop(&out)) {
        }
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(lockedPush)->Arg(64)->Arg(256)->Arg(512);

// The audio thread's push while another thread keeps taking the queue's mutex
// (it empties the queue again and again, settling the lane each time). The
// pushes come faster than one thread can take records, so part of them find the
// lane full and are refused: "refused" is their share. Either way the push
// never waits for the other thread.
void audioLanePushWhileQueueBusy(benchmark::State& state) {
    CmdBuffer_c queue(CmdBuffer_c::kEngineCapacity);
    const CmdRecord record = plainRecord();
    std::atomic<bool> stop{false};
    std::thread other([&] {
        CmdRecord out;
        while (!stop.load(std::memory_order_relaxed)) {
            while (queue.pop(&out)) {
            }
        }
    });
    AudioThreadScope audioThread;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.pushFromAudioThread(&record, CmdBuffer_c::kAppend));
    }
    stop = true;
    other.join();
    state.SetItemsProcessed(state.iterations());
    state.counters["refused"] = static_cast<double>(queue.refusedFromAudioThread()) /
                                static_cast<double>(state.iterations());
}
BENCHMARK(audioLanePushWhileQueueBusy);

}  // namespace
