// The framework editor's idle with 0, 1 and 64 bindings queued, the full
// refresh of the instrument's 5576 bindings, each bound to a control, the
// control colour applied to all of them and a redraw of the whole 950 x 610
// frame, on a headless window over a constant instrument.
#include <benchmark/benchmark.h>

#include "bench/gui/widgets/bench_editor.h"
#include "gui/skin/skin.h"
#include "platform/gui/c_frame.h"

using namespace vintrel::gui;
using namespace widgets_bench;

namespace {

void BM_IdleQueued(benchmark::State& state) {
    vintrel::skin::installSkin();
    ConstantSynth synth;
    BenchEditor editor(&synth);
    const int32_t queued = int32_t(state.range(0));
    for (auto _ : state) {
        for (int32_t b = 0; b < queued; ++b) editor.parameterChanged(b * 80, false);
        editor.idle();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IdleQueued)->Arg(0)->Arg(1)->Arg(64);

void BM_RefreshAll(benchmark::State& state) {
    vintrel::skin::installSkin();
    ConstantSynth synth;
    BenchEditor editor(&synth);
    for (auto _ : state) editor.refreshAll();
    state.SetItemsProcessed(state.iterations() * kBindings);
}
BENCHMARK(BM_RefreshAll);

void BM_SetControlColor(benchmark::State& state) {
    vintrel::skin::installSkin();
    ConstantSynth synth;
    BenchEditor editor(&synth);
    int32_t red = 0;
    for (auto _ : state) editor.setControlColor(++red & 0xff, 200, 100, 255);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetControlColor);

void BM_FullRedraw(benchmark::State& state) {
    vintrel::skin::installSkin();
    ConstantSynth synth;
    BenchEditor editor(&synth);
    for (auto _ : state) editor.getFrame()->redrawAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullRedraw);

}  // namespace
