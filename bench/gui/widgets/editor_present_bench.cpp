// The framework editor on an X display (DISPLAY, e.g. Xvfb): the whole
// 950 x 610 frame redrawn and shown, and one knob's change shown - as the
// idle finds and composes it, and its area's present alone. Skipped without
// a display.
#include <benchmark/benchmark.h>

#include <memory>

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

// The framework editor opened in a host window on the display; `window` is
// null, and the state marked skipped, where there is no display or the
// editor did not open.
struct EditorOnDisplay {
    EditorOnDisplay(benchmark::State& state, const char* title)
        : host(X11HostWindow::open(kWidth, kHeight, title)) {
        if (!host) {
            state.SkipWithError("no X display");
            return;
        }
        editor = std::make_unique<BenchEditor>(&synth, host->parentHandle());
        window = editor->window();
        if (!editor->opened() || !window) {
            window = nullptr;
            state.SkipWithError("the editor did not open");
        }
    }
    std::unique_ptr<X11HostWindow> host;
    ConstantSynth synth;
    std::unique_ptr<BenchEditor> editor;
    X11Window* window = nullptr;
};

void BM_EditorRedrawAndPresent(benchmark::State& state) {
    vintrel::skin::installSkin();
    EditorOnDisplay shown(state, "editor present bench");
    if (!shown.window) return;
    BenchEditor& editor = *shown.editor;
    X11Window* window = shown.window;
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
    EditorOnDisplay shown(state, "knob present bench");
    if (!shown.window) return;
    BenchEditor& editor = *shown.editor;
    X11Window* window = shown.window;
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
