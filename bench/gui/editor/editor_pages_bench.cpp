// The drum machine editor's open window, headless, with every frame built:
// an "Edit Page" change to the end of the idle that shows it and redraws what
// it dirtied (aim: within one 25 ms idle tick), the full refresh of every
// binding, the whole 950 x 610 window redrawn, and one knob's change redrawn
// by the next idle.
#include <benchmark/benchmark.h>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/support/private_settings.h"
#include "gui/skin/skin.h"
#include "platform/gui/c_frame.h"

namespace {

using editor_bench::EditedInstrument;

const bench::PrivateSettings kSettings("vintrel-editor-pages-bench");

constexpr int kEditPage = 4497;
constexpr int kPageCount = 11;     // pages 0..10, the last the settings page
constexpr int kMainVolume = 4401;  // the main frame's large knob

class OpenEditor : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        vintrel::skin::installSkin();
        edited = new EditedInstrument;
        if (!edited->editor->open(nullptr)) state.SkipWithError("the editor did not open");
        edited->editor->idle();
    }
    void TearDown(benchmark::State&) override {
        delete edited;
        edited = nullptr;
    }
    EditedInstrument* edited = nullptr;
};

// Each iteration moves to the next page, so every page is shown in turn.
BENCHMARK_DEFINE_F(OpenEditor, PageSwitch)(benchmark::State& state) {
    int page = 0;
    for (auto _ : state) {
        page = (page + 1) % kPageCount;
        edited->change(kEditPage, page);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(OpenEditor, PageSwitch)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(OpenEditor, RefreshAll)(benchmark::State& state) {
    for (auto _ : state) edited->editor->refreshAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(OpenEditor, RefreshAll)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(OpenEditor, FullWindowRedraw)(benchmark::State& state) {
    for (auto _ : state) edited->editor->getFrame()->redrawAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(OpenEditor, FullWindowRedraw)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(OpenEditor, OneKnobRedraw)(benchmark::State& state) {
    edited->change(kMainVolume, 20);
    const int low = edited->editor->instrument()->getIntParameter(kMainVolume);
    edited->change(kMainVolume, 100);
    if (edited->editor->instrument()->getIntParameter(kMainVolume) == low)
        state.SkipWithError("the knob's value does not change");
    int value = 0;
    for (auto _ : state) {
        value = value == 20 ? 100 : 20;
        edited->change(kMainVolume, value);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(OpenEditor, OneKnobRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
