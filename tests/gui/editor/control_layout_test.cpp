// The controls of the main frame, the pad banks, the kit file frame, the pad
// edit frame's top row and the performance frame: class, place and skin
// image of each, as the skin's page images label them.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_text_edit.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Frame indices that controlIn hands to getSubFrame. kAny is -1, the same value as kAnySize and
// kAnyBitmap, so a row field set to it is skipped by expectLayout.
constexpr int kMain = kFrontFrameIndex;
constexpr int kPads16To31 = 22;
constexpr int kKitFile = 52;
constexpr int kPadEdit = 11;
constexpr int kPerformance = 71;
constexpr int kAny = -1;

// The base SetUp runs before makeOpen, so each test starts with the editor's window already open.
class ControlLayoutTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
};

TEST_F(ControlLayoutTest, ControlsSitWhereTheSkinLabelsThem) {
    const std::type_index knob = typeid(CMIKnob), button = typeid(COnOffButtonVx),
                          touch = typeid(CTouchAreaVx), text = typeid(CTextEdit),
                          value = typeid(CVarDisplay), menu = typeid(CMenuWithSub);
    // Each row gives frame, tag, class, left, top, width, height and skin id. Button rows leave
    // the height as kAny and check the skin image instead; the other rows leave the image as kAny.
    const LayoutRow rows[] = {
        {kMain, 4401, knob, 12, 175, 28, 26, kAny},
        {kMain, 4407, knob, 12, 559, 28, 26, kAny},
        {kMain, 4408, knob, 46, 181, 22, 22, kAny},
        {kMain, 4414, knob, 46, 565, 22, 22, kAny},
        {kMain, 4498, button, 41, 82, 19, kAny, 21},
        {kMain, 4501, button, 41, 112, 19, kAny, 21},
        {kMain, 4985, button, 8, 203, 16, kAny, 19},
        {kMain, 4992, button, 23, 203, 16, kAny, 20},
        {kMain, 4998, button, 24, 587, 16, kAny, 20},
        {kMain, 4499, menu, 38, 70, 30, 11, kAny},
        // Pad 21: the second cell of the second row of pads 16-31.
        {kPads16To31, 4944, button, 114, 194, 61, kAny, 24},
        {kPads16To31, 4704, menu, 130, 197, 13, 7, kAny},
        {kPads16To31, 4752, touch, 143, 197, 13, 7, kAny},
        {kPads16To31, 420, knob, 158, 196, 15, 9, kAny},
        {kPads16To31, 4848, text, 117, 206, 54, 12, kAny},
        {kPads16To31, 4800, text, 117, 219, 54, 12, kAny},
        {kPads16To31, 415, value, 124, 259, 20, 12, kAny},
        {kPads16To31, 414, menu, 150, 259, 20, 12, kAny},
        {kPads16To31, 416, knob, 184, 198, 28, 26, kAny},
        {kPads16To31, 417, knob, 184, 241, 28, 26, kAny},
        {kPads16To31, 421, knob, 176, 274, 22, 22, kAny},
        {kPads16To31, 422, knob, 198, 274, 22, 22, kAny},
        {kPads16To31, 423, menu, 177, 296, 22, 10, kAny},
        {kPads16To31, 4896, typeid(CTriggerDropPad), 117, 282, 39, 24, 6},
        {kPads16To31, 418, button, 156, 279, 18, kAny, 22},
        {kPads16To31, 419, button, 156, 293, 18, kAny, 23},
        {kKitFile, 5007, text, 6, 17, 100, 15, kAny},
        {kKitFile, 5198, touch, 1, 36, 18, 16, kAny},
        {kKitFile, 5517, touch, 19, 38, 18, 16, kAny},
        {kKitFile, 5214, touch, 110, 12, 14, 13, kAny},
        {kKitFile, 5200, text, 156, 17, 115, 15, kAny},
        {kKitFile, 5409, button, 207, 38, 34, kAny, 39},
        {kKitFile, 5412, button, 242, 37, 17, kAny, 101},
        {kKitFile, 5221, typeid(CDragSource), 260, 36, 18, 16, kAny},
        {kKitFile, 5213, touch, 277, 12, 14, 13, kAny},
        {kPadEdit, 4971, value, 33, 13, 36, 13, kAny},
        {kPadEdit, 5230, menu, 127, 13, 60, 13, kAny},
        {kPadEdit, 5232, menu, 234, 13, 60, 13, kAny},
        {kPadEdit, 5233, menu, 353, 13, 38, 13, kAny},
        {kPerformance, 5533, touch, 264, 68, 39, 15, kAny},
        {kPerformance, 5535, touch, 370, 68, 39, 15, kAny},
        {kPerformance, 5540, touch, 11, 346, 39, 15, kAny},
    };
    // An ASSERT inside expectLayout only returns from that helper, so a missing control fails its
    // own row and the loop goes on to the next row.
    for (const LayoutRow& row : rows) expectLayout(*editor, row);
}

