// Quick clicks on the 8 + 8 build's editor in our host on a real X server: a
// press and its release sent in one burst while the window thread is away
// (a fast click or a touchpad tap within one idle period), so that both wait
// in the window's queue when it next reads it. A page button switches the
// page, a knob takes one gesture, a pad trigger plays once, as for a held
// click. Skipped where no X
// display, xdotool or import is found.
#include <gtest/gtest.h>

#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;
using x11_test::Args;
using x11_test::moveTo;
using x11_test::operator+;

constexpr int kPad0MainVolume = param_id::padStrip(0, param_id::kPadLevel);
constexpr int kFirstTrigger = param_id::kFirstPadNotesOn;
constexpr int kCircularKnobs = 0;

class X11QuickClicksTest : public x11_test::X11EditorSession {
protected:
    // Moves, presses and lets go at `p` in one xdotool run on this thread,
    // the window's, which idles the editor only once it is done.
    void quickClick(CPoint p) {
        xdotool(moveTo(p) + Args{"mousedown", "1", "mouseup", "1"});
        for (int i = 0; i < 5; ++i) idle();
    }
};

TEST_F(X11QuickClicksTest, AQuickClickOnAPageButtonSwitchesThePageOnce) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    ASSERT_EQ(synth().getIntParameter(kEditPage), 0);
    quickClick(radioCell(kEditPage, 1));
    EXPECT_EQ(synth().getIntParameter(kEditPage), 1);
}

// With circular dragging a press sets the knob to the angle it points at.
TEST_F(X11QuickClicksTest, AQuickClickOnAKnobSetsItOnce) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    const int level = session_.soundParameterIndex(0, "Pad 0 Level");
    ASSERT_GE(level, 0);
    dispatch(vst2::effSetEditKnobMode, kCircularKnobs);
    vst2::AEffect* effect = session_.effect();
    effect->setParameter(effect, level, 0.5f);
    idle();
    const CView* knob = view(kPad0MainVolume);
    ASSERT_NE(knob, nullptr);
    const CPoint middle = centre(knob);
    const int32_t gestures = session_.beganEdits();
    quickClick({middle.x + knob->getMouseableArea().width() / 3, middle.y});
    EXPECT_GT(hostValue(level), 0.6f);
    EXPECT_EQ(session_.beganEdits() - gestures, 1);
}

// Without an audio thread the pad's notes wait in the audio command queue:
// one note on and its note off.
TEST_F(X11QuickClicksTest, AQuickClickOnAPadTriggerPlaysItOnce) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    const int queued = vintrel().audioQueue().count();
    quickClick(centre(kFirstTrigger + 5));
    EXPECT_EQ(vintrel().getCurrentPart(), 5);
    EXPECT_EQ(vintrel().audioQueue().count() - queued, 2);
}

}  // namespace
