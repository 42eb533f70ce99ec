// The framework editor's bindings: construction, the factories and the path
// from control gestures to parameter writes.
#include <gtest/gtest.h>

#include "gui/widgets/base/shared_bitmap_table.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/editor/editor_bench.h"
#include "gui/widgets/menus/c_menu_base.h"
#include "platform/gui/c_text_edit.h"

namespace widgets_test {
namespace {

TEST_F(EditorTest, AMissingBackgroundStillReadiesTheTablesButTheWindowStaysShut) {
    TestEditor editor(&synth, kBindings, -5);
    // Missing bitmaps are reported, but the tables are still prepared and the binding map is the
    // identity, with 4321 mapping to 4321.
    EXPECT_FALSE(editor.bitmapsPresent());
    EXPECT_TRUE(editor.freshTables());
    EXPECT_EQ(editor.bindingMap(4321), 4321);
    // The window refuses to open, and a parameter change while it is shut queues no refresh.
    EXPECT_FALSE(editor.open(nullptr));
    editor.parameterChanged(3, false);
    EXPECT_EQ(editor.refreshQueue().count, 0);
}

TEST_F(EditorTest, OpensAtTheBackgroundsSize) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    vst2::ERect* rect = nullptr;
    ASSERT_TRUE(editor.getRect(&rect));
    // The window takes the background's size, 950 by 610.
    EXPECT_EQ(rect->right, 950);
    EXPECT_EQ(rect->bottom, 610);
    EXPECT_STREQ(editor.frontFrame()->getName(), "MainEditFrame");
    // No back frame is made when backId is left at its default of -1.
    EXPECT_EQ(editor.backFrame(), nullptr);
}

TEST_F(EditorTest, TagsOutsideTheCountWriteTheNearestBinding) {
    struct Case {
        int32_t tag;
        int expectedId;
    };
    // Tags below 0 write binding 0, tags at or above kBindings write the last binding, and an
    // in-range tag writes itself. Each case uses a fresh instrument, so it sees exactly one write.
    for (Case c : {Case{-1, 0}, Case{-5000, 0}, Case{kBindings, kBindings - 1},
                   Case{9000, kBindings - 1}, Case{77, 77}}) {
        FakeEditorSynth fresh;
        TestEditor editor(&fresh);
        ASSERT_TRUE(editor.openBuilt());
        auto* control = new TestControl(c.tag);
        // The control is only added to the frame, not attached, so the write goes by its tag
        // alone.
        editor.frontFrame()->addView(control);
        control->edit(0, 0.75f);
        editor.valueChanged(nullptr, control);
        ASSERT_EQ(fresh.writes.size(), 1u) << c.tag;
        EXPECT_EQ(fresh.writes[0], (FakeEditorSynth::Write{c.expectedId, 0.75f})) << c.tag;
    }
}

TEST_F(EditorTest, AControlOfSeveralBindingsReportsOnlyChangedEntriesEachWithItsDelta) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    synth[10].value = 0.1f;
    synth[11].value = 0.2f;
    synth[12].value = 0.3f;
    auto* control = new TestControl(10, 3);
    const int32_t bindings[] = {10, 11, 12};
    // All three bindings point at the one control, as controlSlot(11) shows.
    editor.attachControlToBindings(control, bindings, 3, editor.frontFrame());
    EXPECT_EQ(editor.controlSlot(11).control, control);
    // The right button makes each write carry a group payload.
    control->rightButton(true);
    control->edit(0, 0.5f);
    control->edit(2, 0.9f);
    editor.valueChanged(nullptr, control);
    // Entry 1 was not edited, so only bindings 10 and 12 are written, in entry order.
    ASSERT_EQ(synth.writes.size(), 2u);
    EXPECT_EQ(synth.writes[0], (FakeEditorSynth::Write{10, 0.5f}));
    EXPECT_EQ(synth.writes[1], (FakeEditorSynth::Write{12, 0.9f}));
    ASSERT_EQ(synth.editorData.size(), 2u);
    // Each delta is the new value less the old: 0.5 - 0.1 = 0.4 and 0.9 - 0.3 = 0.6.
    EXPECT_FLOAT_EQ(*synth.editorData[0].delta, 0.4f);
    EXPECT_FLOAT_EQ(*synth.editorData[1].delta, 0.6f);
}

