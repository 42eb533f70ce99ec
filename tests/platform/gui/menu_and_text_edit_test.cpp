// Menus and text fields without a window: entries and sub-menus, a scripted
// choice that becomes current in the menu holding it, and typing into a field.
#include <gtest/gtest.h>

#include "platform/gui/c_frame.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_text_edit.h"

using namespace vintrel::gui;

namespace {

// Keeps every control whose valueChanged reaches this listener, in call order, so a test can check
// both which control reported and how many times.
struct Recorder : CControlListener {
    void valueChanged(CDrawContext*, CControl* control) override { reports.push_back(control); }
    std::vector<CControl*> reports;
};

// Picks a fixed entry of a fixed menu.
struct ScriptedChooser : MenuChooser {
    // Ignores the menu and point it is given and hands back the preset menu and entry; a null pick
    // returns false, which acts as a dismissed pop-up in the last step of the choice test.
    bool choose(COptionMenu&, CPoint, COptionMenu*& menu, int32_t& index) override {
        menu = pick;
        index = entry;
        return pick != nullptr;
    }
    COptionMenu* pick = nullptr;
    int32_t entry = 0;
};

// An index passed to addEntry inserts before it, so Kick lands at 0 and pushes Snare to 1, while
// the sub-menu row is appended at 2. An index past the end reads back as an empty string, and
// setCurrent refuses 3 because the menu has only three entries.
TEST(OptionMenuTest, EntriesInsertBeforeAnIndexAndSubMenusAreHeld) {
    COptionMenu* menu = new COptionMenu({0, 0, 40, 12}, nullptr, 3);
    menu->addEntry("Snare");
    menu->addEntry("Kick", 0);
    COptionMenu* sub = new COptionMenu({0, 0, 40, 12}, nullptr, 3);
    EXPECT_TRUE(menu->addEntry(sub, "Tom"));
    sub->forget();  // the menu holds it now
    EXPECT_EQ(menu->getNbEntries(), 3);
    EXPECT_EQ(menu->getEntry(0), "Kick");
    EXPECT_EQ(menu->getEntry(1), "Snare");
    EXPECT_EQ(menu->getSubMenu(2), sub);
    EXPECT_EQ(menu->getEntry(7), "");
    EXPECT_FALSE(menu->setCurrent(3));
    menu->forget();
}

// The choice goes to the menu that holds the entry. Picking entry 1 of the sub-menu tells only the
// sub-menu's listener. A right-button press opens the menu as the left one does, and with
// kCheckStyle the chosen top entry becomes checked.
TEST(OptionMenuTest, AChosenEntryBecomesCurrentInItsMenuAndItsListenerIsTold) {
    Recorder top, inner;
    CFrame* frame = new CFrame({0, 0, 100, 40}, nullptr, nullptr);
    ScriptedChooser chooser;
    frame->setMenuChooser(&chooser);
    COptionMenu* menu = new COptionMenu({10, 10, 50, 22}, &top, 7, nullptr, nullptr, kCheckStyle);
    COptionMenu* sub = new COptionMenu({10, 10, 50, 22}, &inner, 7);
    menu->addEntry("Snare");
    menu->addEntry(sub, "Kick");
    sub->addEntry("1");
    sub->addEntry("2");
    sub->forget();
    frame->addView(menu);
    chooser.pick = sub;
    chooser.entry = 1;
    frame->mouseDown({20, 15}, kLButton);
    EXPECT_EQ(sub->getCurrent(), 1);
    // The top menu's listener stays silent here, because the chosen entry belongs to the sub-menu.
    EXPECT_EQ(inner.reports, std::vector<CControl*>{sub});
    EXPECT_TRUE(top.reports.empty());
    chooser.pick = menu;
    chooser.entry = 0;
    frame->mouseDown({20, 15}, kRButton);
    EXPECT_EQ(top.reports, std::vector<CControl*>{menu});
    EXPECT_TRUE(menu->isChecked(0));
    chooser.pick = nullptr;  // dismissed: nothing chosen, nobody told
    frame->mouseDown({20, 15}, kLButton);
    EXPECT_EQ(top.reports.size(), 1u);
    frame->forget();
}

// Return ends the edit and reports once. Escape brings back the text the second edit began with,
// and it sends no report, so the count stays at 1.
TEST(TextEditTest, TypingEditsAndReturnReportsWhileEscapeRestores) {
    Recorder listener;
    CFrame* frame = new CFrame({0, 0, 100, 40}, nullptr, nullptr);
    CTextEdit* field = new CTextEdit({0, 0, 60, 12}, &listener, 5, "Kit\xC3\xA9");
    frame->addView(field);
    VstKeyCode key;
    // The key is declined because no click has started an edit yet.
    EXPECT_EQ(field->onKeyDown(key), -1);  // not editing yet
    // Right of the centred text: the caret goes after it.
    frame->mouseDown({58, 5}, kLButton);
    EXPECT_EQ(frame->getFocusView(), field);
    key.virt = kVirtualBack;
    frame->keyDown(key);  // removes the two-byte é whole
    // After the Backspace has taken the last character as a whole, typing s turns the remaining
    // Kit into Kits.
    key = {'s', 0, 0};
    frame->keyDown(key);
    EXPECT_STREQ(field->getText(), "Kits");
    key = {0, kVirtualReturn, 0};
    frame->keyDown(key);
    EXPECT_FALSE(field->isEditing());
    EXPECT_EQ(listener.reports.size(), 1u);
    // This click starts a fresh edit, whose starting text Kits is what Escape returns to.
    frame->mouseDown({58, 5}, kLButton);
    key = {'x', 0, 0};
    frame->keyDown(key);
    key = {0, kVirtualEscape, 0};
    frame->keyDown(key);
    EXPECT_STREQ(field->getText(), "Kits");
    EXPECT_EQ(listener.reports.size(), 1u);
    frame->forget();
}

}  // namespace
