// The librarian pages: their fields and lists where the pages put them, the
// lists kept across windows, the helper menus of every window, and the loop
// page's fields aimed at the loop whose page is shown.
#include "gui/editor/librarian/librarian_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "gui/editor/control_dump.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/librarian/librarian_gui_item.h"
#include "gui/widgets/displays/c_var_display.h"
#include "gui/widgets/menus/c_menu_simple.h"
#include "instrument/content/content_folders.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/scripted_input.h"
#include "sound/sources/slicing/wave_slicer.h"

namespace editor_test {
namespace {

using vintrel::gui::CControl;
using vintrel::gui::CMenuSimple;
using vintrel::gui::CPoint;
using vintrel::gui::CRect;
using vintrel::gui::CView;

constexpr int kPadFrame = 67, kKitFrame = 68, kMidiFrame = 69, kLoopFrame = 70;
constexpr int kEditPageId = 4497;
constexpr int kBrowserStateId = 5514;
// The four page frames as getSubFrame takes them; each field, list and helper menu below is
// checked against one of these.
constexpr int kPadLibrarian = 2;
// A pad's trigger is controlSlot(kFirstTrigger + pad), so pad 12 is slot 4887 and pad 13 is slot
// 4888.
constexpr int kFirstTrigger = 4875;
// The sound part's search-name text parameter; the drag test writes kDropped into it on part 0 so
// that the pad search finds only the pad saved here.
constexpr int kPadSearchName = 88;
// Serves as both the saved pad's program name and its file name, so a pad that loads it reads back
// this name.
constexpr const char* kDropped = "Dropped Kick";

// The bound menus derive from the simple menu; the helpers' are simple menus.
bool isHelperMenu(const CView* view) {
    // typeid compares the exact dynamic type, so anything derived from CMenuSimple is rejected.
    // The null check comes first because typeid of a dereferenced null pointer throws.
    return view && typeid(*view) == typeid(CMenuSimple);
}

class LibrarianPagesTest : public EditorFixture {
protected:
    // The helper menus a page frame holds.
    int helperMenusIn(int frame) {
        // Counts the exact CMenuSimple views; a frame id with no sub-frame stops the loop at once
        // and gives 0.
        int count = 0;
        vintrel::gui::CModulFrameVx* f = editor->getSubFrame(frame);
        for (int i = 0; f && i < f->getNbViews(); ++i) count += isHelperMenu(f->getView(i)) ? 1 : 0;
        return count;
    }
    // Returns the first helper menu whose rectangle has its top-left corner at (left, top). It
    // returns null when there is no such menu or the frame is missing.
    CMenuSimple* helperMenuAt(int frame, int left, int top) {
        vintrel::gui::CModulFrameVx* f = editor->getSubFrame(frame);
        for (int i = 0; f && i < f->getNbViews(); ++i) {
            // dynamic_cast gives null for views that are not menus, and isHelperMenu turns that
            // null away.
            auto* menu = dynamic_cast<CMenuSimple*>(f->getView(i));
            if (isHelperMenu(menu) && menu->getViewSize().left == left &&
                menu->getViewSize().top == top)
                return menu;
        }
        return nullptr;
    }
    std::string searchDescription(int loop) {
        // The buffer starts zeroed, so the result is an empty string if getText leaves it
        // untouched.
        char text[128] = {};
        instrument->loopSlicer(loop).getText(0, WaveSlicer_c::kSLoopDescription, text, 128);
        return text;
    }
    void showLoopPage(int loop) {
        // The page parameter is 3 + loop: loop 2 shows page 5 and loop 3 shows page 6.
        editor->instrument()->setIntParameter(kEditPageId, 3 + loop);
        instrument->showLoopInformation(loop);
    }
};

// Each row gives a binding id, the frame it must sit in, its exact rectangle and whether it takes
// the mouse.
TEST_F(LibrarianPagesTest, FieldsSitInTheirPagesWithTheirSizesAndClicks) {
    makeOpen();
    struct Row {
        int id, frame;
        CRect rect;
        bool mouse;
    };
    const Row rows[] = {
        {737, kPadFrame, {65, 8, 165, 20}, true},
        {5231, kPadFrame, {65, 39, 200, 51}, false},
        {740, kPadFrame, {65, 104, 200, 116}, false},
        {754, kPadFrame, {279, 161, 383, 173}, true},
        {762, kPadFrame, {63, 145, 84, 157}, true},
        {773, kPadFrame, {293, 145, 348, 157}, true},
        {5560, kPadFrame, {363, 8, 399, 19}, true},
        {5201, kMidiFrame, {65, 8, 200, 20}, false},
        {5209, kMidiFrame, {293, 65, 348, 77}, true},
        {5542, kMidiFrame, {364, 66, 400, 77}, true},
        {5008, kKitFrame, {65, 8, 165, 20}, true},
        {5021, kKitFrame, {89, 177, 193, 189}, true},
        {5032, kKitFrame, {253, 177, 274, 189}, true},
        {5546, kKitFrame, {222, 7, 258, 18}, true},
        {5474, kLoopFrame, {65, 38, 200, 50}, true},
        {5475, kLoopFrame, {65, 103, 200, 115}, true},
        {5480, kLoopFrame, {275, 39, 398, 51}, false},
        {5502, kLoopFrame, {63, 256, 84, 268}, true},
        {5512, kLoopFrame, {293, 160, 348, 172}, true},
        {5553, kLoopFrame, {212, 160, 248, 171}, true},
    };
    for (const Row& r : rows) {
        CControl* control = viewOfBinding(*editor, r.id);
        // Streaming r.id names the failing row. ASSERT stops the test before a null control is
        // dereferenced.
        ASSERT_NE(control, nullptr) << r.id;
        EXPECT_EQ(control->getParentView(), editor->getSubFrame(r.frame)) << r.id;
        EXPECT_EQ(control->getViewSize(), r.rect) << r.id;
        EXPECT_EQ(control->getMouseEnabled(), r.mouse) << r.id;
    }
    // The rating sliders are centred on their points.
    const CRect rating = viewOfBinding(*editor, 744)->getViewSize();
    // The centre uses integer division, so an odd left + right rounds down.
    EXPECT_EQ((rating.left + rating.right) / 2, 338);
}

// The loop's bar count, a value in a wide field, stands at the field's
// left, by its caption, as the values of the fields under it do.
TEST_F(LibrarianPagesTest, TheLoopsBarCountStandsByItsCaption) {
    constexpr int kLoopBars = 5474;
    makeOpen();
    const auto* bars = dynamic_cast<const vintrel::gui::CValueTextDisplay*>(
        editor->controlSlot(kLoopBars).control);
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->getHoriAlign(), vintrel::gui::kLeftText);
}

TEST_F(LibrarianPagesTest, ListsSitInTheirPagesWithTheirRecordsAndZones) {
    makeOpen();
    vintrel::gui::LibrarianPageLists& lists = editor->librarianPageLists();
    struct Row {
        CView* list;
        int frame;
        CRect rect;
    };
    // Each row pairs a list held by the editor with its frame and its rectangle in that frame.
    for (Row r : {Row{lists.pad, kPadFrame, {11, 292, 406, 526}},
                  Row{lists.midi, kMidiFrame, {11, 127, 406, 530}},
                  Row{lists.kit, kKitFrame, {11, 227, 406, 526}},
                  Row{lists.loop, kLoopFrame, {450, 28, 845, 262}}}) {
        ASSERT_NE(r.list, nullptr);
        EXPECT_EQ(r.list->getParentView(), editor->getSubFrame(r.frame));
        EXPECT_EQ(r.list->getViewSize(), r.rect);
    }
    // The pad list has 51 lists but only 48 drop listeners. The midi list shows list 0, and the
    // pad list shows the list of the current part.
    EXPECT_EQ(lists.pad->listCount(), 51u);
    EXPECT_EQ(lists.loop->listCount(), 6u);
    EXPECT_EQ(lists.pad->dropListeners().size(), 48u);
    EXPECT_EQ(lists.midi->shownList(), 0u);
    EXPECT_EQ(lists.pad->shownList(), uint32_t(instrument->getCurrentPart()));
}

TEST_F(LibrarianPagesTest, ListsOutliveTheWindowAndPadCellsAreThoseOfTheNewWindow) {
    makeOpen();
    // The reference is taken before closing. The test then proves that the same object, and the
    // same pad list pointer, serve the reopened window.
    vintrel::gui::LibrarianPageLists& lists = editor->librarianPageLists();
    auto* pad = lists.pad;
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    EXPECT_EQ(lists.pad, pad);
    // The kept list has been moved into the new window's frame.
    EXPECT_EQ(pad->getParentView(), editor->getSubFrame(kPadFrame));
    // Slot 4875 is kFirstTrigger, the first pad's trigger cell in the new window.
    auto* cell = dynamic_cast<vintrel::gui::DropListener*>(editor->controlSlot(4875).control);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(pad->dropListeners().count(cell), 1u);
    // The count stays 48, so the old window's cells were replaced rather than added to.
    EXPECT_EQ(pad->dropListeners().size(), 48u);
}

// A pad row pressed on its name, moved onto a pad's trigger and let go there
// loads into that pad, in the first window and in a reopened one.
TEST_F(LibrarianPagesTest, APadRowDroppedOnATriggerLoadsIntoThatPadAlsoAfterReopening) {
    make(true);
    instrument->open();
    ASSERT_TRUE(editor->open(nullptr));
    // Gives pad 0 a sound and the dropped name, then saves it into the pads folder as
    // "<pads>/Dropped Kick.KQ_V_Pad".
    instrument->soundSettings().setValue(0, VintrelGloIns_c::kGeneratorType, 3);
    instrument->soundSettings().setText(0, VintrelGloIns_c::kProgramName, kDropped);
    const std::string pads = instrument->folders().path(ContentFolders::kPads).c_str();
    editor->savePadToLibrary(0, Tool::Disk::Path_c((pads + "/" + kDropped + ".KQ_V_Pad").c_str()));
    // Renaming pad 0 afterwards lets the last check below show that the drop did not load into the
    // current pad.
    instrument->soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Unsaved");
    const auto name = [this](int pad) {
        std::string text;
        instrument->soundSettings().getTextString(pad, VintrelGloIns_c::kProgramName, text);
        return text;
    };
    // Pad 12 is tried in the first window and pad 13 in the window reopened at the end of the
    // first pass.
    for (int pad : {12, 13}) {
        SCOPED_TRACE(pad);
        // The search runs on page 0 with the browser state set to the pad librarian.
        editor->instrument()->setIntParameter(kEditPageId, 0);
        editor->instrument()->setIntParameter(kBrowserStateId, kPadLibrarian);
        // Saves of earlier instances in this process reach the library too:
        // the search lists this test's pad alone.
        instrument->soundSettings().setText(0, kPadSearchName, kDropped);
        editor->searchPads(0, true);
        // idle runs after the search, and the single result is checked before its row is used.
        editor->idle();
        auto* list = editor->librarianPageLists().pad;
        ASSERT_EQ(editor->padEngine().getResults(0).results.size(), 1u);
        const CRect row = list->rowAt(0)->getViewSize();
        // The press lands 120 px right of and 6 px below the row's top-left corner, in frame
        // coordinates.
        const CPoint from = list->rowAt(0)->localToFrame({row.left + 120, row.top + 6});
        const CView* trigger = editor->controlSlot(kFirstTrigger + pad).control;
        ASSERT_NE(trigger, nullptr);
        const CRect t = trigger->getViewSize();
        // The release point is 10 px inside the trigger's top-left corner, converted to frame
        // coordinates.
        const CPoint to = trigger->localToFrame({t.left + 10, t.top + 10});
        // Each drag's clock starts long after the last press on the row, so
        // that its press is no second click of a double click.
        const uint32_t start = 10000u * uint32_t(pad);
        vintrel::gui::ScriptedInput input;
        input.setNow(start);
        // Press on the row, move onto the trigger 100 later, and release there 200 after the
        // start.
        input.at(start, from, vintrel::gui::kLButton);
        input.at(start + 100, to, vintrel::gui::kLButton);
        input.at(start + 200, to, 0);
        editor->getFrame()->setInputSource(&input);
        // mouseDown plays the rest of the drag from the scripted input. The input is detached
        // before it goes out of scope at the end of the pass.
        editor->getFrame()->mouseDown(from, vintrel::gui::kLButton);
        editor->getFrame()->setInputSource(nullptr);
        EXPECT_EQ(name(pad), kDropped);
        // Only the aimed pad loads: the pad after it and pad 0 keep their names.
        EXPECT_NE(name(pad + 1), kDropped);
        EXPECT_EQ(name(0), "Unsaved") << "the current pad";
        editor->close();
        ASSERT_TRUE(editor->open(nullptr));
    }
}

TEST_F(LibrarianPagesTest, EveryWindowAttachesSixHelperMenusWithTheNamesAddedMeanwhile) {
    makeOpen();
    // The three page frames hold six helper menus in all.
    EXPECT_EQ(helperMenusIn(kPadFrame) + helperMenusIn(kKitFrame) + helperMenusIn(kLoopFrame), 6);
    editor->close();
    // The name is added while no window is open, so the reopened window must pick it up.
    editor->librarian()->helpers().padDescription.addName("Dusty");
    ASSERT_TRUE(editor->open(nullptr));
    EXPECT_EQ(helperMenusIn(kPadFrame), 2);
    EXPECT_EQ(helperMenusIn(kKitFrame), 2);
    EXPECT_EQ(helperMenusIn(kLoopFrame), 2);
    CMenuSimple* menu = helperMenuAt(kPadFrame, 385, 161);
    ASSERT_NE(menu, nullptr);
    ASSERT_GE(menu->getNbEntries(), 1);
    bool found = false;
    // The name was added as "Dusty" but is looked for as "dusty".
    for (int i = 0; i < menu->getNbEntries(); ++i) found |= menu->getEntry(i) == "dusty";
    EXPECT_TRUE(found);
}

TEST_F(LibrarianPagesTest, LoopHelpersAimAtTheShownLoopFromTheirFirstWindow) {
    // The instrument opens and page 2 is shown before the editor's first window exists.
    make();
    instrument->open();
    showLoopPage(2);
    ASSERT_TRUE(editor->open(nullptr));
    editor->librarian()->helpers().loopDescription.addName("wobbly");
    CMenuSimple* menu = helperMenuAt(kLoopFrame, 385, 192);
    ASSERT_NE(menu, nullptr);
    // Entry 0 is selected and the change is passed to the helper, as a user's pick would be.
    menu->setCurrent(0);
    editor->librarian()->helpers().loopDescription.valueChanged(nullptr, menu);
    // The description lands in loop 2, the shown loop, and not in loop 0.
    EXPECT_EQ(searchDescription(2), "wobbly");
    EXPECT_NE(searchDescription(0), "wobbly");
}

TEST_F(LibrarianPagesTest, TypingATempoStoresHundredthsInTheShownLoop) {
    makeOpen();
    showLoopPage(3);
    auto* edit = dynamic_cast<vintrel::gui::CTextEdit*>(viewOfBinding(*editor, 5475));
    ASSERT_NE(edit, nullptr);
    edit->setText("120");
    editor->valueChanged(nullptr, edit);
    // A typed 120 is stored as 120 × 100 = 12000.
    EXPECT_EQ(instrument->loopSlicer(3).getValue(0, WaveSlicer_c::kTempo), 12000);
}

}  // namespace
}  // namespace editor_test
