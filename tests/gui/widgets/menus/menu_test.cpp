// List parameter menus: items from the instrument's table, prefixes gathered
// into sub-menus, values of the whole list.
#include <gtest/gtest.h>

#include "gui/widgets/menus/c_menu_with_sub.h"
#include "gui/widgets/widget_bench.h"
#include "tests/platform/gui/menu_marks.h"

namespace widgets_test {
namespace {

// Picks a scripted entry of the clicked menu or of one of its sub-menus.
class ScriptedChooser : public MenuChooser {
public:
    // With `subMenu` at -1 the clicked menu itself is used; otherwise the sub-menu held at that
    // entry. Returning false when there is no such sub-menu makes the press choose nothing.
    bool choose(COptionMenu& menu, CPoint, COptionMenu*& chosen, int32_t& index) override {
        chosen = subMenu < 0 ? &menu : menu.getSubMenu(subMenu);
        index = entry;
        return chosen != nullptr;
    }
    int32_t subMenu = -1;  // the entry of the clicked menu that holds the sub-menu
    int32_t entry = 0;
};

constexpr int32_t kTag = 12;

class MenuTest : public ::testing::Test {
protected:
    // A press on a menu takes its choice from the script rather than from a pop-up.
    void SetUp() override { bench.frame->setMenuChooser(&chooser); }
    // The chooser is declared after the bench and is destroyed first, so the frame must drop its
    // pointer to it here while both still exist.
    void TearDown() override { bench.frame->setMenuChooser(nullptr); }

    // A list parameter of the items, each padded to `width`.
    void defineList(const std::vector<std::string>& items, int width, int value = 0) {
        // All items go into one string, each padded to `width` characters; `decimals` carries that
        // width and `max` is the last index. For example, with width 6, "Snare" becomes "Snare "
        // and "Kick$1" fills its six characters exactly.
        FakeSynth::Parameter p;
        p.max = int(items.size()) - 1;
        p.decimals = width;
        p.value = value;
        for (const std::string& item : items)
            p.items += item + std::string(width - item.size(), ' ');
        synth.parameters[kTag] = p;
    }
    // `strip` decides whether a sub-menu's entries drop their shared prefix: with it, "1"; without
    // it, "Kick 1".
    CMenuWithSub* makeMenu(bool strip) {
        return bench.add(new CMenuWithSub(CRect(10, 10, 110, 26), &bench.listener, kTag, &synth,
                                          kWhiteCColor, true, nullptr, nullptr, 0, strip, false,
                                          kLeftText));
    }
    static std::vector<std::string> entries(const COptionMenu* menu) {
        std::vector<std::string> texts;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i) texts.push_back(menu->getEntry(i));
        return texts;
    }

