// The performance page with a filled set as a person sees it: rendered off
// screen into a PNG file, read back, and the list's rows found painted; the
// list is the editor's across a close and a reopen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/editor/performance/performance_set.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/png_codec.h"
#include "platform/gui/scripted_input.h"
#include "tests/platform/gui/window_png.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;

// Integer parameter id that showPerformancePage sets to 1 before it checks the set view.
constexpr int kEditPage = 4497;

class PerformancePageImageTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        // The set is filled before the instrument and the editor open, so the list shows these
        // names from its first paint.
        make();
        auto& set = instrument->performanceSet();
        // Entry i reads "Kits/Kit i", so row 7's text in the first test is "  7.  Kits/Kit 7".
        for (size_t i = 0; i < set.size(); ++i) set[i] = ("Kits/Kit " + std::to_string(i)).c_str();
        instrument->open();
        // A fatal failure here ends SetUp, and gtest then skips the test body, so
        // showPerformancePage never runs on an editor that did not open.
        ASSERT_TRUE(editor->open(nullptr));
        showPerformancePage();
    }
    void showPerformancePage() {
        instrument->setIntParameter(kEditPage, 1);
        // The toggle flips the setting, so it is called only when the view is off. Calling it
        // every time would hide the view again after the reopen in TheListOutlivesTheWindow.
        if (!instrument->instrumentSettings().isOn(0, VintrelGlo_c::kPerformanceSetView))
            instrument->togglePerformanceSetView();
        // The full refresh followed by idle paints the page change before any shot is taken.
        editor->requestFullRefresh();
        editor->idle();
    }
    CFrame* window() { return editor->getFrame(); }
    PixelBuffer shot(const std::string& name) { return gui_test::windowAsPng(*window(), name); }
    // Pixels of the row's rectangle that the list changes.
    int paintedPixels(const PixelBuffer& with, const PixelBuffer& without, CRect r) {
        int changed = 0;
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) changed += with.at(x, y) != without.at(x, y);
        return changed;
    }
};

TEST_F(PerformancePageImageTest, TheFilledSetIsPaintedRowByRow) {
    GUI::PerformanceSet_c* list = editor->performanceList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->hasAncestor(window()));
    EXPECT_EQ(list->getViewSize(), CRect(54, 78, 54 + 352, 78 + 494));
    EXPECT_EQ(list->getTag(), 5564);
    EXPECT_EQ(list->row(7)->getName(), "  7.  Kits/Kit 7");

    // `with` comes back through the PNG file, and `without` is the back buffer redrawn with the
    // list hidden. Their difference is what the list paints, and the list is shown again before
    // the rows are measured.
    const PixelBuffer with = shot("performance_page");
    ASSERT_EQ(with.width(), 950);
    list->setVisible(false);
    window()->redrawAll();
    const PixelBuffer without = window()->backBuffer();
    list->setVisible(true);
    // Rows 0, 10 and 37 cover the top, the middle and the last fully visible row: 37 × 13 = 481,
    // plus 13 is 494, the list's height.
    for (int32_t i : {0, 10, 37}) {
        GUI::PerfGUIItem_c* row = list->row(i);
        // The row's rectangle is moved by its frame origin so that it indexes the window's pixel
        // buffers.
        const CPoint origin = row->localToFrame({0, 0});
        CRect r = row->getViewSize();
        r.offset(origin.x, origin.y);
        EXPECT_GT(paintedPixels(with, without, r), 20) << "row " << i;
    }
}

TEST_F(PerformancePageImageTest, TheListOutlivesTheWindow) {
    GUI::PerformanceSet_c* list = editor->performanceList();
    list->selectItem(12);
    editor->close();
    ASSERT_TRUE(editor->open(nullptr));
    showPerformancePage();
    // The editor hands back the same list object after the reopen, now hung under the new window,
    // with its anchor of 12 kept.
    EXPECT_EQ(editor->performanceList(), list);
    EXPECT_TRUE(list->hasAncestor(window()));
    EXPECT_EQ(list->getAnchor(), 12);
    shot("performance_page_reopened");
}

TEST_F(PerformancePageImageTest, ClearingTheSetEmptiesEveryRowAndTheSelection) {
    GUI::PerformanceSet_c* list = editor->performanceList();
    list->selectItem(12);
    editor->clearPerformanceSet();
    EXPECT_EQ(list->getAnchor(), -1);
    EXPECT_TRUE(list->getSelection().empty());
    // Clearing keeps the right-aligned row number and empties only the name; 127 is the last of
    // the 128 rows.
    EXPECT_EQ(list->row(12)->getName(), " 12.  ");
    EXPECT_EQ(list->row(127)->getName(), "127.  ");
}

TEST_F(PerformancePageImageTest, ARowDraggedInTheWindowMovesTheInstrumentsEntry) {
    GUI::PerformanceSet_c* list = editor->performanceList();
    const CPoint origin = list->localToFrame({0, 0});
    // Frame point 40 px into the list and 5 px into a 13 px row, so it hits row `row` while the
    // list is unscrolled.
    const auto rowPoint = [&](int32_t row) {
        return CPoint(origin.x + list->getViewSize().left + 40,
                      origin.y + list->getViewSize().top + row * 13 + 5);
    };
    // The pointer is pressed on row 2 at 0 ms, is on row 5 at 100 ms and is released at 200 ms.
    // mouseDown runs the drag loop on this script until the release.
    ScriptedInput input;
    input.at(0, rowPoint(2), kLButton);
    input.at(100, rowPoint(5), kLButton);
    input.at(200, rowPoint(5), 0);
    window()->setInputSource(&input);
    window()->mouseDown(rowPoint(2), kLButton);
    // The script is a local, so the window must stop reading it before the test returns.
    window()->setInputSource(nullptr);
    const auto& set = instrument->performanceSet();
    // The move is a remove and insert, not a swap: entry 2 lands at 5, and entries 3 to 5 each
    // shift up one, so Kit 3 now sits at 2.
    EXPECT_STREQ(set[5].c_str(), "Kits/Kit 2");
    EXPECT_STREQ(set[2].c_str(), "Kits/Kit 3");
    EXPECT_EQ(list->getAnchor(), 5);
}

}  // namespace
}  // namespace editor_test
