// The settings page: what it holds and where, the startup kit's chooser,
// the external editor's label, the pad map without a user map and the key
// map switch.
#include "gui/editor/settings/settings_page.h"

#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/settings/sample_browser_setup.h"
#include "gui/widgets/arranger/c_pad_arranger.h"
#include "gui/widgets/buttons/c_file_dialog_3vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/buttons/c_touch_area_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/displays/c_label_vx.h"
#include "gui/widgets/displays/c_var_display.h"
#include "instrument/settings/sys_glo_vintrel.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_text_label.h"
#include "tests/platform/os/scripted_presenter.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Every tag lookup through control() searches only this sub-frame, so each tag in the tests below
// must belong to a control placed directly in the settings page.
constexpr int kPage = kSettingsPageFrame;

// One expected control: its tag, its most-derived type, the left, top, width and height of its
// view rectangle, and a skin bitmap id; a height or bitmap equal to kAnyBitmap is not compared.
struct Row {
    int tag;
    std::type_index type;
    int left, top, width, height;
    int bitmap;
};

// Each test runs on an editor that is already open, so the page's sub-frame and controls exist
// before the test body starts.
class SettingsPageTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
    CControl* control(int tag) { return controlIn(*editor, kPage, tag); }
    // The page's own child of a type.
    template <typename T>
    T* childOf() {
        // Only direct children of the page are searched, in view order, and the first one whose
        // dynamic type is T is returned; a missing page or no match gives nullptr.
        CModulFrameVx* page = editor->getSubFrame(kPage);
        for (int i = 0; page && i < page->getNbViews(); ++i)
            if (auto* view = dynamic_cast<T*>(page->getView(i))) return view;
        return nullptr;
    }
    void press(CControl* c, CPoint where) {
        // A failed ASSERT here ends only this helper, not the test that called it; the failure is
        // still recorded against that test.
        ASSERT_NE(c, nullptr);
        c->mouse(nullptr, where, kLButton);
    }
};

TEST_F(SettingsPageTest, ControlsSitWhereThePageListsThem) {
    const std::type_index button = typeid(COnOffButtonVx), display = typeid(CVarDisplay),
                          touch = typeid(CTouchAreaVx);
    constexpr int kAny = kAnyBitmap;
    // The five on/off buttons share left 120 and width 19 and stand 18 pixels apart (tops 279,
    // 297, 315, 333, 351); their heights are skipped but their bitmaps are checked, and 5197 is
    // the only one using bitmap 129.
    const Row rows[] = {
        {5410, typeid(CLabelVx), 335, 281, 102, 12, kAny},
        {5411, typeid(CFileDialog3Vx), 445, 281, 12, 12, kAny},
        {5039, button, 120, 279, 19, kAny, 25},
        {5038, button, 120, 297, 19, kAny, 25},
        {5197, button, 120, 315, 19, kAny, 129},
        {5036, button, 120, 333, 19, kAny, 27},
        {5037, button, 120, 351, 19, kAny, 25},
        {5041, typeid(CPadArranger), 62, 58, 360, 120, kAny},
        {5089, typeid(CRadioButtonVx), 170, 12, 145, kAny, kAny},
        // The slider spans its handle's travel: centre (278, 349), margins 185 and 2.
        {5035, typeid(CSliderVx), 273, 341, 195, 18, kAny},
        {5194, typeid(CTextEdit), 580, 524, 188, 12, kAny},
        {5513, display, 102, 219, 38, 18, kAny},
        {5425, display, 262, 197, 38, 18, kAny},
        {5434, display, 262, 219, 38, 18, kAny},
        {5443, display, 262, 241, 38, 18, kAny},
        {5452, display, 422, 197, 38, 18, kAny},
        {5461, display, 422, 219, 38, 18, kAny},
        {5470, display, 422, 241, 38, 18, kAny},
        {5515, touch, 451, 321, 11, 10, kAny},
        {5516, touch, 17, 384, 36, 11, kAny},
    };
    for (const Row& r : rows) {
        CControl* c = control(r.tag);
        // Streaming the tag names the failing row; an ASSERT stops the whole test at the first tag
        // with no control.
        ASSERT_NE(c, nullptr) << r.tag;
        const CRect size = c->getViewSize();
        // typeid on the dereferenced control gives its most-derived type, so a subclass of the
        // listed type fails the row.
        EXPECT_EQ(std::type_index(typeid(*c)), r.type) << r.tag;
        EXPECT_EQ(size.left, r.left) << r.tag;
        EXPECT_EQ(size.top, r.top) << r.tag;
        EXPECT_EQ(size.width(), r.width) << r.tag;
        if (r.height != kAny) EXPECT_EQ(size.height(), r.height) << r.tag;
        if (r.bitmap != kAny) EXPECT_EQ(skinIdOf(*editor, c), r.bitmap) << r.tag;
    }
    // The text edit 5194 keeps its place on the page but ignores the mouse.
    EXPECT_FALSE(control(5194)->getMouseEnabled());
    auto* setup = childOf<GUI::SampleBrowserSetup_c>();
    ASSERT_NE(setup, nullptr);
    // CRect takes left, top, right and bottom, so the setup view spans 459 by 143 pixels starting
    // at (10, 400).
    EXPECT_EQ(setup->getViewSize(), CRect(10, 400, 469, 543));
    EXPECT_EQ(setup->getTag(), 5564);
    auto* label = childOf<CTextLabel>();
    ASSERT_NE(label, nullptr);
    // The label spans x 280 to 449 on the row at y 321, ending two pixels left of touch area 5515
    // at x 451.
    EXPECT_EQ(label->getViewSize(), CRect(280, 321, 449, 333));
}

