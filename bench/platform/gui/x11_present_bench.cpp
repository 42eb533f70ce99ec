// The editor window on an X server (DISPLAY): showing a whole 950 x 610 frame
// and one knob's area, with and without MIT-SHM; the CPU an open, idle
// editor takes at 50 idle calls a second; and the CPU of a press loop that
// does not sleep, paced only by the idle work. Skipped without a display.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/gui/x11/x11_window.h"
#include "platform/os/clock.h"

namespace {

using namespace vintrel::gui;

constexpr int32_t kWidth = 950;
constexpr int32_t kHeight = 610;

class PanelEditor : public AEffGUIEditor {
public:
    PanelEditor() : AEffGUIEditor(nullptr) {
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    ~PanelEditor() override { close(); }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        build();
        return true;
    }
    void close() override {
        AEffGUIEditor::close();
        if (frame_) frame_->forget();
        frame_ = nullptr;
    }
    void build() {
        if (frame_) return;
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        frame_->setBackgroundColor(CColor{40, 44, 50, 255});
        frame_->redrawAll();
    }
};

double processCpuSeconds() {
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// Range 0: shared memory wanted; range 1: the area (0 whole frame, 1 a knob).
void BM_PresentFrame(benchmark::State& state) {
    auto host = X11HostWindow::open(kWidth, kHeight, "present bench");
    if (!host) {
        state.SkipWithError("no X display");
        return;
    }
    PanelEditor editor;
    editor.build();
    auto window =
        X11Window::open(editor, host->parentHandle(), kWidth, kHeight, state.range(0) != 0);
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    const CRect area =
        state.range(1) == 0 ? CRect(0, 0, kWidth, kHeight) : CRect(100, 100, 140, 140);
    for (auto _ : state) window->present(editor.getFrame()->backBuffer(), area);
    state.SetItemsProcessed(state.iterations());
    state.counters["shm"] = window->usesSharedMemory() ? 1 : 0;
    editor.getFrame()->setInputSource(nullptr);
}
BENCHMARK(BM_PresentFrame)->ArgsProduct({{1, 0}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The share of one core an open editor takes over 10 s of idle calls every 20 ms.
void BM_IdleEditorCpu(benchmark::State& state) {
    auto host = X11HostWindow::open(kWidth, kHeight, "idle bench");
    PanelEditor editor;
    if (!host || !editor.open(host->parentHandle())) {
        state.SkipWithError("no X display");
        return;
    }
    double share = 0.0;
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        const uint32_t start = vintrel::os::clockMs();
        while (vintrel::os::clockMs() - start < 10000) {
            editor.idle();
            vintrel::os::sleepMs(20);
        }
        share = (processCpuSeconds() - cpu) / 10.0;
    }
    state.counters["core_percent"] = share * 100.0;
}
BENCHMARK(BM_IdleEditorCpu)->Iterations(1)->Unit(benchmark::kSecond);

// A press loop that calls only the idle work for 2 s: its share of a core.
void BM_PressLoopCpu(benchmark::State& state) {
    auto host = X11HostWindow::open(kWidth, kHeight, "press loop bench");
    PanelEditor editor;
    if (!host || !editor.open(host->parentHandle())) {
        state.SkipWithError("no X display");
        return;
    }
    editor.idle();
    double share = 0.0;
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        const uint32_t start = vintrel::os::clockMs();
        while (vintrel::os::clockMs() - start < 2000) {
            (void)editor.input().buttons();
            editor.doIdleStuff();
        }
        share = (processCpuSeconds() - cpu) / 2.0;
    }
    state.counters["core_percent"] = share * 100.0;
}
BENCHMARK(BM_PressLoopCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
