// The input under the frame: double clicks within 275 ms, and the paced idle
// work of press loops, over the scripted input's fake clock.
#include <gtest/gtest.h>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/scripted_input.h"

using namespace vintrel::gui;

namespace {

TEST(InputTest, ASecondPressWithin275MsIsADoubleClick) {
    struct Case {
        uint32_t secondPressAt;
        int32_t secondButtons;
        bool expected;
    };
    const Case cases[] = {
        {100, kLButton, true},  {270, kLButton, true},          {280, kLButton, false},
        {100, kRButton, false}, {100, kLButton | kShift, true},
    };
    for (const Case& c : cases) {
        ScriptedInput input;
        input.at(0, {5, 5}, kLButton);
        input.at(40, {5, 5}, 0);
        input.at(c.secondPressAt, {5, 5}, c.secondButtons);
        EXPECT_EQ(waitDoubleClick(input), c.expected) << c.secondPressAt;
    }
}

TEST(InputTest, NoButtonHeldMeansNoDoubleClick) {
    ScriptedInput input;
    input.at(10, {}, kLButton);
    EXPECT_FALSE(waitDoubleClick(input));
}

class CountingEditor : public AEffGUIEditor {
public:
    explicit CountingEditor(InputSource* input) : AEffGUIEditor(nullptr) {
        frame_ = new CFrame({0, 0, 4, 4}, nullptr, this);
        frame_->setInputSource(input);
    }
    ~CountingEditor() override { frame_->forget(); }
    void idle() override {
        ++idles;
        frame_->input().sleepMs(workMs);
    }
    int idles = 0;
    uint32_t workMs = 0;
};

TEST(InputTest, IdleWorkReturnsNoSoonerThan5MsAfterThePreviousCallBegan) {
    ScriptedInput input;
    CountingEditor editor(&input);
    editor.doIdleStuff();
    EXPECT_EQ(input.nowMs(), 0u);  // the first call has nothing to pace against
    editor.doIdleStuff();
    EXPECT_EQ(input.nowMs(), 5u);
    input.sleepMs(40);  // a loop that sleeps keeps its timing
    editor.doIdleStuff();
    EXPECT_EQ(input.nowMs(), 45u);
    editor.workMs = 3;
    editor.doIdleStuff();
    EXPECT_EQ(input.nowMs(), 50u);
    EXPECT_EQ(editor.idles, 4);
    EXPECT_EQ(input.pumps(), 4);
}

}  // namespace
