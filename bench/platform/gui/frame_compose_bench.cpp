// Composing the editor-sized frame: a 950 x 610 skin background with 100
// filmstrip knobs and 100 labels, composed whole and after one knob turned.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/skin/skin.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_label.h"

using namespace vintrel::gui;

namespace {

// A knob showing the frame of its value from a one-column filmstrip.
class StripKnob : public CControl {
public:
    StripKnob(const CRect& size, CBitmap* strip, int32_t frames)
        : CControl(size, nullptr, 0, strip), frames_(frames) {}
    void draw(CDrawContext* context) override {
        // The value picks one of the strip's frames by truncation: with 91 frames and a value of
        // 0.5, 90 × 0.5 + 0.001 gives frame 45, and 1.0 gives the last frame, 90; the small bias
        // keeps a float product landing just under a whole number from dropping a frame. Frames
        // are stacked down the strip, each one control height apart.
        const int32_t frame = int32_t((frames_ - 1) * getValue() + 0.001f);
        getBackground()->drawTransparent(context, size_, {0, frame * getHeight()});
        // Clearing the flag after each draw lets BM_OneKnobDirtyRedraw's idle find only the turned
        // knob to redraw.
        setDirty(false);
    }

private:
    int32_t frames_;
};

struct EditorSizedFrame {
    CFrame* frame = new CFrame({0, 0, 950, 610}, nullptr, nullptr);
    StripKnob* firstKnob = nullptr;
    EditorSizedFrame() {
        vintrel::skin::installSkin();
        CBitmap* background = new CBitmap(1);
        CBitmap* knob = new CBitmap(41);
        frame->setBackground(background);
        for (int i = 0; i < 100; ++i) {
            // Ten columns 90 apart and ten rows 58 apart: knob 99 sits at (830, 542), and its
            // label ends at y 582, inside the 610-high frame.
            const int32_t x = 20 + (i % 10) * 90, y = 20 + (i / 10) * 58;
            auto* k = new StripKnob({x, y, x + 28, y + 26}, knob, 91);
            k->setValue(float(i) / 99);
            frame->addView(k);
            if (!firstKnob) firstKnob = k;
            auto* label = new CTextLabel({x - 10, y + 28, x + 50, y + 40},
                                         ("Knob " + std::to_string(i)).c_str());
            label->setTransparency(true);
            label->setFont(kNormalFontSmall);
            frame->addView(label);
        }
        // Drops this constructor's own references; the frame and the knobs keep using the bitmaps.
        background->forget();
        knob->forget();
        // One whole compose before timing, so each benchmark starts from a drawn frame.
        frame->redrawAll();
    }
    ~EditorSizedFrame() { frame->forget(); }
};

void BM_FullCompose(benchmark::State& state) {
    EditorSizedFrame editor;
    for (auto _ : state) editor.frame->redrawAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullCompose)->Unit(benchmark::kMillisecond);

void BM_OneKnobDirtyRedraw(benchmark::State& state) {
    EditorSizedFrame editor;
    float value = 0;
    for (auto _ : state) {
        // Steps by 0.01 and wraps after 0.99, so every iteration sets a new value and dirties the
        // knob.
        value = value > 0.99f ? 0 : value + 0.01f;
        editor.firstKnob->setValue(value);
        editor.frame->idle();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneKnobDirtyRedraw)->Unit(benchmark::kMicrosecond);

}  // namespace
