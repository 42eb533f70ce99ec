// The helper menus of the librarian pages: their values, their menus and
// what a choice writes.
#include "gui/editor/librarian/search_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/menus/c_menu_simple.h"
#include "librarian_test_doubles.h"
#include "tests/platform/gui/menu_marks.h"

namespace {

using namespace GUI;
using namespace librarian_editor_test;
using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianPadItem_c;
using vintrel::gui::CMenuSimple;
using Names = std::vector<std::string>;

// Checks the librarian's helper menus. fillSearchHelpers collects lower-cased description, user
// and style values from the engines' items, and each SearchHelperListener fills an attached
// CMenuSimple from its names. A choice writes the chosen name into the target part's text field,
// and with kCurrentSound as the slot it asks CurrentSound which sound to write. Names added after
// filling join only that listener's menu. kSDescription is the sound part's parameter used as a
// target here.
constexpr int kSDescription = 90;

// Supplies the sound a kCurrentSound target writes into and counts editor refreshes.
class CurrentSound : public SearchHelperSynth_i {
public:
    int currentSound() const override { return sound; }
    void refreshEditor() override { ++refreshes; }
    int sound = 0;
    int refreshes = 0;
};

// A simple menu without an instrument: its entries are only what it is given.
CMenuSimple* newMenu(SearchHelperListener& listener) {
    return new CMenuSimple(vintrel::gui::CRect(0, 0, 80, 14), &listener, 0, nullptr,
                           vintrel::gui::CColor(), false, nullptr, nullptr, 0, false, false,
                           vintrel::gui::kLeftText);
}

// The menu's entry texts in menu order.
Names entries(const CMenuSimple& menu) {
    Names out;
    for (int32_t i = 0; i < menu.getNbEntries(); ++i) out.push_back(menu.getEntry(i));
    return out;
}

// The user picks entry `index` of the menu.
void choose(SearchHelperListener& listener, CMenuSimple& menu, int32_t index) {
    // Set the entry first, then notify the listener as the menu would, with no control of its own.
    menu.setCurrent(index);
    listener.valueChanged(nullptr, &menu);
}

class SearchHelpersTest : public ::testing::Test {
protected:
    // All these pad items are named "pad"; only the description and user1 differ.
    void addPad(const char* description, const char* user1) {
        LibrarianPadItem_c item;
        item.name = "pad";
        item.description = description;
        item.user1 = user1;
        pads.addItem(item, true);
    }

    // The pad description helper's menu, filled from a pad described "Deep"
    // and one without a description.
    CMenuSimple* deepAndBlankMenu() {
        // The menu that results holds "" then "deep".
        addPad("Deep", "");
        addPad("", "");
        fillSearchHelpers(helpers, pads, loops, kits);
        CMenuSimple* menu = newMenu(helpers.padDescription);
        helpers.padDescription.attachMenu(menu);
        return menu;
    }

