// The list base: wheel steps, the scroll bar's thumb, the click selection,
// double clicks and rows taken out while a hook runs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/lists/browser_item_i.h"
#include "gui/widgets/lists/browser_scroll_bar.h"
#include "gui/widgets/widget_bench.h"

namespace widgets_test {
namespace {

using GUI::BrowserContainer_i;
using GUI::BrowserItem_i;
using ScrollBar = BrowserContainer_i::VScrollBar_c;

// A row placed at its index times the row height, as wide as the list less its scroll bar; when
// `freed` is given, the destructor sets it, so a test can see when the list really frees the row.
class Row : public BrowserItem_i {
public:
    Row(BrowserContainer_i* list, int32_t index, bool* freed)
        : BrowserItem_i(list, index, 0, index * BrowserContainer_i::kRowHeight,
                        list->getWidth() - BrowserContainer_i::kScrollBarWidth,
                        BrowserContainer_i::kRowHeight, nullptr, 1),
          freed_(freed) {}

protected:
    // Protected, so nothing outside the row's class hierarchy can delete it with `delete`; the
    // flag is the only way a test learns the row is gone.
    ~Row() override {
        if (freed_) *freed_ = true;
    }

private:
    bool* freed_;
};

// A 200-pixel-wide list at the frame's origin that builds `rows` plain rows and records, in call
// order, the index passed to each hook.
class TestList : public BrowserContainer_i {
public:
    TestList(int32_t height, int32_t rows, CFrame* frame)
        : BrowserContainer_i(0, 0, 200, height, frame, nullptr, nullptr, 7), rows_(rows) {
        resetSelection();
        rebuildItems();
    }
    void rebuildItems() override {
        for (int32_t i = 0; i < rows_; ++i) appendItem(new Row(this, i, nullptr));
        // The content height is rows times the row height: 128 rows give the 1664 the thumb test
        // expects, and a 494-high view can then scroll down to 494 - 1664 = -1170.
        getScrollBar()->setContentHeight(rows_ * kRowHeight);
        layoutItems();
    }
    // The return value comes from `forgetAnchor`; the single-selection test shows that returning
    // true leaves the anchor at -1 and the selection set empty, while the clicked row still shows
    // as selected.
    bool itemSelected(int32_t index, int32_t) override {
        selected.push_back(index);
        // Runs inside the hook, so a test can delete rows while the list is still handling the
        // click.
        if (onSelect) onSelect();
        return forgetAnchor;
    }
    void itemDoubleClicked(int32_t index, int32_t) override { doubleClicked.push_back(index); }
    void itemRightClicked(int32_t index, int32_t) override { rightClicked.push_back(index); }

