// What the window's idle composes and hands the window to show: nothing when
// nothing changed, one knob's rectangle for one knob's change, a switched
// page whole in one idle.
#include <gtest/gtest.h>

#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_control_vx.h"
#include "platform/gui/c_frame.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kEditPage = 4497;
constexpr int kKitVolume = 4401;  // the main frame's large knob
constexpr int kPad0MainVolume = 161 + 4;
// Idles that let a fresh window settle: the first full refresh and the
// frames it dirtied.
constexpr int kSettlingIdles = 3;

class RedrawTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
        for (int i = 0; i < kSettlingIdles; ++i) editor->idle();
        frame()->takeUpdatedArea();
    }
    CFrame* frame() { return editor->getFrame(); }
    // Sets a parameter as the host does, off the window's own gestures.
    void change(int id, int value) {
        editor->instrument()->setIntParameter(id, value);
        editor->parameterChanged(id, 0);
    }
    // What one idle composed for the window to show.
    CRect idleArea() {
        editor->idle();
        return frame()->takeUpdatedArea();
    }
    CRect windowRect(const CControl* c) {
        CRect r = c->getViewSize();
        const CPoint origin = c->localToFrame({r.left, r.top});
        return r.offset(origin.x - r.left, origin.y - r.top);
    }
};

TEST_F(RedrawTest, AnIdleWithNoChangeShowsNothing) {
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(idleArea().isEmpty()) << i;
}

TEST_F(RedrawTest, AKnobChangeShowsOnlyTheKnob) {
    const CControlVx* knob = editor->controlSlot(kKitVolume).control;
    ASSERT_NE(knob, nullptr);
    for (int value : {20, 100}) {
        change(kKitVolume, value);
        const CRect area = idleArea();
        ASSERT_FALSE(area.isEmpty()) << value;
        CRect inside = area;
        inside.bound(windowRect(knob));
        EXPECT_EQ(inside, area) << value;
        EXPECT_TRUE(idleArea().isEmpty()) << value;
    }
}

TEST_F(RedrawTest, ASwitchedPageIsShownWholeInOneIdle) {
    for (int page : {1, 4, 9, 0}) {
        change(kEditPage, page);
        const CRect area = idleArea();
        EXPECT_FALSE(area.isEmpty()) << page;
        // What that idle composed is the whole window as a full redraw makes it.
        const std::vector<uint32_t> shown = frame()->backBuffer().pixels();
        frame()->redrawAll();
        frame()->takeUpdatedArea();
        EXPECT_TRUE(shown == frame()->backBuffer().pixels()) << page;
        EXPECT_TRUE(idleArea().isEmpty()) << page;
    }
}

// A knob's value for the pointer is what its gesture edited; what it shows
// after a refresh is the parameter's value, and a drag starts from there.
TEST_F(RedrawTest, AKnobShowsItsParameterAfterAFullRefresh) {
    editor->instrument()->setParameterAutomated(kPad0MainVolume, 0.5f);
    editor->refreshAll();
    const CControlVx* knob = editor->controlSlot(kPad0MainVolume).control;
    ASSERT_NE(knob, nullptr);
    EXPECT_FLOAT_EQ(knob->getCurrentValue(),
                    editor->instrument()->getNormalizedParameter(kPad0MainVolume));
}

}  // namespace
}  // namespace editor_test
