// The loop pages' main frames: every control of loop k by its id strides,
// the slice selector and sample display of each loop, the one external
// editor menu shown on all six pages, and a file dropped on a loop display.
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/loops/loop_main_frame.h"
#include "gui/editor/loops/loop_sample_display.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_drag_source.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/menus/c_menu_with_sub.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// The height given to the on/off button rows in the layout table below, where the other rows give
// a pixel height.
constexpr int kAny = -1;

// The instrument, recording the file drops that reach its editor-data entry.
class DropRecordingVintrel : public TestVintrel {
public:
    using TestVintrel::TestVintrel;
    // Only DraggedFilePath_c payloads are copied into drops; every payload, recorded or not, still
    // goes on to the base instrument, so recording changes no handling.
    void handleEditorData(int id, PSUData_i* payload) override {
        if (auto* drop = dynamic_cast<DraggedFilePath_c*>(payload))
            drops.push_back({id, drop->viewName, drop->tag, drop->paths});
        TestVintrel::handleEditorData(id, payload);
    }
    struct Drop {
        int id;
        std::string viewName;
        int tag;
        std::vector<std::string> paths;
    };
    std::vector<Drop> drops;
};

class LoopPagesTest : public EditorFixture {
protected:
    // The fixture's instrument is replaced by a recording one before any editor exists, so the
    // editor installed next is built on it; the instrument opens before the editor's window, which
    // has no parent.
    void SetUp() override {
        EditorFixture::SetUp();
        // The raw pointer is taken before ownership moves into instrument, which keeps the object
        // alive for as long as recorder is used.
        auto recording = vst2::makeOwnedEffect<DropRecordingVintrel>(8, 8);
        recorder = recording.get();
        instrument = std::move(recording);
        editor = vintrel::gui::installVintrelEditor(*instrument);
        instrument->open();
        ASSERT_TRUE(editor->open(nullptr));
    }
    DropRecordingVintrel* recorder = nullptr;
};

// Each loop k has frame 26 + k and three id strides: 9 per loop for one block, 1 for another, 22
// for the display group; only 5574 repeats unchanged in all six frames. For k = 3: frame 29, first
// touch area 5426 + 27 = 5453, text field 5004, sample display 5261 + 66 = 5327, scrollbar 5347.
TEST_F(LoopPagesTest, EveryLoopsControlsSitWhereTheSkinLabelsThem) {
    for (int k = 0; k < 6; ++k) {
        const int b = 9 * k;
        const int f = 26 + k;
        const LayoutRow rows[] = {
            {f, 5426 + b, typeid(CTouchAreaVx), 9, 29, 16, 16},
            {f, 5001 + k, typeid(CTextEdit), 26, 32, 165, 12},
            {f, 5427 + b, typeid(CTouchAreaVx), 209, 29, 16, 16},
            {f, 5420 + b, typeid(CLabelVx), 232, 32, 165, 12},
            {f, 5215 + k, typeid(CTouchAreaVx), 407, 29, 20, 14},
            {f, 5574, typeid(CMenuWithSub), 393, 32, 12, 11},
            {f, 5419 + b, typeid(COnOffButtonVx), 431, 26, 41, kAny},
            {f, 5413 + k, typeid(COnOffButtonVx), 474, 30, 15, kAny},
            {f, 5222 + k, typeid(CDragSource), 491, 27, 24, 18},
            {f, 5422 + b, typeid(CSliderRect), 591, 33, 72, 10},
            {f, 5424 + b, typeid(CPlusMinusDisplay), 518, 31, 60, 12},
            {f, 5423 + b, typeid(CSliceSelector), 15, 233, 773, 43},
            {f, 4508 + k, typeid(COnOffButtonVx), 791, 231, 51, kAny},
            {f, 4502 + k, typeid(CMenuWithSub), 790, 265, 50, 10},
            {f, 5261 + 22 * k, typeid(CSampleDisplayKQ_c), 14, 47, 827, 168},
            {f, 5280 + 22 * k, typeid(CPlusMinusDisplay), 792, 217, 49, 12},
            {f, 5281 + 22 * k, typeid(CScrollbarVx), 15, 219, 773, 9},
        };
        for (const LayoutRow& row : rows) expectLayout(*editor, row);
    }
}