    std::vector<int32_t> selected, doubleClicked, rightClicked;
    std::function<void()> onSelect;
    bool forgetAnchor = false;

private:
    int32_t rows_;
};

class BrowserListTest : public ::testing::Test {
protected:
    // Tests that make several lists in a loop remove each one from the frame before the next case,
    // so the pointer and wheel reach only the current list.
    TestList* makeList(int32_t height, int32_t rows) {
        auto* list = new TestList(height, rows, bench.frame);
        bench.frame->addView(list);
        return list;
    }
    // x = 20 lies inside the rows, left of the scroll bar; y is the row's top moved by the (zero
    // or negative) scroll offset, plus 5 to land inside the row. For example, row 5 unscrolled
    // gives 5 * 13 + 0 + 5 = 70.
    CPoint rowPoint(TestList* list, int32_t row) const {
        return {20, row * BrowserContainer_i::kRowHeight + list->getScrollOffset() + 5};
    }
    // The clock is set before the press because double-click detection depends on the time between
    // presses.
    void clickAt(uint32_t atMs, CPoint where, int32_t buttons) {
        bench.input.setNow(atMs);
        bench.press(where, buttons);
    }
    Bench bench{400, 600};
};

// 128 rows of 13 pixels give 1664 pixels of content against a 494-pixel view.
TEST_F(BrowserListTest, HundredTwentyEightRowsGiveTheFiguredThumb) {
    TestList* list = makeList(494, 128);
    EXPECT_EQ(list->getScrollBar()->getContentHeight(), 1664);
    EXPECT_EQ(list->getScrollBar()->getThumbLength(), 140);
}

TEST_F(BrowserListTest, WheelStepsByTable) {
    struct Case {
        int32_t startOffset;
        float distance;
        int32_t offset;
    };
    // Offsets fall in 13-pixel steps between 0 and -1170. A zero distance still moves one row
    // down, -1 moves five rows down, and +1 from -130 moves five rows up. +1 from -13 and +0.3
    // from the top stop at 0, -1 from -1165 stops at -1170, NaN leaves the offset alone, and -1e30
    // is held at -1170.
    for (Case c : {Case{0, 0.0f, -13}, Case{0, -1.0f, -65}, Case{-130, 1.0f, -65},
                   Case{-13, 1.0f, 0}, Case{0, 0.3f, 0}, Case{-1170, -1.0f, -1170},
                   Case{-1165, -1.0f, -1170}, Case{0, NAN, 0}, Case{0, -1e30f, -1170}}) {
        TestList* list = makeList(494, 128);
        list->setScrollOffset(c.startOffset);
        bench.wheel({20, 20}, c.distance);
        EXPECT_EQ(list->getScrollOffset(), c.offset) << c.startOffset << " " << c.distance;
        bench.frame->removeView(list);
    }
}

TEST_F(BrowserListTest, OnlyRowsWhoseTopIsInTheViewAreShown) {
    TestList* list = makeList(494, 128);
    // At an offset of -26, row 2's top is 2 * 13 - 26 = 0, so row 1 is above the view. Row 39's
    // top is 481 < 494, so it is shown even though its bottom is cut off, while row 40's top is
    // 494, so it is not shown.
    bench.wheel({20, 20}, -0.25f);  // two steps
    EXPECT_EQ(list->getScrollOffset(), -26);
    EXPECT_FALSE(list->isChild(list->getItem(1)));
    EXPECT_TRUE(list->isChild(list->getItem(2)));
    EXPECT_EQ(list->getItem(2)->getViewSize().top, 0);
    EXPECT_TRUE(list->isChild(list->getItem(39)));  // top 481, cut at the bottom
    EXPECT_FALSE(list->isChild(list->getItem(40)));
}

// Row 3 moves by the offset, to 3 * 13 - 13 = 26. Row 5, after the vacant row 4, stays at 65,
// where the constructor first placed it, so layout stops at a vacant row.
TEST_F(BrowserListTest, VacantRowEndsTheLayout) {
    TestList* list = makeList(494, 10);
    list->getItem(4)->setVacant(true);
    list->setScrollOffset(-13);
    list->layoutItems();
    EXPECT_EQ(list->getItem(3)->getViewSize().top, 26);
    EXPECT_EQ(list->getItem(5)->getViewSize().top, 65);
}

TEST_F(BrowserListTest, ThumbDragMovesWholeRows) {
    TestList* list = makeList(494, 128);
    ScrollBar* bar = list->getScrollBar();
    const CRect thumb = bar->getThumbRect();
    // Drags from small to past the track's length. Each drag must leave the offset on a whole row
    // and inside [-1170, 0], and the 500-pixel drag must carry it below -1000.
    for (int32_t dy : {1, 7, 40, 133, 200, 500}) {
        list->setScrollOffset(0);
        list->layoutItems();
        bench.drag({bar->getViewSize().left + 5, thumb.top + 3},
                   {bar->getViewSize().left + 5, thumb.top + 3 + dy}, kLButton);
        EXPECT_EQ(list->getScrollOffset() % 13, 0) << dy;
        EXPECT_LE(list->getScrollOffset(), 0);
        EXPECT_GE(list->getScrollOffset(), 494 - 1664);
    }
    EXPECT_LT(list->getScrollOffset(), -1000);
}

TEST_F(BrowserListTest, ThumbStaysAtTopWithoutRoomToScroll) {
    struct Case {
        int32_t height, rows;
    };
    // Content exactly the view's height; content shorter; a bar too short for its thumb.
    for (Case c : {Case{130, 10}, Case{494, 3}, Case{24, 40}}) {
        TestList* list = makeList(c.height, c.rows);
        ScrollBar* bar = list->getScrollBar();
        list->layoutItems();
        EXPECT_EQ(bar->getThumbPosition(), 0.0f) << c.height << " " << c.rows;
        const int32_t offset = list->getScrollOffset();
        const CRect thumb = bar->getThumbRect();
        bench.drag({bar->getViewSize().left + 5, thumb.top + 1},
                   {bar->getViewSize().left + 5, thumb.top + 60}, kLButton);
        EXPECT_EQ(list->getScrollOffset(), offset);
        EXPECT_FALSE(std::isnan(bar->getThumbPosition()));
        bench.frame->removeView(list);
    }
}

TEST_F(BrowserListTest, ButtonsStepUntilTheEnds) {
    // 12 rows give 156 pixels of content in a 130-high view. Holding a button for 500 ms steps
    // until the end, -26 going down and 0 going back up, and goes no further.
    TestList* list = makeList(130, 12);
    ScrollBar* bar = list->getScrollBar();
    const CRect down = bar->getDownButtonRect();
    bench.press({down.left + 2, down.top + 2}, kLButton, 500);
    EXPECT_EQ(list->getScrollOffset(), 130 - 156);
    const CRect up = bar->getUpButtonRect();
    bench.press({up.left + 2, up.bottom}, kLButton, 500);
    EXPECT_EQ(list->getScrollOffset(), 0);
}

TEST_F(BrowserListTest, TrackPagesTowardsThePointer) {
    TestList* list = makeList(494, 128);
    ScrollBar* bar = list->getScrollBar();
    const CRect track = bar->getTrackRect();
    // A 60 ms hold partway down the track pages twice. The 2000 ms hold at the track's bottom then
    // ends at -1170, the lowest offset.
    bench.press({track.left + 2, track.top + 200}, kLButton, 60);
    EXPECT_EQ(list->getScrollOffset(), -2 * ScrollBar::kPage);
    bench.press({track.left + 2, track.bottom - 1}, kLButton, 2000);
    EXPECT_EQ(list->getScrollOffset(), 494 - 1664);
    // Paging stops once the thumb reaches the pointer.
    bench.press({track.left + 2, track.top + 1}, kLButton, 2000);
    bench.draw();
    EXPECT_LE(bar->getThumbRect().top, track.top + 1);
    // Paging back up towards a pointer near the track's top must have moved at least eight pages
    // from the bottom before it stopped.
    EXPECT_GT(list->getScrollOffset(), 494 - 1664 + 8 * ScrollBar::kPage);
}

TEST_F(BrowserListTest, ShiftClickWithoutAnchorSelectsFromRowZero) {
    TestList* list = makeList(494, 20);
    list->setMultipleSelection(true);
    // With no anchor yet, shift selects from row 0 through the clicked row and leaves the anchor
    // at -1. The plain click on row 8 then sets the anchor, so shift on row 6 selects 6 to 8, and
    // control on row 7 takes row 7 out of the selection.
    clickAt(1000, rowPoint(list, 5), kLButton | kShift);
    EXPECT_EQ(list->getSelection(), (std::set<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list->getAnchor(), -1);
    clickAt(2000, rowPoint(list, 8), kLButton);
    clickAt(3000, rowPoint(list, 6), kLButton | kShift);
    EXPECT_EQ(list->getSelection(), (std::set<int32_t>{6, 7, 8}));
    EXPECT_EQ(list->getAnchor(), 8);
    clickAt(4000, rowPoint(list, 7), kLButton | kControl);
    EXPECT_EQ(list->getSelection(), (std::set<int32_t>{6, 8}));
    EXPECT_FALSE(list->getItem(7)->isSelected());
}

TEST_F(BrowserListTest, SingleSelectionIgnoresModifiers) {
    TestList* list = makeList(494, 20);
    // In single selection, shift and control clicks act as plain clicks: only the clicked row is
    // selected, and the anchor follows it.
    clickAt(1000, rowPoint(list, 3), kLButton);
    clickAt(2000, rowPoint(list, 9), kLButton | kShift);
    EXPECT_EQ(list->getSelection(), (std::set<int32_t>{9}));
    EXPECT_FALSE(list->getItem(3)->isSelected());
    clickAt(3000, rowPoint(list, 4), kLButton | kControl);
    EXPECT_EQ(list->getSelection(), (std::set<int32_t>{4}));
    EXPECT_EQ(list->getAnchor(), 4);
    list->forgetAnchor = true;
    clickAt(4000, rowPoint(list, 5), kLButton);
    EXPECT_EQ(list->getAnchor(), -1);
    EXPECT_TRUE(list->getSelection().empty());
    EXPECT_TRUE(list->getItem(5)->isSelected());
}

TEST_F(BrowserListTest, DoubleClickNeedsTwoPlainClicksWithin274Ms) {
    struct Case {
        uint32_t gap;
        bool shiftBetween;
        size_t doubleClicks;
    };
    // Gaps in ms around the 274 ms limit. A shift click 100 ms after the first click does not stop
    // the third click counting as a double click. Each click, with shift or without, runs the
    // selection hook once, so there are 3 or 2 hook calls.
    for (Case c :
         {Case{274, false, 1}, Case{275, false, 0}, Case{274, true, 1}, Case{10, false, 1}}) {
        TestList* list = makeList(494, 20);
        // Starting 10 s past the bench's clock keeps each case's first click far from the last
        // case's clicks while time only moves forward.
        const uint32_t t0 = 10000 + bench.input.nowMs();
        clickAt(t0, rowPoint(list, 2), kLButton);
        if (c.shiftBetween) clickAt(t0 + 100, rowPoint(list, 2), kLButton | kShift);
        clickAt(t0 + c.gap, rowPoint(list, 2), kLButton);
        EXPECT_EQ(list->doubleClicked.size(), c.doubleClicks) << c.gap << " " << c.shiftBetween;
        EXPECT_EQ(list->selected.size(), c.shiftBetween ? 3u : 2u);
        bench.frame->removeView(list);
    }
}

TEST_F(BrowserListTest, RightClickRunsItsHook) {
    TestList* list = makeList(494, 20);
    clickAt(1000, rowPoint(list, 4), kRButton);
    EXPECT_EQ(list->rightClicked, (std::vector<int32_t>{4}));
    // A right click runs only its own hook and selects nothing.
    EXPECT_TRUE(list->selected.empty());
}

TEST_F(BrowserListTest, RowsDeletedInsideAHookAreFreedAtTheNextIdle) {
    // The list starts empty, so the single row can carry the `freed` flag.
    TestList* list = makeList(494, 0);
    bool freed = false;
    list->appendItem(new Row(list, 0, &freed));
    list->layoutItems();
    list->onSelect = [list] { list->deleteItems(); };
    clickAt(1000, rowPoint(list, 0), kLButton);
    // The count drops at once, but the row is freed only when the frame idles, after the click
    // handling that ran the hook has finished with it.
    EXPECT_EQ(list->getItemCount(), 0);
    EXPECT_FALSE(freed);
    bench.frame->idle();
    EXPECT_TRUE(freed);
}

TEST_F(BrowserListTest, DoubleClickHookMayDeleteTheRows) {
    TestList* list = makeList(494, 3);
    // The rows are deleted in the second click's selection hook; the double-click hook must still
    // report row 1 afterwards, and the idle then frees the rows.
    list->onSelect = [list] {
        if (list->selected.size() == 2) list->deleteItems();
    };
    clickAt(1000, rowPoint(list, 1), kLButton);
    clickAt(1100, rowPoint(list, 1), kLButton);
    EXPECT_EQ(list->doubleClicked, (std::vector<int32_t>{1}));
    EXPECT_EQ(list->getItemCount(), 0);
    bench.frame->idle();
}

}  // namespace
}  // namespace widgets_test
