// The librarian pages of the 8 + 8 build's editor in our host on a real X
// server, used as a musician uses them on a library the test saves through
// the librarian: a name typed into the pad librarian's search and its search
// area clicked lists the pads of that name; a double click on a row loads it
// into the current pad; a row dragged onto pad 12's trigger loads there; on
// the performance page, row 2 dragged onto row 5 moves the entry. The host's
// audio thread renders all along under the real-time check. After each step
// the window's picture, taken from the server, equals the page composed
// offscreen; with VINTREL_WRITE_DOCS=1 the pad librarian with its rows is
// saved as the README's docs/librarian.png. Skipped where no X display,
// xdotool or import is found.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "gui/editor/librarian/librarian_gui_item.h"
#include "gui/editor/librarian/librarian_pages.h"
#include "gui/editor/performance/performance_set.h"
#include "instrument/content/content_folders.h"
#include "platform/gui/c_text_edit.h"
#include "support/realtime_check.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel::gui;
using x11_test::Args;
using x11_test::moveTo;
using x11_test::operator+;

constexpr int kPadSearchNameField = 749;
constexpr int kPadSearchArea = 5521;
constexpr int kPadLibrarianOfPad0 = 4731;
constexpr int kKitLibrarian = 5517;
constexpr int kPerformanceView = 5546;
constexpr int kFirstPadName = 4827;
constexpr int kFirstTrigger = 4875;
constexpr int kTargetPad = 12;
// The library's pads; the search lists the two snares, in name order.
constexpr const char* kPads[] = {"Snare Dry", "Kick Deep", "Snare Wet"};
const std::vector<std::string> kSnares = {"Snare Dry", "Snare Wet"};
// Where on a row a press picks it without touching its icons.
constexpr int kNameX = 120;

class X11LibrarianEndToEndTest : public x11_test::X11EditorSession {
protected:
    void SetUp() override {
        // A content folder in the user's data home makes the instance's root.
        std::filesystem::create_directories(sandbox_.folder / "data/Morvask/KQV");
        X11EditorSession::SetUp();
        if (ready_) watchInput();
    }

    // Each pad saved to the library through the librarian, a drum
    // synthesiser named after its file.
    void savePads() {
        const std::string folder = vintrel().folders().path(ContentFolders::kPads).c_str();
        vintrel().soundSettings().setValue(0, VintrelGloIns_c::kGeneratorType, 2);
        for (const char* pad : kPads) {
            vintrel().soundSettings().setText(0, VintrelGloIns_c::kProgramName, pad);
            editor_->savePadToLibrary(
                0, Tool::Disk::Path_c((folder + "/" + pad + ".KQ_V_Pad").c_str()));
        }
        vintrel().soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Unsaved");
    }
    LibrarianPageLists::PadList& padList() { return *editor_->librarianPageLists().pad; }
    // The names the pad list shows, row by row.
    std::vector<std::string> rowNames() {
        std::vector<std::string> names;
        for (int32_t i = 0; i < padList().getItemCount(); ++i)
            if (const auto* item = padList().getItem(i)) names.push_back(item->getName().c_str());
        return names;
    }
    std::string shownText(int binding) {
        const auto* text =
            dynamic_cast<const CTextEdit*>(editor_->controlSlot(binding).valueControl);
        return text ? text->getText() : "";
    }
    CPoint onRow(const CView& row) {
        const CRect r = row.getViewSize();
        return row.localToFrame({r.left + kNameX, r.top + r.height() / 2});
    }
    CRect inWindow(const CView& view) {
        CRect r = view.getViewSize();
        const CPoint origin = view.localToFrame({r.left, r.top});
        return CRect(origin.x, origin.y, origin.x + r.width(), origin.y + r.height());
    }
    // Presses on `from`, moves in a few steps to `to`, and lets go once a
    // whole pass of the row's press loop has read the pointer inside
    // `target`, so that the loop, wherever the release finds it, acts on the
    // pointer there.
    void dragTo(CPoint from, CPoint to, CRect target) {
        input_->watchPasses(target);
        std::vector<x11_test::Phase> phases{{moveTo(from) + Args{"mousedown", "1"}}};
        for (int step = 1; step <= 4; ++step)
            phases.push_back({moveTo(
                {from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4})});
        phases.push_back({{"mouseup", "1"}, [&] { return input_->passedInside(); }});
        drive(std::move(phases));
        pointerAway();
    }
    // Double-clicks a row at `at` and idles until `done` holds. The second
    // click is sent once the row's press loop has read the first one's
    // release: a release and a press that reach the window together would
    // both be read in one pass of that loop, which takes such a press for a
    // stale one. The loops' clock stands still meanwhile, so that however
    // long the first click's release takes to come, the presses are within
    // the double-click time.
    bool doubleClickRow(CPoint at, const std::function<bool()>& done) {
        const int released = input_->releasesRead();
        input_->stopClock(true);
        drive({{moveTo(at) + Args{"click", "1"}},
               {{"click", "1"}, [&] { return input_->releasesRead() > released; }}});
        const bool loaded = idleUntil(done);
        input_->stopClock(false);
        return loaded;
    }
};

