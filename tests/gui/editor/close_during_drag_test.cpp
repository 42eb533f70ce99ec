// The host closes the window while a knob is being dragged: its press loop
// pumps idle work, and a host may answer that by closing the editor. The
// close waits until the press has ended, so the loop never returns into
// freed views; the window then opens again as usual.
#include <gtest/gtest.h>

#include <functional>

#include "gui/editor/editor_fixture.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/scripted_input.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

constexpr int kMainVolume = 4401;

// Scripted input whose n-th pump runs an action, as a host's event loop
// entered from the press loop's idle work would.
class ActingInput final : public InputSource {
public:
    ActingInput(int atPump, std::function<void()> action)
        : atPump_(atPump), action_(std::move(action)) {}
    CPoint pointer() override { return script.pointer(); }
    int32_t buttons() override { return script.buttons(); }
    void pump() override {
        script.pump();
        if (++pumps_ == atPump_) action_();
    }
    uint32_t nowMs() override { return script.nowMs(); }
    void sleepMs(uint32_t milliseconds) override { script.sleepMs(milliseconds); }
    int pumps() const { return pumps_; }

    ScriptedInput script;

private:
    int atPump_;
    std::function<void()> action_;
    int pumps_ = 0;
};

class CloseDuringDragTest : public EditorFixture {};

TEST_F(CloseDuringDragTest, TheWindowClosesWhenTheDragEndsAndOpensAgain) {
    makeOpen();
    editor->idle();
    CControl* knob = editor->controlSlot(kMainVolume).control;
    ASSERT_NE(knob, nullptr);
    const CRect r = knob->getMouseableArea();
    const CPoint where = knob->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
    // Held for ten seconds of the fake clock, moving up: the close comes
    // long before the release.
    ActingInput input(3, [this] { editor->close(); });
    input.script.at(0, where, kLButton);
    input.script.at(20, {where.x, where.y - 20}, kLButton);
    input.script.at(10000, {where.x, where.y - 20}, 0);
    CFrame* frame = editor->getFrame();
    frame->setInputSource(&input);
    frame->mouseDown(where, kLButton);

    EXPECT_GE(input.pumps(), 3);
    EXPECT_EQ(editor->getFrame(), nullptr);
    EXPECT_FALSE(editor->isEditorOpen());
    EXPECT_LT(input.nowMs(), 10000u) << "the press loop ran on after the close";
    ASSERT_TRUE(editor->open(nullptr));
    editor->idle();
    EXPECT_NE(editor->controlSlot(kMainVolume).control, nullptr);
    editor->close();
}

}  // namespace
}  // namespace editor_test