TEST_F(EditorTest, GroupPayloadsFollowTheButtonOfTheGesture) {
    struct Case {
        bool right, reset;
        size_t payloads;
        bool withDelta;
    };
    // The left button sends no payload, the right sends one with a delta, and the right with a
    // reset gesture sends one without a delta.
    for (Case c :
         {Case{false, false, 0, false}, Case{true, false, 1, true}, Case{true, true, 1, false}}) {
        FakeEditorSynth fresh;
        TestEditor editor(&fresh);
        ASSERT_TRUE(editor.openBuilt());
        auto* control = new TestControl(20);
        editor.attachControl(control, 20, editor.frontFrame());
        control->rightButton(c.right);
        control->resetGesture(c.reset);
        control->edit(0, 0.6f);
        editor.valueChanged(nullptr, control);
        ASSERT_EQ(fresh.editorData.size(), c.payloads);
        if (c.payloads) {
            EXPECT_EQ(fresh.editorData[0].delta.has_value(), c.withDelta);
        }
    }
}

TEST_F(EditorTest, AMenuUsedWithTheRightButtonAlsoSendsAnEmptyPayload) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    for (int32_t buttons : {kLButton, kRButton}) {
        synth.writes.clear();
        synth.editorData.clear();
        editor.addMenu(editor.frontFrame(), kWhiteCColor, 90, 0, 0, 60, 12, false, true, false,
                       kLeftText);
        auto* menu = dynamic_cast<CMenuBase*>(editor.controlSlot(90).valueControl);
        ASSERT_NE(menu, nullptr);
        CPoint where(1, 1);
        // The menu is driven with the button under test before the editor is told of the change.
        menu->mouse(nullptr, where, buttons);
        editor.valueChanged(nullptr, menu);
        EXPECT_EQ(synth.writes.size(), 1u);
        // Either button writes once. Only the right adds a payload, and it carries no delta.
        ASSERT_EQ(synth.editorData.size(), buttons == kRButton ? 1u : 0u);
        if (buttons == kRButton) {
            EXPECT_FALSE(synth.editorData[0].delta.has_value());
        }
    }
}

TEST_F(EditorTest, AStepGestureStepsTheParameterOnce) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    auto* control = new TestControl(30);
    editor.attachControl(control, 30, editor.frontFrame());
    control->increment(true);
    // An increment gesture sends one upward step, recorded as +1, and no write.
    editor.valueChanged(nullptr, control);
    EXPECT_EQ(synth.steps, (std::vector<FakeEditorSynth::Write>{{30, 1.0f}}));
    EXPECT_TRUE(synth.writes.empty());
}

TEST_F(EditorTest, AStringEditHandsItsTextOnAndChangesNoParameter) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    editor.addTextEdit(editor.frontFrame(), 40, 5, 5, 80, 12, kWhiteCColor, 0, kLeftText, true,
                       true);
    auto* edit = dynamic_cast<CTextEdit*>(editor.controlSlot(40).valueControl);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(editor.controlSlot(40).kind, ControlSlot::kStringEdit);
    edit->setText("Kit One");
    // The text goes to stringEdited, which TestEditor records. No parameter write is made and no
    // string parameter is set.
    editor.valueChanged(nullptr, edit);
    EXPECT_EQ(editor.edited, (std::vector<std::pair<int32_t, std::string>>{{40, "Kit One"}}));
    EXPECT_TRUE(synth.writes.empty());
    EXPECT_TRUE(synth.strings.empty());
}

TEST_F(EditorTest, TheTextEditsBackTurnsDarkFromAColourSumOf334) {
    struct Case {
        CColor font;
        CColor back;
    };
    const CColor dark{20, 20, 40, 255};
    const CColor light{240, 240, 255, 255};
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    int32_t binding = 50;
    // The back turns dark once red, green and blue sum to 334. 111 x 3 = 333 keeps it light, while
    // 112 + 111 + 111 = 334 darkens it. Black, at 0, is light and white, at 765, is dark.
    for (Case c : {Case{CColor{111, 111, 111, 255}, light}, Case{CColor{112, 111, 111, 255}, dark},
                   Case{kBlackCColor, light}, Case{kWhiteCColor, dark}}) {
        editor.addTextEdit(editor.frontFrame(), binding, 0, 0, 40, 12, c.font, 0, kLeftText, false,
                           false);
        auto* edit = dynamic_cast<CTextEdit*>(editor.controlSlot(binding).valueControl);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->getBackColor(), c.back) << int(c.font.red);
        ++binding;
    }
}

