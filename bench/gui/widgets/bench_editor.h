// The framework editor as the editor benchmarks drive it: 5576 bindings, each
// bound to a plain 8 x 8 control in a grid over the 950 x 610 background,
// over an instrument whose values never change.
#pragma once

#include <cstring>

#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/editor/synth_editor.h"

namespace widgets_bench {

using namespace vintrel::gui;

// The grid puts 94 controls in each row, so 5576 bindings fill 59 whole rows and 30 slots of a
// 60th; the last row's top is 590, so every control stays inside the 610-pixel height.
constexpr int32_t kBindings = 5576;

// Every getter returns a fixed value and every setter does nothing, so an edit never changes what
// the editor reads back.
class ConstantSynth final : public EditorSynth_i {
public:
    int getParameterMin(int) const override { return 0; }
    int getParameterMax(int) const override { return 127; }
    int getParameterDecimals(int) const override { return 0; }
    const char* getParameterItemText(int) const override { return nullptr; }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int) const override { return 64; }
    // strncpy writes "64" and pads the rest of `out` with zero bytes up to `length`.
    void getParameterDisplayText(int, char* out, int length) override {
        std::strncpy(out, "64", size_t(length));
    }
    bool handleOpcode(int, int, int, void*) override { return false; }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }
    // The only value that varies with the id: id 200 gives 72 / 127, about 0.567.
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
    // Headless without a parent window; in a child of it otherwise.
    explicit BenchEditor(EditorSynth_i* synth, void* parentWindow = nullptr)
        : SynthEditor_c(nullptr, synth, kBindings, 1, -1) {
        // The result of open is kept for opened(), but construction goes on and attaches every
        // control whether or not it opened.
        opened_ = open(parentWindow);
        markOpen();
        for (int32_t b = 0; b < kBindings; ++b) {
            // Controls sit on a 10-pixel pitch with a 2-pixel gap; binding 100 lands at x = 6 * 10
            // = 60, y = 1 * 10 = 10.
            const int32_t x = (b % 94) * 10, y = (b / 94) * 10;
            // The control's tag and its binding index are both b, so binding b is always drawn by
            // the control at grid slot b.
            attachControl(new CControlVx(CRect(x, y, x + 8, y + 8), this, b), b, frontFrame());
        }
        // One idle after all controls are attached, so each benchmark starts from the state that
        // idle leaves.
        idle();
    }
    bool opened() const { return opened_; }

private:
    bool opened_ = false;
};

}  // namespace widgets_bench
