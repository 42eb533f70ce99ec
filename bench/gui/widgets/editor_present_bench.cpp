// The framework editor on an X display (DISPLAY, e.g. Xvfb): the whole
// 950 x 610 frame redrawn and shown, and one knob's change shown - as the
// idle finds and composes it, and its area's present alone. Skipped without
// a display.
#include <benchmark/benchmark.h>

#include "bench/gui/widgets/bench_editor.h"
#include "gui/skin/skin.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/gui/x11/x11_window.h"

namespace {

using namespace widgets_bench;

constexpr int32_t kWidth = 950;
constexpr int32_t kHeight = 610;
constexpr int32_t kKnobBinding = 77;
const CRect kKnobArea(400, 300, 440, 340);

void BM_EditorRedrawAndPresent(benchmark::State& state) {
    vintrel::skin::installSkin();
    auto host = X11HostWindow::open(kWidth, kHeight, "editor present bench");
    if (!host) {
        state.SkipWithError("no X display");
        return;
    }
    ConstantSynth synth;
    BenchEditor editor(&synth, host->parentHandle());
    X11Window* window = editor.window();
    if (!editor.opened() || !window) {
        state.SkipWithError("the editor did not open");
        return;
    }
    for (auto _ : state) {
        editor.getFrame()->redrawAll();
        window->present(editor.getFrame()->backBuffer(), CRect(0, 0, kWidth, kHeight));
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["shm"] = window->usesSharedMemory() ? 1 : 0;
}
BENCHMARK(BM_EditorRedrawAndPresent)->Unit(benchmark::kMicrosecond);

// Range 0: 0 the knob's change through the editor's idle (the dirty walk
// over every control, the knob's area composed and shown); 1 the present of
// its area alone.
void BM_KnobPresent(benchmark::State& state) {
    vintrel::skin::installSkin();
    auto host = X11HostWindow::open(kWidth, kHeight, "knob present bench");
    if (!host) {
        state.SkipWithError("no X display");
        return;
    }
    ConstantSynth synth;
    BenchEditor editor(&synth, host->parentHandle());
    X11Window* window = editor.window();
    if (!editor.opened() || !window) {
        state.SkipWithError("the editor did not open");
        return;
    }
    auto* knob = new CKnobVx(kKnobArea, &editor, kKnobBinding, nullptr, nullptr, 300, 0);
    editor.attachKnob(knob, kKnobBinding, editor.frontFrame());
    editor.idle();
    const bool throughIdle = state.range(0) == 0;
    float value = 0;
    for (auto _ : state) {
        if (throughIdle) {
            value = value > 0.5f ? 0.1f : 0.9f;
            knob->setValue(value);
            knob->setDirty();
            editor.idle();
        } else {
            window->present(editor.getFrame()->backBuffer(), kKnobArea);
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KnobPresent)->ArgName("area_only")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