TEST_F(EditorTest, AMultiStateButtonHasOneImageHeightPerState) {
    struct Case {
        int min, max;
        bool made;
        int height;
    };
    CBitmap* strip = plainBitmap(20, 80);
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    int32_t binding = 60;
    // min..max gives max - min + 1 states, each one image height of the 80-pixel strip. 0..3 gives
    // 4 states of 20 and 0..0 gives one of 80. A max below the min makes no button.
    for (Case c :
         {Case{0, 3, true, 20}, Case{0, 0, true, 80}, Case{2, 1, false, 0}, Case{5, 0, false, 0}}) {
        synth[binding].min = c.min;
        synth[binding].max = c.max;
        // The same strip is passed each round, and the test forgets its reference at the end.
        editor.addMultiStateButton(editor.frontFrame(), binding, 0, 0, strip, false);
        auto* button = dynamic_cast<COnOffButtonVx*>(editor.controlSlot(binding).control);
        EXPECT_EQ(button != nullptr, c.made) << c.max;
        if (button) {
            EXPECT_EQ(button->getViewSize().getHeight(), c.height);
        }
        ++binding;
    }
    strip->forget();
}

TEST_F(EditorTest, ARadioGridNeedsColumnsAndRows) {
    CBitmap* grid = plainBitmap(40, 40);
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    // A grid with zero columns or zero rows leaves the binding not set up.
    editor.addRadioButtons(editor.frontFrame(), 70, 0, 0, 2, 0, grid, false);
    EXPECT_EQ(editor.edit(70).kind(), Edit::kNotSetUp);
    editor.addRadioButtons(editor.frontFrame(), 71, 0, 0, 0, 2, grid, false);
    EXPECT_EQ(editor.edit(71).kind(), Edit::kNotSetUp);
    editor.addRadioButtons(editor.frontFrame(), 72, 0, 0, 2, 2, grid, false);
    EXPECT_EQ(editor.edit(72).kind(), Edit::kRadioButtons);
    ASSERT_NE(editor.edit(72).valueControl(), nullptr);
    // A 2 by 2 grid on the 40-pixel bitmap gives a value control 40 / 2 = 20 tall.
    EXPECT_EQ(editor.edit(72).valueControl()->getViewSize().getHeight(), 20);
    grid->forget();
}

TEST_F(EditorTest, ASlidersHandleAreaFollowsItsTracksDirection) {
    struct Case {
        int32_t width, height;
        CRect area;
    };
    CBitmap* handle = plainBitmap(12, 20);
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    int32_t binding = 95;
    // Handle at (50, 60), extra width 3 and extra height 4.
    for (Case c : {Case{100, 10, CRect(45, 52, 58, 72)}, Case{10, 100, CRect(46, 51, 57, 73)}}) {
        editor.addSlider(binding, 0, 0, c.width, c.height, 50, 60, 3, 4, nullptr, handle,
                         editor.frontFrame());
        ASSERT_NE(editor.controlSlot(binding).control, nullptr);
        // The horizontal track's area comes out 13 by 20 and the vertical one's 11 by 22, so the
        // extra room lies along each track's direction.
        EXPECT_EQ(editor.controlSlot(binding).control->getViewSize(), c.area) << c.width;
        ++binding;
    }
    handle->forget();
}