TEST_F(SettingsPageTest, StartupKitChooserOffersOnlyKitFiles) {
    vintrel::testing::ScriptedPresenter presenter;
    CPoint where(5, 5);
    press(control(5411), where);
    // The single press must produce exactly one dialog request, and that request must carry the
    // kit title, the filter name and exactly one pattern.
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].title, "Set Startup Kit");
    EXPECT_EQ(presenter.requests[0].filterName, "KQ V format");
    EXPECT_EQ(presenter.requests[0].patterns, std::vector<std::string>{"*.KQ_V_Kit"});
}

TEST_F(SettingsPageTest, ChosenExternalEditorShowsAtOnceAndAfterReopening) {
    vintrel::testing::ScriptedPresenter presenter;
    presenter.choices.push_back("/opt/tools/wave-editor");
    CPoint where(5, 5);
    press(control(5515), where);
    // The label is read only after an idle pass.
    editor->idle();
    auto* label = childOf<CTextLabel>();
    ASSERT_NE(label, nullptr);
    // Only the last path component is shown: "/opt/tools/wave-editor" becomes "wave-editor".
    EXPECT_STREQ(label->getText(), "wave-editor");

    editor->close();
    presenter.choices.push_back("/opt/tools/other-editor");
    instrument->handleCommand(127, -1, 1, nullptr);
    ASSERT_TRUE(editor->open(nullptr));
    // The same label object comes back after the close and reopen, so the page keeps its views,
    // and only the text is expected to change.
    ASSERT_EQ(childOf<CTextLabel>(), label);
    EXPECT_STREQ(label->getText(), "other-editor");
}

TEST_F(SettingsPageTest, PadMapWithoutUserMapShowsDashesAndIgnoresClicks) {
    // Precondition: parameter 5089, which belongs to the radio button on this page, is negative
    // before anything is pressed.
    ASSERT_LT(parameter(5089), 0);
    auto* arranger = dynamic_cast<CPadArranger*>(control(5041));
    ASSERT_NE(arranger, nullptr);
    const std::vector<int> before = [&] {
        std::vector<int> keys;
        // The 48 pad parameters run from 5041 to 5088, ending just below 5089; their values are
        // recorded before the click so it can be checked afterwards.
        for (int pad = 0; pad < 48; ++pad) keys.push_back(parameter(5041 + pad));
        return keys;
    }();
    // The first, a middle and the last cell are sampled.
    for (int pad : {0, 17, 47}) EXPECT_EQ(arranger->cellText(pad), "--") << pad;
    const CRect cell = arranger->cellRect(0);
    // The click lands two pixels inside cell 0's rectangle, so it hits that cell and not its edge.
    CPoint where(cell.left + 2, cell.top + 2);
    arranger->mouse(nullptr, where, kLButton);
    for (int pad = 0; pad < 48; ++pad) EXPECT_EQ(parameter(5041 + pad), before[size_t(pad)]);
}

TEST_F(SettingsPageTest, KeyMapSwitchLetsKey84PlayPadZero) {
    const int channel = instrument->partSetting(0, SynGloIns_c::kChannel);
    // Precondition: part 0 triggers on note 35, and a note 84 at velocity 100 on its own channel
    // is refused.
    ASSERT_EQ(instrument->partSetting(0, SynGloIns_c::kTrigger), 35);
    EXPECT_FALSE(instrument->partAcceptsNote(0, NoteC_c(84, 100, channel)));
    CPoint where(5, 5);
    // 5037 is the lowest of the five on/off buttons, the one at top 351.
    press(control(5037), where);
    editor->idle();
    // After the press and an idle pass, switch kMap35To84 for part 0 reads 1 and the same note 84
    // is accepted.
    EXPECT_EQ(instrument->noteSwitches().getValue(0, SysGloVintrel_c::kMap35To84), 1);
    EXPECT_TRUE(instrument->partAcceptsNote(0, NoteC_c(84, 100, channel)));
}

}  // namespace
}  // namespace editor_test
