// The instrument's parameter reactions under controller assignments: 512
// control changes on the audio thread against 128 assignments that write the
// kit and loop tunings, a sound's voices, its voice filter type, its
// free-running LFO switches and a loop's MIDI channel (the last posted to the
// idle path), as bank_bench measures the engine's own controller path.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "framework/base/threads/audio_thread.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace {

// The instrument's controller clock: the time of the message in hand.
uint32_t benchClockMs = 0;
uint32_t benchClock() {
    return benchClockMs;
}

const bench::PrivateSettings kSettings("vintrel-reactions-bench");

// The table ids of the parameters the assignments write.
std::vector<int> reactingIds(Vintrel_c& v) {
    std::vector<int> ids;
    const std::vector<EPAS_c>& table = v.parameterTable();
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const EPAS_c& e = table[i];
        const bool tuning = e.owner == &v.instrumentSettings() &&
                            e.parameterId >= VintrelGlo_c::kKitTuning &&
                            e.parameterId <= VintrelGlo_c::kLoopTuning + 5;
        const bool channel =
            e.owner == &v.instrumentSettings() && e.parameterId == VintrelGlo_c::kMidiChannelLoop;
        const int p = e.parameterId;
        const bool sound = e.owner == &v.soundSettings() &&
                           (p == VintrelGloIns_c::kVoices || p == VintrelGloIns_c::kFilterType ||
                            (p >= 73 && p <= 75));
        if (tuning || channel || sound) ids.push_back(i);
    }
    return ids;
}

void BM_ControllersAgainstReactingAssignments(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> v = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    v->open();
    v->setControllerClock(&benchClock);
    const std::vector<int> ids = reactingIds(*v);
    if (ids.empty()) {
        state.SkipWithError("no reacting parameter in the table");
        return;
    }
    for (int i = 0; i < ECS2_c::kEntries; ++i) {
        ControllerAssignment a;
        a.key = i;
        a.parameterId = ids[static_cast<size_t>(i) % ids.size()];
        a.part = i % 48;
        a.mode = ControllerAssignment::kNormal;
        v->controllerAssignments().setAssignment(i, a);
    }
    uint32_t now = 1000;
    for (auto _ : state) {
        {
            AudioThreadScope audioThread;
            for (int m = 0; m < 512; ++m) {
                const uint8_t bytes[3] = {0xB0, static_cast<uint8_t>((m * 37) & 0x7F),
                                          static_cast<uint8_t>((m * 37) & 0x7F)};
                benchClockMs = now;
                v->handleControllerMessage(bytes);
                now += 1;
            }
        }
        // What the audio thread posted runs where the host's idle calls run it.
        state.PauseTiming();
        v->idleTick();
        state.ResumeTiming();
    }
    state.counters["assigned_ids"] = static_cast<double>(ids.size());
    state.SetItemsProcessed(state.iterations() * 512);
}

}  // namespace

BENCHMARK(BM_ControllersAgainstReactingAssignments)->Unit(benchmark::kMicrosecond);
