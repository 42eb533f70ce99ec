// Controller learn from the editor's controls: a gesture made with the right
// button on a sound's control learns a grouped assignment, whose controller
// then moves every sound of the group; the left button learns the one sound.
#include <gtest/gtest.h>

#include "framework/engine/midi/controller_assignment.h"
#include "framework/engine/midi/ecs2.h"
#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_control_vx.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/scripted_input.h"

namespace editor_test {
namespace {

using vintrel::gui::CControlVx;
using vintrel::gui::CFrame;
using vintrel::gui::CPoint;
using vintrel::gui::CRect;
using vintrel::gui::ScriptedInput;

// The level knobs of pads 0 and 1 in their cells.
constexpr int kPad0Level = param_id::padStrip(0, param_id::kPadLevel);
constexpr int kPad1Level = param_id::padStrip(1, param_id::kPadLevel);
constexpr uint8_t kController = 20;

struct LearnCase {
    int32_t button;
    int storedId;         // as the learnt assignment keeps it
    float otherPadLevel;  // pad 1's level after the controller's top value
};

class GroupedLearnTest : public EditorFixture, public ::testing::WithParamInterface<LearnCase> {
protected:
    // Presses the knob with `button` and lets go without moving.
    void press(int binding, int32_t button) {
        CControlVx* knob = editor->controlSlot(binding).control;
        ASSERT_NE(knob, nullptr);
        const CRect r = knob->getMouseableArea();
        const CPoint where = knob->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
        ScriptedInput input;
        input.at(0, where, button);
        input.at(100, where, 0);
        CFrame* frame = editor->getFrame();
        frame->setInputSource(&input);
        frame->mouseDown(where, button);
        frame->setInputSource(nullptr);
    }
    void controller(uint8_t value) {
        const uint8_t bytes[3] = {0xB0, kController, value};
        instrument->handleControllerMessage(bytes);
    }
    float level(int id) { return instrument->getNormalizedParameter(id); }
};

TEST_P(GroupedLearnTest, ARightButtonLearnOnAGroupedSoundMovesTheGroupALeftOneTheSound) {
    const LearnCase c = GetParam();
    makeOpen();
    editor->idle();  // the pages in place
    for (int pad : {0, 1}) instrument->soundSettings().setValue(pad, VintrelGloIns_c::kGroupId, 3);
    instrument->setParameter(kPad0Level, 0.5f);
    instrument->setParameter(kPad1Level, 0.5f);
    ECS2_c& assignments = instrument->controllerAssignments();
    assignments.setValue(0, ECS2_c::kMode, ECS2_c::kCommandLearn);
    press(kPad0Level, c.button);
    controller(127);
    ControllerAssignment learnt;
    ASSERT_TRUE(assignments.getAssignment(0, &learnt));
    EXPECT_EQ(learnt.key, kController);
    EXPECT_EQ(learnt.parameterId, c.storedId);
    EXPECT_FLOAT_EQ(level(kPad0Level), 1.0f);
    EXPECT_NEAR(level(kPad1Level), c.otherPadLevel, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GroupedLearnTest,
                         ::testing::Values(LearnCase{vintrel::gui::kRButton, -kPad0Level, 1.0f},
                                           LearnCase{vintrel::gui::kLButton, kPad0Level, 0.5f}));

}  // namespace
}  // namespace editor_test
