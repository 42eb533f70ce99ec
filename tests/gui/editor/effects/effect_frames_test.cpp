// The effect frames: the kind panels of every instance on their kind frames,
// the insert slots, and the send pages' bus rows with their equalisers.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>

#include "gui/editor/captions/control_captions.h"
#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/effects/send_pages.h"
#include "gui/editor/sub_frames.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_bar.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Placed in the height column of the button and radio rows below, in place of a number of pixels.
constexpr int kAny = -1;
constexpr int kEditMode = 4500;
constexpr int kEditPage = 4497;

// Every test starts with the editor's window already open headless, so the sub-frames are placed
// and the frame switches can attach and detach them.
class EffectFramesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
    void check(const LayoutRow& row) { expectLayout(*editor, row); }
    // Shown means attached somewhere under the window's frame, at any depth, rather than a
    // visibility flag; a frame that is switched off is expected to have no such ancestor.
    bool shown(int index) { return editor->getSubFrame(index)->hasAncestor(editor->getFrame()); }
};

// The type identities that a layout row names for the control expected at its id.
const std::type_index kKnob = typeid(CMIKnob), kButton = typeid(COnOffButtonVx),
                      kMenu = typeid(CMenuWithSub), kRadio = typeid(CRadioButtonVx),
                      kBar = typeid(COnOffBar);

// Starting at 878, each kind reserves 69 instances times idsPerInstance ids, and the next kind
// must start right after with no gap. For example, kind 0 at 878 and kind 1 at 1223 give 345 / 69
// = 5 ids per instance. The walk ends at 4190, the first id that the bus rows further down use.
TEST(EffectKindsTest, TheKindBlocksAreContiguous) {
    int next = 878;
    for (const EffectKind& kind : effectKinds()) {
        EXPECT_EQ(kind.firstId, next) << kind.name;
        // A panel lists exactly one control per id it owns, and that is what lets a control be
        // reached by its offset alone.
        EXPECT_EQ(int(kind.controls.size()), kind.idsPerInstance) << kind.name;
        next = kind.firstId + 69 * kind.idsPerInstance;
    }
    EXPECT_EQ(next, 4190);
}

// A panel's radio row draws the filter types' picture, whose cells show each
// type's shape: every such row is one the captions know as pictured, and none
// puts words over the shapes.
TEST(EffectKindsTest, EveryPanelsRadioRowShowsItsCellsPictures) {
    // Counts the radio rows over all kinds so that the last check can insist on at least two.
    int rows = 0;
    for (int kind = 0; kind < int(effectKinds().size()); ++kind) {
        for (const EffectPanelControl& c : effectKinds()[size_t(kind)].controls) {
            if (c.kind != EffectPanelControl::kRadioRow) continue;
            ++rows;
            // Every one of the 69 instances is checked, since each instance's row has ids of its
            // own.
            for (int instance = 0; instance < 69; ++instance) {
                const int id = effectFirstId(kind, instance) + c.offset;
                EXPECT_TRUE(picturesItsCells(id)) << id;
                EXPECT_TRUE(radioWords(id).words.empty()) << id;
            }
        }
    }
    EXPECT_GE(rows, 2);  // the filter's and the crusher's
}

TEST_F(EffectFramesTest, InsertSlotFoursDelayTimeIsItsInstancesSecondId) {
    // Instance 67 is the fifth insert slot, after the 63 send instances. With kind 0 at 5 ids per
    // instance, 878 + 67 × 5 = 1213, and its second id is 1214. The position 62 - 14, 31 - 13 is
    // the corner of a 28 by 26 knob centred at 62, 31.
    EXPECT_EQ(effectFirstId(0, 67) + 1, 1214);
    // Insert slot 4's delay frame is kind frame 78 + 4.
    check({insertKindFrame(4, 0), 1214, kKnob, 62 - 14, 31 - 13, 28, 26});
}

