// The pad page's insert kind menus, opened by clicks on the built editor:
// after every choice, made in the pop-up or by the host's automation while
// the window is open, the menu opened again marks one entry, the chosen one.
#include "tests/platform/gui/menu_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_option_menu.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

using param_id::kBrowserState;
using param_id::kEditMode;
using param_id::kEditPage;
constexpr int kShownPadInsert = param_id::kPadInsertSelector;
constexpr int kFirstPadInsertKind = param_id::kFirstInsertKind;
const std::vector<std::string> kKinds{"Delay", "PingPong", "Flanger",    "Filter", "Reverb",
                                      "Gator", "WahWah",   "Compressor", "Crusher"};

// Picks the entry of the clicked menu with the wanted text; with none
// wanted, only remembers the menu the click opened.
class Chooser : public MenuChooser {
public:
    bool choose(COptionMenu& menu, CPoint, COptionMenu*& chosen, int32_t& index) override {
        opened = &menu;
        for (int32_t i = 0; i < menu.getNbEntries() && !wanted.empty(); ++i) {
            if (menu.getEntry(i) != wanted) continue;
            chosen = &menu;
            index = i;
            return true;
        }
        return false;
    }
    std::string wanted;
    COptionMenu* opened = nullptr;
};

class MenuMarksTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
        instrument->setIntParameter(kEditMode, 0);
        instrument->setIntParameter(kEditPage, 0);
        instrument->setIntParameter(kBrowserState, 0);
        editor->getFrame()->setMenuChooser(&chooser);
    }
    void TearDown() override {
        editor->getFrame()->setMenuChooser(nullptr);
        EditorFixture::TearDown();
    }
    // The pad page with insert slot `slot` shown.
    void showSlot(int slot) {
        instrument->setIntParameter(kShownPadInsert, slot);
        editor->applyFrameSwitches(-1);
        editor->idle();
    }
    // A click on the middle of a binding's menu, as a musician's.
    void click(int binding) {
        const CView* menu = editor->controlSlot(binding).valueControl;
        ASSERT_NE(menu, nullptr) << binding;
        const CRect r = menu->getMouseableArea();
        const CPoint where = menu->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
        clickAt(where);
    }
    void choose(int binding, const std::string& kind) {
        chooser.wanted = kind;
        click(binding);
        chooser.wanted.clear();
    }
    // The entries the menu's pop-up marks when it is opened again.
    std::vector<int32_t> marksWhenOpened(int binding) {
        chooser.opened = nullptr;
        click(binding);
        if (!chooser.opened) return {-1};
        EXPECT_EQ(chooser.opened, editor->controlSlot(binding).valueControl);
        return gui_test::markedEntries(*chooser.opened);
    }

    Chooser chooser;
};

TEST_F(MenuMarksTest, AfterEachKindChosenInThePopUpTheMenuMarksThatKindAlone) {
    for (int slot : {0, 1}) {
        showSlot(slot);
        const int binding = kFirstPadInsertKind + slot;
        for (int kind : {7, 0, 4, 5, 8, 1, 2, 3, 6}) {
            choose(binding, kKinds[size_t(kind)]);
            EXPECT_EQ(parameter(binding), kind) << slot;
            EXPECT_EQ(marksWhenOpened(binding), std::vector<int32_t>{kind})
                << "slot " << slot << ", " << kKinds[size_t(kind)];
        }
    }
}

TEST_F(MenuMarksTest, AKindTheHostAutomatesIsTheOneMarked) {
    showSlot(0);
    choose(kFirstPadInsertKind, "Compressor");
    for (int kind : {0, 8, 3}) {
        instrument->setParameterAutomated(kFirstPadInsertKind, float(kind) / 8.0f);
        editor->idle();
        EXPECT_EQ(marksWhenOpened(kFirstPadInsertKind), std::vector<int32_t>{kind})
            << kKinds[size_t(kind)];
    }
}

}  // namespace
}  // namespace editor_test