TEST_F(EditorTest, ALabelNeedsAParentWithABackground) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    auto* bare = new CModulFrameVx(0, 0, 50, 50, editor.getFrame(), nullptr, "Bare");
    editor.frontFrame()->addView(bare);
    // The bare frame has no background bitmap, so no label is made for binding 96.
    editor.addParameterLabel(bare, 96, 0, 0, 20, 10, kWhiteCColor);
    EXPECT_EQ(editor.controlSlot(96).control, nullptr);
    synth[97].display = "Snare";
    editor.addParameterLabel(editor.frontFrame(), 97, 0, 0, 20, 10, kWhiteCColor);
    ASSERT_NE(editor.controlSlot(97).control, nullptr);
    // The label on the front frame is made but takes no mouse input.
    EXPECT_FALSE(editor.controlSlot(97).control->getMouseEnabled());
}

TEST_F(EditorTest, IndicesOutsideTheTableAreRefused) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    // -1, 8192 and 100000 fall outside the table, and each call here must ignore them.
    for (int32_t binding : {-1, 8192, 100000}) {
        editor.bindParameter(binding);
        editor.enableBinding(binding, false);
        editor.addTextEdit(editor.frontFrame(), binding, 0, 0, 10, 10, kWhiteCColor, 0, kLeftText,
                           false, false);
        editor.addRadioButtons(editor.frontFrame(), binding, 0, 0, 1, 1, nullptr, false);
    }
    // The table's ends, 0 and 8191, stay untouched. Refused indices are therefore not clamped onto
    // them, as tags are when writing.
    EXPECT_EQ(editor.edit(0).kind(), Edit::kNotSetUp);
    EXPECT_EQ(editor.edit(8191).kind(), Edit::kNotSetUp);
    EXPECT_EQ(editor.controlSlot(0).valueControl, nullptr);
    EXPECT_EQ(editor.controlSlot(8191).valueControl, nullptr);
}

TEST_F(EditorTest, ABoundParameterShowsNothingOnRefresh) {
    TestEditor editor(&synth);
    ASSERT_TRUE(editor.openBuilt());
    auto* control = new TestControl(80);
    editor.attachControl(control, 80, editor.frontFrame());
    // Binding after attaching marks the slot as bound.
    editor.bindParameter(80);
    EXPECT_EQ(editor.edit(80).kind(), Edit::kBound);
    synth[80].value = 0.9f;
    editor.refreshBinding(80, false);
    // A refresh of a bound binding does not push the instrument's 0.9 into the control.
    EXPECT_NE(control->getCurrentValue(), 0.9f);
}

TEST_F(EditorTest, OpenCloseAndReopenTwentyTimesStartsFromEmptyTables) {
    // With a back frame id given, every round builds and tears down both frames.
    TestEditor editor(&synth, kBindings, kBackgroundId, kBackId);
    for (int round = 0; round < 20; ++round) {
        ASSERT_TRUE(editor.openBuilt()) << round;
        editor.createSubFrame(1, 0, 0, SharedBitmapTable::instance().getBitmap(4), "Page");
        editor.frontFrame()->addView(editor.getSubFrame(1));
        editor.attachControl(new TestControl(5), 5, editor.getSubFrame(1));
        // Closing must empty the control slots and sub-frames so that the next open starts fresh.
        editor.close();
        EXPECT_EQ(editor.controlSlot(5).control, nullptr);
        EXPECT_EQ(editor.getSubFrame(1), nullptr);
        EXPECT_FALSE(editor.isEditorOpen());
    }
}

TEST_F(EditorTest, DestroyingTheEditorWithItsWindowOpenIsClean) {
    auto editor = std::make_unique<TestEditor>(&synth, kBindings, kBackgroundId, kBackId);
    ASSERT_TRUE(editor->openBuilt());
    editor->createSubFrame(3, 0, 0, SharedBitmapTable::instance().getBitmap(4), "Page");
    editor->createSubFrame(4, 0, 0, SharedBitmapTable::instance().getBitmap(4), "Inner");
    editor->frontFrame()->addView(editor->getSubFrame(3));
    // Sub-frame 4 is nested inside sub-frame 3, and the control sits in the inner one.
    editor->getSubFrame(3)->addView(editor->getSubFrame(4));
    editor->attachControl(new TestControl(5), 5, editor->getSubFrame(4));
    // Destroying the editor with its window still open must tear everything down.
    editor.reset();
    // Afterwards the shared bitmap table counts no editor.
    EXPECT_EQ(SharedBitmapTable::instance().editorCount(), 0);
}

}  // namespace
}  // namespace widgets_test