TEST_F(X11LibrarianEndToEndTest, SearchLoadDragAndPerformanceMoveWhileTheHostRenders) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    savePads();
    auto& set = vintrel().performanceSet();
    for (size_t i = 0; i < set.size(); ++i) set[i] = ("Kits/Kit " + std::to_string(i)).c_str();
    RealtimeCheck check;
    startAudio({});

    // The pad librarian of pad 0, by the toggle in its cell.
    drive({{moveTo(centre(kPadLibrarianOfPad0)) + Args{"click", "1"}}});
    ASSERT_TRUE(idleUntil([&] { return synth().getIntParameter(kBrowserState) == 2; }));
    ASSERT_TRUE(shown("PadLibrarianFrame"));

    // A name typed into the search, then the search area.
    std::atomic<bool> editing{false};
    auto* field = dynamic_cast<CTextEdit*>(editor_->controlSlot(kPadSearchNameField).valueControl);
    ASSERT_NE(field, nullptr);
    x11_test::driveWhileIdling(xdotool_,
                               {{moveTo(centre(kPadSearchNameField)) + Args{"click", "1"}},
                                {{"type", "Snare"}, [&] { return editing.load(); }},
                                {{"key", "Return"}}},
                               [&] {
                                   idle();
                                   editing = field->isEditing();
                               });
    EXPECT_EQ(std::string(field->getText()), "Snare");
    drive({{moveTo(centre(kPadSearchArea)) + Args{"click", "1"}}});
    ASSERT_TRUE(idleUntil([&] { return rowNames() == kSnares; }));
    pointerAway();
    expectPictureIsTheRender("the search's rows");

    // A double click on the first row's name loads it into pad 0.
    EXPECT_TRUE(doubleClickRow(onRow(*padList().rowAt(0)), [&] {
        return shownText(kFirstPadName) == kSnares[0];
    })) << shownText(kFirstPadName);
    pointerAway();
    expectPictureIsTheRender("pad 0 loaded by a double click");

    // The second row dragged onto pad 12's trigger loads there.
    const CView* trigger = editor_->controlSlot(kFirstTrigger + kTargetPad).control;
    ASSERT_NE(trigger, nullptr);
    dragTo(onRow(*padList().rowAt(1)), centre(trigger, trigger->getViewSize()), inWindow(*trigger));
    EXPECT_TRUE(idleUntil([&] { return shownText(kFirstPadName + kTargetPad) == kSnares[1]; }))
        << shownText(kFirstPadName + kTargetPad);
    EXPECT_EQ(shownText(kFirstPadName), kSnares[0]);
    writeDocsPicture(expectPictureIsTheRender("pad 12 loaded by a drag"), "librarian.png");

    // The performance page, by the kit librarian and its performance switch.
    drive({{moveTo(centre(kKitLibrarian)) + Args{"click", "1"}}});
    ASSERT_TRUE(idleUntil([&] { return shown("KitLibrarianFrame"); }));
    drive({{moveTo(centre(kPerformanceView)) + Args{"click", "1"}}});
    ASSERT_TRUE(idleUntil([&] { return shown("PerformanceFrame"); }));
    // As after a set was loaded, the instrument's set is shown anew.
    editor_->refreshPerformanceSetView();
    GUI::PerformanceSet_c* list = editor_->performanceList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(idleUntil([&] { return list->row(2)->getName() == "  2.  Kits/Kit 2"; }));
    dragTo(onRow(*list->row(2)), onRow(*list->row(5)), inWindow(*list->row(5)));
    EXPECT_TRUE(idleUntil([&] { return std::string(set[5].c_str()) == "Kits/Kit 2"; }));
    EXPECT_STREQ(set[2].c_str(), "Kits/Kit 3");
    EXPECT_EQ(list->row(5)->getName(), "  5.  Kits/Kit 2");
    for (int i = 0; i < 5; ++i) idle();
    expectPictureIsTheRender("performance row 2 moved onto 5");

    stopAudio();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_EQ(check.waitingTakes(), 0u);
}

}  // namespace