    Bench bench;
    FakeSynth synth{&bench.input};
    ScriptedChooser chooser;
    // "Kick$" and "Tom$" each have two items sharing a prefix, while "Snare" stands alone; item
    // indices 0 to 4 map to values 0, 0.25, 0.5, 0.75 and 1.
    const std::vector<std::string> drums{"Kick$1", "Kick$2", "Snare", "Tom$A", "Tom$B"};
};

using Texts = std::vector<std::string>;
using Marks = std::vector<int32_t>;
using gui_test::markedEntries;

TEST_F(MenuTest, SharedPrefixesBecomeSubMenusAfterThePlainItems) {
    struct Case {
        bool strip;
        Texts kick, tom;
    };
    for (const Case& c : {Case{true, {"1", "2"}, {"A", "B"}},
                          Case{false, {"Kick 1", "Kick 2"}, {"Tom A", "Tom B"}}}) {
        defineList(drums, 6);
        CMenuWithSub* menu = makeMenu(c.strip);
        // Plain items come first, followed by one entry per shared prefix in order of first
        // appearance.
        EXPECT_EQ(entries(menu), (Texts{"Snare", "Kick", "Tom"}));
        ASSERT_EQ(menu->getSubMenuCount(), 2);
        EXPECT_EQ(entries(menu->getSubMenuAt(0)), c.kick);
        EXPECT_EQ(entries(menu->getSubMenuAt(1)), c.tom);
    }
}

TEST_F(MenuTest, ChoicesReportTheirItemOverTheWholeList) {
    struct Case {
        int32_t subMenu, entry;
        float value;
    };
    defineList(drums, 6);
    makeMenu(true);
    // Top-menu entries are Snare (0), Kick (1) and Tom (2). {1, 1} is Kick$2, item 1, giving 1/4 =
    // 0.25. {-1, 0} is Snare, item 2, giving 0.5. {2, 1} is Tom$B, item 4, giving 1. {1, 0} is
    // Kick$1, giving 0.
    for (Case c : {Case{1, 1, 0.25f}, Case{-1, 0, 0.5f}, Case{2, 1, 1.0f}, Case{1, 0, 0.0f}}) {
        bench.listener.reports.clear();
        chooser.subMenu = c.subMenu;
        chooser.entry = c.entry;
        bench.press({20, 15}, kLButton);
        ASSERT_EQ(bench.listener.reports.size(), 1u);
        EXPECT_FLOAT_EQ(bench.listener.reports[0].value, c.value);
    }
}

TEST_F(MenuTest, NormalizedValueSelectsTheItemInItsSubMenu) {
    defineList(drums, 6);
    CMenuWithSub* menu = makeMenu(true);
    // 0.26 * 4 = 1.04 picks item 1, Kick$2, which is entry 1 of the first sub-menu. 7 and -3 are
    // held to items 4 and 0.
    menu->setNormalizedValue(0.26f);
    EXPECT_EQ(menu->getCurrentItem(), 1);
    EXPECT_EQ(menu->menuOfItem(1), menu->getSubMenuAt(0));
    EXPECT_EQ(menu->getSubMenuAt(0)->getCurrent(), 1);
    menu->setNormalizedValue(7.0f);
    EXPECT_EQ(menu->getCurrentItem(), 4);
    menu->setNormalizedValue(-3.0f);
    EXPECT_EQ(menu->getCurrentItem(), 0);
}

TEST_F(MenuTest, WheelAtTheLastItemStaysAndReportsItAgain) {
    defineList(drums, 6, 4);
    CMenuWithSub* menu = makeMenu(true);
    EXPECT_EQ(menu->getCurrentItem(), 4);
    // A positive wheel step moves towards higher items. At item 4 it stays put but still reports
    // 1.0; the step back reports item 3 as 3/4 = 0.75.
    EXPECT_TRUE(bench.wheel({20, 15}, 1));
    EXPECT_EQ(menu->getCurrentItem(), 4);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    EXPECT_FLOAT_EQ(bench.listener.reports[0].value, 1.0f);
    EXPECT_TRUE(bench.wheel({20, 15}, -1));
    EXPECT_FLOAT_EQ(bench.listener.reports[1].value, 0.75f);
}

TEST_F(MenuTest, SingleItemListReportsZero) {
    defineList({"Only"}, 4);
    makeMenu(true);
    bench.press({20, 15}, kLButton);
    ASSERT_EQ(bench.listener.reports.size(), 1u);
    // With one item the last index is 0, and the press reports 0.
    EXPECT_FLOAT_EQ(bench.listener.reports[0].value, 0.0f);
}

TEST_F(MenuTest, DollarWithoutNeighbourShowsABlank) {
    defineList({"Kick$1", "Snare", "Tom$A"}, 6);
    // A "$" whose prefix no other item shares makes no sub-menu; the item stays plain, with a
    // blank in place of the "$".
    EXPECT_EQ(entries(makeMenu(true)), (Texts{"Kick 1", "Snare", "Tom A"}));
}

// Lists beyond 256 items and 32 groups keep every item.
TEST_F(MenuTest, LongListsKeepEveryItem) {
    std::vector<std::string> items;
    // 300 items in pairs, "G0$0", "G0$1", "G1$2" and so on, make 150 groups. "Last" is the only
    // plain item, so it comes first among the 151 entries. With 301 items the last index is 300,
    // and 299 / 300 picks item 299.
    for (int i = 0; i < 300; ++i)
        items.push_back("G" + std::to_string(i / 2) + "$" + std::to_string(i));
    items.push_back("Last");
    defineList(items, 10);
    CMenuWithSub* menu = makeMenu(true);
    EXPECT_EQ(menu->getSubMenuCount(), 150);
    EXPECT_EQ(menu->getNbEntries(), 151);
    EXPECT_EQ(menu->getEntry(0), "Last");
    EXPECT_EQ(entries(menu->getSubMenuAt(149)), (Texts{"298", "299"}));
    menu->setNormalizedValue(299.0f / 300.0f);
    EXPECT_EQ(menu->getCurrentItem(), 299);
}

TEST_F(MenuTest, BadItemTablesGiveAnEmptyMenu) {
    struct Case {
        int width, min, max;
    };
    // A width of 0, a width of 320, and a min above the max. The item string is always built at
    // width 6 or more; only `decimals`, `min` and `max` are then overwritten, so the table
    // disagrees with its width.
    for (Case c : {Case{0, 0, 4}, Case{320, 0, 4}, Case{6, 4, 0}}) {
        defineList(drums, std::max(c.width, 6));
        synth.parameters[kTag].decimals = c.width;
        synth.parameters[kTag].min = c.min;
        synth.parameters[kTag].max = c.max;
        CMenuWithSub* menu = makeMenu(true);
        EXPECT_EQ(menu->getNbEntries(), 0) << c.width;
        menu->setNormalizedValue(0.5f);
        EXPECT_FLOAT_EQ(menu->getValue(), 0.0f);
        // The wheel is still handled, and returns true, on an empty menu.
        EXPECT_TRUE(bench.wheel({20, 15}, 1));
    }
}

TEST_F(MenuTest, SimpleMenuListsItemsInOrderAndClampsItsValue) {
    defineList(drums, 6, 2);
    auto* menu = bench.add(new CMenuSimple(CRect(10, 40, 110, 56), &bench.listener, kTag, &synth,
                                           kWhiteCColor, true, nullptr, nullptr, kCheckStyle, true,
                                           false, kLeftText));
    // The plain list menu keeps the table order and makes no sub-menus, showing each "$" as a
    // blank; a start value of 2 checks entry 2 in the check style.
    EXPECT_EQ(entries(menu), (Texts{"Kick 1", "Kick 2", "Snare", "Tom A", "Tom B"}));
    EXPECT_EQ(menu->getCurrent(), 2);
    EXPECT_TRUE(menu->isChecked(2));
    menu->setNormalizedValue(3.0f);
    EXPECT_EQ(menu->getCurrent(), 4);
    menu->setNormalizedValue(-1.0f);
    EXPECT_EQ(menu->getCurrent(), 0);
}

// Whatever chose the value, at fill, in the pop-up or by the host, the
// opened menu marks one entry, the chosen one: the editor's menus and the
// plain list menus, with the kit's check style and without.
TEST_F(MenuTest, TheOpenedMenuMarksTheChosenEntryAlone) {
    // There is no "$" in these items, so the sub-menu kind has no sub-menus either, and every
    // menu's entries line up with the items.
    defineList({"Delay", "Flanger", "Reverb", "Gator"}, 8, 2);
    auto simple = [&](int32_t top, int32_t style) {
        return bench.add(new CMenuSimple(CRect(10, top, 110, top + 16), &bench.listener, kTag,
                                         &synth, kWhiteCColor, true, nullptr, nullptr, style, true,
                                         false, kLeftText));
    };
    const std::vector<COptionMenu*> menus{makeMenu(true), simple(40, 0), simple(70, kCheckStyle)};
    for (COptionMenu* menu : menus) {
        const CRect r = menu->getViewSize();
        EXPECT_EQ(markedEntries(*menu), Marks{2}) << r.top;
        for (int32_t entry : {0, 3, 1}) {
            chooser.entry = entry;
            bench.press({r.left + 5, r.top + 5}, kLButton);
            EXPECT_EQ(markedEntries(*menu), Marks{entry}) << r.top;
        }
        // With four items, 2/3 of the last index 3 is item 2, the value a host would set.
        static_cast<CMenuSimple*>(menu)->setNormalizedValue(2.0f / 3.0f);
        EXPECT_EQ(markedEntries(*menu), Marks{2}) << r.top;
    }
}

// With sub-menus, the way to the chosen item is marked, and no sub-menu
// that does not hold it marks anything.
TEST_F(MenuTest, OnlyTheWayToTheChosenItemIsMarked) {
    // The start value 1 is Kick$2: entry 1 (Kick) of the top menu, entry 1 of Kick, and nothing in
    // Tom.
    defineList(drums, 6, 1);  // Snare | Kick: 1, 2 | Tom: A, B
    CMenuWithSub* menu = makeMenu(true);
    CSubMenuVx* kick = menu->getSubMenuAt(0);
    CSubMenuVx* tom = menu->getSubMenuAt(1);
    auto marks = [&] {
        return std::vector<Marks>{markedEntries(*menu), markedEntries(*kick), markedEntries(*tom)};
    };
    EXPECT_EQ(marks(), (std::vector<Marks>{{1}, {1}, {}}));
    chooser.subMenu = 2;
    chooser.entry = 0;
    // Choosing Tom A (sub-menu at entry 2, entry 0) moves the marks to top entry 2 and Tom's entry
    // 0, and clears Kick.
    bench.press({20, 15}, kLButton);
    EXPECT_EQ(marks(), (std::vector<Marks>{{2}, {}, {0}}));
    chooser.subMenu = -1;
    bench.press({20, 15}, kLButton);
    EXPECT_EQ(marks(), (std::vector<Marks>{{0}, {}, {}}));
    // Value 0 is Kick$1, and the wheel step after it moves to Kick$2, inside the same sub-menu.
    menu->setNormalizedValue(0.0f);
    EXPECT_EQ(marks(), (std::vector<Marks>{{1}, {0}, {}}));
    EXPECT_TRUE(bench.wheel({20, 15}, 1));
    EXPECT_EQ(marks(), (std::vector<Marks>{{1}, {1}, {}}));
}

TEST_F(MenuTest, ClickedMenuTellsWhereTheGestureStartedWithItsButton) {
    defineList(drums, 6);
    CMenuWithSub* menu = makeMenu(true);
    chooser.subMenu = 1;
    // A right-button press whose choice comes from the sub-menu at entry 1 must still report
    // exactly one value.
    bench.press({20, 15}, kRButton, 0);
    EXPECT_TRUE(menu->isRightButtonGesture());
    EXPECT_EQ(bench.listener.clicks, (std::vector<bool>{false}));
    // A choice made in a sub-menu is not the clicked menu's gesture.
    EXPECT_FALSE(menu->getSubMenuAt(0)->isRightButtonGesture());
    EXPECT_EQ(bench.listener.reports.size(), 1u);
}

}  // namespace
}  // namespace widgets_test