TEST_F(ControlLayoutTest, EveryPadCellSitsInItsBankByTheCellFormula) {
    // Pads 0 to 47 fall into banks of 16, in frames 21, 22 and 23. Within a bank, i % 4 gives the
    // column and i / 4 gives the row. For pad 21: i is 5, the tag is 161 + 252 + 4 = 417, left is
    // 111 + 87 - 14 = 184 and top is 67 + 125 + 62 - 13 = 241. This matches the table's row for
    // knob 417.
    for (int p = 0; p < 48; ++p) {
        const int i = p % 16;
        CControl* volume = controlIn(*editor, 21 + p / 16, 161 + 12 * p + 4);
        ASSERT_NE(volume, nullptr) << p;
        EXPECT_EQ(volume->getViewSize().left, 111 * (i % 4) + 87 - 14) << p;
        EXPECT_EQ(volume->getViewSize().top, 67 + 125 * (i / 4) + 62 - 13) << p;
    }
}

TEST_F(ControlLayoutTest, APadCellTogglesEditedOnlyInItsCorner) {
    CModulFrameVx* bank = editor->getSubFrame(kPads16To31);
    CControl* edited = controlIn(*editor, kPads16To31, 4944);
    // Points in the bank's host, the cell at (111, 192) of the bank.
    const CRect b = bank->getViewSize();
    // getViewAt takes points in the bank host's coordinates, so cell offsets are shifted by the
    // bank's own view origin. inCell(10, 8) is bank point (121, 200), which lies inside the
    // rectangle of 4944 that starts at (114, 194).
    auto inCell = [&](int x, int y) { return CPoint(b.left + 111 + x, b.top + 192 + y); };
    EXPECT_EQ(bank->getViewAt(inCell(10, 8)), edited);
    // These points are still in or near the same cell, but each must resolve to some other view or
    // to none. inCell(4, 3) is bank point (115, 195): it lies inside 4944's view rectangle yet
    // must still miss it.
    for (CPoint outside : {inCell(40, 8), inCell(10, 60), inCell(60, 150), inCell(4, 3)})
        EXPECT_NE(bank->getViewAt(outside), edited) << outside.x << "," << outside.y;
}

TEST_F(ControlLayoutTest, TheComposedNameTakesNoClick) {
    // The composed name text (4800) is only shown and must let clicks pass. The name entry just
    // above it (4848) must still take clicks.
    EXPECT_FALSE(controlIn(*editor, kPads16To31, 4800)->getMouseEnabled());
    EXPECT_TRUE(controlIn(*editor, kPads16To31, 4848)->getMouseEnabled());
    EXPECT_FALSE(controlIn(*editor, kKitFile, 5200)->getMouseEnabled());
}

TEST_F(ControlLayoutTest, GroupSelectorsRefreshEverythingThroughThePostBoxOffTheWindowThread) {
    // The idle first clears any full refresh pending from the open, so the assert starts from a
    // clean queue.
    editor->idle();
    ASSERT_FALSE(editor->refreshQueue().fullRefresh);
    // Parameter 100 is not a group selector, so it must not request a full refresh.
    editor->parameterChanged(100, 0);
    EXPECT_FALSE(editor->refreshQueue().fullRefresh);
    for (int selector : {15, 5034, 5089, 5094, 5197}) {
        editor->parameterChanged(selector, 0);
        EXPECT_TRUE(editor->refreshQueue().fullRefresh) << selector;
        // Idling after each selector clears the flag, so the next selector's EXPECT sees only its
        // own request.
        editor->idle();
    }
    // A change from another thread is only posted. Neither the flag nor the count on the window
    // thread's queue moves until that thread's idle drains the post box.
    std::thread automation([this] { editor->parameterChanged(5034, 0); });
    automation.join();
    // Only posted: the window thread's queue is untouched until its idle.
    EXPECT_FALSE(editor->refreshQueue().fullRefresh);
    EXPECT_EQ(editor->refreshQueue().count, 0);
}

}  // namespace
}  // namespace editor_test