// For k = 5 the 9-stride gives 5423 + 45 = 5468 and 5424 + 45 = 5469, both in frame 31; the check
// on frame 30 shows the tag is found only in its own loop's frame.
TEST_F(LoopPagesTest, LoopFivesSliceSelectorAndLengthControlFollowTheStrides) {
    EXPECT_NE(dynamic_cast<CSliceSelector*>(controlIn(*editor, 31, 5468)), nullptr);
    EXPECT_NE(dynamic_cast<CPlusMinusDisplay*>(controlIn(*editor, 31, 5469)), nullptr);
    EXPECT_EQ(controlIn(*editor, 30, 5468), nullptr);
}

// Loop two's display sits in frame 28, and its first entry 5305 equals 5261 + 22 * 2 from the
// layout table. The scroll control's second entry and the editor's slot for 5326 are checked from
// both sides.
TEST_F(LoopPagesTest, TheSampleDisplayBindsItsEntriesAndZoomScroll) {
    auto* display = dynamic_cast<CSampleDisplayKQ_c*>(controlIn(*editor, 28, loopDisplayTag(2)));
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(display->getEntryCount(), 19);
    for (int e = 0; e < 19; ++e) EXPECT_EQ(display->getEntryTag(e), 5305 + e);
    auto* scroll = dynamic_cast<CControlVx*>(controlIn(*editor, 28, 5325));
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getEntryTag(1), 5326);
    EXPECT_EQ(editor->controlSlot(5326).control, scroll);
}

// The same id is looked up in each of the six loop frames; k in the failure message names the
// frame whose menu is missing.
TEST_F(LoopPagesTest, AllSixExternalEditorMenusShowOneValue) {
    std::vector<CMenuWithSub*> menus;
    for (int k = 0; k < 6; ++k) {
        auto* menu =
            dynamic_cast<CMenuWithSub*>(controlIn(*editor, 26 + k, param_id::kExternalEditorAlias));
        ASSERT_NE(menu, nullptr) << k;
        menus.push_back(menu);
    }
    // The menus' index counts from the parameter's minimum, so max - min is the last index; it
    // must be above zero for the two passes to set different values.
    const int top = instrument->getParameterMax(param_id::kExternalEditorAlias) -
                    instrument->getParameterMin(param_id::kExternalEditorAlias);
    ASSERT_GT(top, 0);
    // The top end goes first and 0 second, so after refreshBinding each menu must follow the value
    // down as well as up.
    for (int value : {top, 0}) {
        editor->instrument()->setIntParameter(
            param_id::kExternalEditorAlias,
            instrument->getParameterMin(param_id::kExternalEditorAlias) + value);
        editor->refreshBinding(param_id::kExternalEditorAlias, true);
        for (CMenuWithSub* menu : menus) EXPECT_EQ(menu->getCurrent(), value);
    }
}

// Only the two file items are expected in the recorded paths, in the order they were added, with
// the text item left out; the drop reaches the instrument with id -1 and the display's own tag.
TEST_F(LoopPagesTest, AFileOnLoopTwosDisplayGoesToTheInstrumentWithTheDisplaysTag) {
    CDragContainer drag;
    drag.addItem(CDragContainer::kText, "not a file");
    drag.addItem(CDragContainer::kFile, "/s/loop?.wav");
    drag.addItem(CDragContainer::kFile, "/s/second.wav");
    CControl* display = controlIn(*editor, 28, 5305);
    ASSERT_NE(display, nullptr);
    display->onDrop(nullptr, &drag, {20, 20});
    ASSERT_EQ(recorder->drops.size(), 1u);
    EXPECT_EQ(recorder->drops[0].id, -1);
    EXPECT_EQ(recorder->drops[0].viewName, "CSampleDisplayKQ");
    EXPECT_EQ(recorder->drops[0].tag, 5305);
    EXPECT_EQ(recorder->drops[0].paths,
              (std::vector<std::string>{"/s/loop?.wav", "/s/second.wav"}));
}

}  // namespace
}  // namespace editor_test