// Each row gives the frame, the id, the control type, then left, top, width and height inside that
// frame. Insert rows use instance 63 + slot with that kind's ids per instance. Kind 8 has 6, so
// insert slot 0's radio row is 3776 + 6 × 63 + 5. Kind 5 has 4, so slot 5's bar is 2879 + 4 × 68 +
// 3. Frames 72 and 77 carry ids five apart, one per slot.
TEST_F(EffectFramesTest, KindPanelsSitWhereTheSkinLabelsThem) {
    // Panels of send slot 0 (instance 0) and of insert slot 0 (instance 63).
    const LayoutRow rows[] = {
        {sendKindFrame(0, 0), 878, kKnob, 11, 18, 28, 26},
        {sendKindFrame(0, 0), 882, kMenu, 40, 62, 40, 12},
        {sendKindFrame(0, 1), 1223 + 2, kKnob, 48, 9, 28, 26},
        {sendKindFrame(0, 1), 1223 + 6, kMenu, 130, 50, 40, 12},
        {sendKindFrame(0, 2), 1706 + 5, kButton, 143, 40, 17, kAny},
        {sendKindFrame(0, 3), 2120 + 5, kRadio, 32, 64, 60, kAny},
        {sendKindFrame(0, 4), 2534 + 2, kKnob, 101, 32, 28, 26},
        {sendKindFrame(0, 5), 2879 + 2, kBar, 9, 47, 160, 8},
        {sendKindFrame(0, 5), 2879 + 3, kBar, 9, 60, 160, 8},
        {sendKindFrame(0, 5), 2879 + 1, kMenu, 73, 15, 32, 12},
        {sendKindFrame(0, 6), 3155 + 2, kKnob, 88, 8, 22, 22},
        {sendKindFrame(0, 7), 3500 + 3, kKnob, 138, 0, 28, 26},
        {sendKindFrame(0, 8), 3776 + 3, kKnob, 118, 41, 22, 22},
        {sendKindFrame(0, 8), 3776 + 5, kRadio, 32, 64, 60, kAny},
        {insertKindFrame(0, 8), 3776 + 6 * 63 + 5, kRadio, 32, 64, 60, kAny},
        {insertKindFrame(5, 5), 2879 + 4 * 68 + 3, kBar, 9, 60, 160, 8},
        {72, 4608, kButton, 7, 4, 19, kAny},
        {72, 4677, kMenu, 20, 4, 80, 14},
        {77, 4613, kButton, 7, 4, 19, kAny},
        {77, 4682, kMenu, 20, 4, 80, 14},
    };
    for (const LayoutRow& row : rows) check(row);
}

// Instances 0 to 62 are send slots and 63 to 68 are insert slots. Each one must hold a panel for
// every kind, with exactly that kind's count of views.
TEST_F(EffectFramesTest, EveryInstanceHasEveryKindsPanel) {
    for (const EffectKind& kind : effectKinds()) {
        // The kind's index is its offset from the table's start, which relies on effectKinds()
        // being contiguous storage.
        const int k = int(&kind - effectKinds().data());
        for (int i = 0; i < 69; ++i) {
            const int frame = i < 63 ? sendKindFrame(i, k) : insertKindFrame(i - 63, k);
            EXPECT_EQ(editor->getSubFrame(frame)->getNbViews(), kind.idsPerInstance) << frame;
            EXPECT_NE(controlIn(*editor, frame, effectFirstId(k, i)), nullptr) << frame;
        }
    }
}

// Buses sit three to a page from frame 14, so bus 6 lands on 14 + 6 / 3 = 16, in row 6 % 3 = 0.
// Column 2 is 360 pixels right of the first column. The button sits 21 above the row's 104, and
// the menu sits 20 to its right.
TEST_F(EffectFramesTest, SendSlotTwentyIsOnTheTopRowOfLoopOnesSendPage) {
    // Bus 6, slot 2: page 2 (frame 16), row 0, column 2.
    EXPECT_EQ(sendPageFrame(6), 16);
    check({16, 4545 + 20, kButton, 51 + 360, 104 - 21, 19, kAny});
    check({16, 4614 + 20, kMenu, 51 + 360 + 20, 104 - 21, 80, 14});
    // The parameters go straight to the instrument, and applyFrameSwitches(-1) is then called to
    // lay the frames out for them, as the other frame tests do after several writes.
    instrument->setIntParameter(kEditMode, 1);
    instrument->setIntParameter(kEditPage, 4);  // loop slot 1
    instrument->setIntParameter(4614 + 20, 4);  // reverb
    editor->applyFrameSwitches(-1);
    EXPECT_TRUE(shown(16));
    EXPECT_TRUE(shown(sendKindFrame(20, 4)));
    // The reverb panel takes the slot's column x of 411 and a top one pixel above the row's 104.
    EXPECT_EQ(editor->getSubFrame(sendKindFrame(20, 4))->getViewSize().left, 51 + 360);
    EXPECT_EQ(editor->getSubFrame(sendKindFrame(20, 4))->getViewSize().top, 104 - 1);
}

