// The framework editor's idle with 0, 1 and 64 bindings queued, the full
// refresh of the instrument's 5576 bindings, each bound to a control, the
// control colour applied to all of them and a redraw of the whole 950 x 610
// frame, on a headless window over a constant instrument.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gui/skin/skin.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/editor/synth_editor.h"
#include "platform/gui/c_frame.h"

using namespace vintrel::gui;

namespace {

constexpr int32_t kBindings = 5576;

class ConstantSynth final : public EditorSynth_i {
public:
    int getParameterMin(int) const override { return 0; }
    int getParameterMax(int) const override { return 127; }
    int getParameterDecimals(int) const override { return 0; }
    const char* getParameterItemText(int) const override { return nullptr; }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int) const override { return 64; }
    void getParameterDisplayText(int, char* out, int length) override {
        std::strncpy(out, "64", size_t(length));
    }
    bool handleOpcode(int, int, int, void*) override { return false; }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }
    float getNormalizedParameter(int id) const override { return float(id % 128) / 127; }
    float getNormalizedParameterDefault(int) const override { return 0.5f; }
    int getParameterDefault(int) const override { return 64; }
    float getParameterCurve(int) const override { return 0; }
    void setParameterAutomated(int, float) override {}
    void setIntParameter(int, int) override {}
    void stepParameter(int, bool) override {}
    void setStringParameter(int, const char*) override {}
    void handleEditorData(int, PSUData_i*) override {}
    void learnParameter(int, bool) override {}
    void beginEdit(int) override {}
    void endEdit(int) override {}
    void idleTick() override {}
    void updateNameGroupsForParameter(int) override {}
    bool isAllocated() const override { return true; }
    int getHostKind() const override { return 0; }
    void enterCall() override {}
    void leaveCall() override {}
};

class BenchEditor final : public SynthEditor_c {
public:
    explicit BenchEditor(EditorSynth_i* synth) : SynthEditor_c(nullptr, synth, kBindings, 1, -1) {
        open(nullptr);
        markOpen();
        for (int32_t b = 0; b < kBindings; ++b) {
            const int32_t x = (b % 94) * 10, y = (b / 94) * 10;
            attachControl(new CControlVx(CRect(x, y, x + 8, y + 8), this, b), b, frontFrame());
        }
        idle();
    }
};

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
