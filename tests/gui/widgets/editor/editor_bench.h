// The framework editor on a headless window over the instrument double, and a
// control whose edits a test sets directly.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/skin/skin.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/editor/fake_editor_synth.h"
#include "gui/widgets/editor/synth_editor.h"
#include "platform/gui/c_bitmap.h"

namespace widgets_test {

using namespace vintrel::gui;

constexpr int32_t kBindings = 5576;
constexpr int32_t kBackgroundId = 1;
// The edit main frame's image, 877 x 586, stands in for a back frame.
constexpr int32_t kBackId = 2;

class TestEditor : public SynthEditor_c {
public:
    TestEditor(EditorSynth_i* synth, int32_t count = kBindings,
               int32_t backgroundId = kBackgroundId, int32_t backId = -1)
        : SynthEditor_c(nullptr, synth, count, backgroundId, backId) {}
    // Opens headless and counts as built, as the derived editor's open does.
    bool openBuilt() {
        if (!open(nullptr)) return false;
        markOpen();
        return true;
    }
    void arrangeFrames() override { ++arranged; }
    void stringEdited(int32_t binding, const std::string& text) override {
        edited.push_back({binding, text});
    }
    void setNoteDisplay(int32_t d, CControlVx* control) { noteDisplays_[d] = control; }

    int arranged = 0;
    std::vector<std::pair<int32_t, std::string>> edited;
};

// A control of n value entries whose edited values and gesture flags the test sets.
class TestControl : public CControlVx {
public:
    TestControl(int32_t tag, int32_t entries = 1, CRect size = CRect(0, 0, 10, 10))
        : CControlVx(size, nullptr, tag, entries) {}
    void edit(int32_t entry, float value) { entries_[size_t(entry)].edited = value; }
    void rightButton(bool on) { rightButton_ = on; }
    void resetGesture(bool on) { reset_ = on; }
    void increment(bool on) { increment_ = on; }
    void setColor(CColor color) override {
        ++colorsSet;
        CControlVx::setColor(color);
    }
    void setCircularDrag(bool on) override {
        CControlVx::setCircularDrag(on);
        circular = on;
    }
    void onHover() override { ++hovers; }
    int colorsSet = 0;
    int hovers = 0;
    bool circular = true;
};

class EditorTest : public ::testing::Test {
protected:
    // Before the fixtures' editor members are made: an editor reads the
    // skin's bitmaps as it is constructed.
    EditorTest() { vintrel::skin::installSkin(); }
    FakeEditorSynth synth;
};

// A bitmap of its own for sub-frames (the caller forgets it).
inline CBitmap* plainBitmap(int32_t width, int32_t height) {
    return new CBitmap(PixelBuffer(width, height, 0xff404040u));
}

}  // namespace widgets_test