    CurrentSound synth;
    SearchHelpers helpers{&synth};
    CountingEngine<Tool::Search::PadEngine> pads{Tool::Search::kPadEngineLists};
    CountingEngine<Tool::Search::LoopEngine> loops{Tool::Search::kLoopEngineLists};
    CountingEngine<Tool::Search::KitEngine> kits{Tool::Search::kKitEngineLists};
    SearchFieldParts parts;
};

// "Deep", "deep" and "DEEP" collapse into one "deep". Byte order puts "" before " airy" (a blank),
// then "808 style" (a digit), then the lower-case words. user1 "Mine" gives one "mine", a kit
// without user1 gives one empty value, and no loop items means no loop values.
TEST_F(SearchHelpersTest, ValuesAreLowerCasedOnceInByteOrderWithDigitsBlanksAndEmptyFirst) {
    for (const char* description : {"Deep", "deep", "DEEP", "bright", "808 style", " airy", ""}) {
        addPad(description, "Mine");
    }
    LibrarianKitItem_c kit;
    kit.style = "Rock";
    kits.addItem(kit, true);
    fillSearchHelpers(helpers, pads, loops, kits);
    EXPECT_EQ(helpers.padDescription.getNames(),
              (Names{"", " airy", "808 style", "bright", "deep"}));
    EXPECT_EQ(helpers.padUser1.getNames(), (Names{"mine"}));
    EXPECT_EQ(helpers.kitStyle.getNames(), (Names{"rock"}));
    EXPECT_EQ(helpers.kitUser1.getNames(), (Names{""}));
    EXPECT_TRUE(helpers.loopDescription.getNames().empty());
}

// With kCurrentSound as the slot, the choice writes into sound 12, the one CurrentSound reports,
// and refreshes once. Entry 0 writes an empty text. The stray entry at index 2 has no name behind
// it, so it writes nothing and the refresh count stays at 2.
TEST_F(SearchHelpersTest, AChoiceWritesTheLowerCasedTextIntoTheCurrentSoundsField) {
    CMenuSimple* menu = deepAndBlankMenu();
    helpers.padDescription.setTarget(&parts.sounds, kSDescription,
                                     SearchHelperListener::kCurrentSound);
    EXPECT_EQ(entries(*menu), (Names{"", "deep"}));

    synth.sound = 12;
    choose(helpers.padDescription, *menu, 1);
    std::string text;
    parts.sounds.getTextString(12, kSDescription, text);
    EXPECT_EQ(text, "deep");
    EXPECT_EQ(synth.refreshes, 1);

    choose(helpers.padDescription, *menu, 0);
    parts.sounds.getTextString(12, kSDescription, text);
    EXPECT_EQ(text, "");

    menu->addEntry("stray");  // an entry beyond the names writes nothing
    choose(helpers.padDescription, *menu, 2);
    EXPECT_EQ(synth.refreshes, 2);
    menu->forget();
}

// A value that joins the menu moves the one chosen last, which stays marked
// in its new place.
TEST_F(SearchHelpersTest, ARefilledMenuStillMarksTheValueChosenLast) {
    // Choosing "deep" at index 1 and then adding "Bright" puts "bright" ahead of it, so the mark
    // follows "deep" to index 2.
    CMenuSimple* menu = deepAndBlankMenu();
    choose(helpers.padDescription, *menu, 1);
    helpers.padDescription.addName("Bright");
    EXPECT_EQ(entries(*menu), (Names{"", "bright", "deep"}));
    EXPECT_EQ(gui_test::markedEntries(*menu), std::vector<int32_t>{2});
    menu->forget();
}

// A fixed slot 0 of loops[3] is the target, not the current sound; the other loop parts stay
// empty.
TEST_F(SearchHelpersTest, ALoopChoiceWritesIntoTheShownLoopSlotsField) {
    LibrarianLoopItem_c loop;
    loop.description = "Dusty";
    loops.addItem(loop, true);
    fillSearchHelpers(helpers, pads, loops, kits);
    CMenuSimple* menu = newMenu(helpers.loopDescription);
    helpers.loopDescription.attachMenu(menu);
    helpers.loopDescription.setTarget(&parts.loops[3], WaveSlicer_c::kSLoopDescription, 0);
    choose(helpers.loopDescription, *menu, 0);
    std::string text;
    parts.loops[3].getTextString(0, WaveSlicer_c::kSLoopDescription, text);
    EXPECT_EQ(text, "dusty");
    parts.loops[0].getTextString(0, WaveSlicer_c::kSLoopDescription, text);
    EXPECT_EQ(text, "");
    menu->forget();
}

// noSynth has a target but no synth, and helpers.kitStyle has a synth but no target; a choice
// through either writes nothing and causes no refresh.
TEST_F(SearchHelpersTest, WithoutATargetAChoiceIsIgnored) {
    SearchHelperListener noSynth(nullptr);
    noSynth.addName("x");
    CMenuSimple* menu = newMenu(noSynth);
    noSynth.attachMenu(menu);
    noSynth.setTarget(&parts.kit, KitGlo_c::kSearchStyle, 0);
    choose(noSynth, *menu, 0);
    helpers.kitStyle.addName("x");
    helpers.kitStyle.attachMenu(menu);
    choose(helpers.kitStyle, *menu, 0);
    std::string text;
    parts.kit.getTextString(0, KitGlo_c::kSearchStyle, text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(synth.refreshes, 0);
    menu->forget();
}

// "Punchy" joins in order as "punchy", and "DEEP" adds nothing because "deep" is there.
// otherInstance, filled from the same engines, keeps its own two values.
TEST_F(SearchHelpersTest, ASavedNewValueJoinsThisMenuInOrderAndNoOther) {
    addPad("deep", "");
    addPad("warm", "");
    fillSearchHelpers(helpers, pads, loops, kits);
    SearchHelpers otherInstance(&synth);
    fillSearchHelpers(otherInstance, pads, loops, kits);
    CMenuSimple* menu = newMenu(helpers.padDescription);
    helpers.padDescription.attachMenu(menu);

    helpers.padDescription.addName("Punchy");
    helpers.padDescription.addName("DEEP");
    EXPECT_EQ(entries(*menu), (Names{"deep", "punchy", "warm"}));
    EXPECT_EQ(otherInstance.padDescription.getNames(), (Names{"deep", "warm"}));
    menu->forget();
}

}  // namespace