// Ids 5514 and 5237 are the ones the page images test calls kBrowserState and kPadInsertSelector.
// 4677 + 1 is the kind menu of insert slot 1.
TEST_F(EffectFramesTest, TheKindMenuSwitchesItsPanel) {
    instrument->setIntParameter(kEditMode, 0);
    instrument->setIntParameter(kEditPage, 0);
    instrument->setIntParameter(5514, 0);
    instrument->setIntParameter(5237, 1);  // pad insert slot 2 shown
    for (int kind = 0; kind < 9; ++kind) {
        instrument->setIntParameter(4677 + 1, kind);
        editor->applyFrameSwitches(-1);
        // For each choice, exactly one of the slot's nine kind frames is shown, and it holds the
        // controls of instance 63 + 1 = 64.
        for (int other = 0; other < 9; ++other)
            EXPECT_EQ(shown(insertKindFrame(1, other)), other == kind) << kind << " " << other;
        EXPECT_NE(controlIn(*editor, insertKindFrame(1, kind), effectFirstId(kind, 64)), nullptr);
    }
}

// Rows are 171 pixels apart from y 104, so bus 4 sits on page 15 at y 275. Each bus owns ten ids
// from 4190, three from 4415 and one from 4518. Knob positions are a centre minus half the knob:
// 11 for the 22 by 22 knobs, and 14, 13 for the 28 by 26 ones.
TEST_F(EffectFramesTest, EachBusSitsOnItsRowWithItsEqualiserButtonLeftOfTheOrigin) {
    for (int b = 0; b < kSendBuses; ++b) {
        const int page = 14 + b / 3;
        const int y = 104 + 171 * (b % 3);
        const int origin = 620;
        check({page, 4518 + b, kButton, origin - 25, y - 32, 19, kAny});
        check({page, 4190 + 10 * b, kKnob, origin + 29 - 11, y - 11, 22, 22});
        check({page, 4199 + 10 * b, kKnob, origin + 122 - 11, y + 31 - 11, 22, 22});
        check({page, 4194 + 10 * b, kKnob, origin + 60 - 11, y + 62 - 11, 22, 22});
        check({page, 4415 + 3 * b, kKnob, 828 - 14, y - 13, 28, 26});
        check({page, 4416 + 3 * b, kMenu, 818, y + 30, 20, 10});
        check({page, 4417 + 3 * b, kKnob, 828 - 14, y + 63 - 13, 28, 26});
    }
}

// The bar's text must equal what the host reads for the parameter: sixteen characters, one per
// step.
TEST_F(EffectFramesTest, TheGateStepBarsShowTheirPatternText) {
    auto* bar = dynamic_cast<COnOffBar*>(controlIn(*editor, sendKindFrame(0, 5), 2879 + 2));
    ASSERT_NE(bar, nullptr);
    char text[320] = {};
    editor->instrument()->getParameterDisplayText(2879 + 2, text, 320);
    EXPECT_EQ(bar->getText(), text);
    EXPECT_EQ(bar->getText().size(), 16u) << bar->getText();
}

TEST_F(EffectFramesTest, AClickOnAGateStepFlipsThatStepOfThePattern) {
    const int left = 2879 + 2;
    auto* bar = dynamic_cast<COnOffBar*>(controlIn(*editor, sendKindFrame(0, 5), left));
    ASSERT_NE(bar, nullptr);
    auto text = [&] {
        char out[320] = {};
        editor->instrument()->getParameterDisplayText(left, out, 320);
        return std::string(out);
    };
    const std::string before = text();
    ASSERT_EQ(before.size(), 16u);
    // Two sixteenths of the width plus one pixel lands inside the third step rather than on its
    // edge. Two pixels below the top keeps the point inside the bar.
    CPoint third(bar->getViewSize().left + 2 * bar->getViewSize().width() / 16 + 1,
                 bar->getViewSize().top + 2);
    bar->mouse(nullptr, third, kLButton);
    std::string flipped = before;
    // Only step 2 flips between '0' and '1'; the other fifteen characters must stay as they were.
    flipped[2] = before[2] == '0' ? '1' : '0';
    EXPECT_EQ(text(), flipped);
    // The bar's own text is compared only after refreshBinding carries the parameter's new text
    // back to it.
    editor->refreshBinding(left, false);
    EXPECT_EQ(bar->getText(), flipped);
}

}  // namespace
}  // namespace editor_test
