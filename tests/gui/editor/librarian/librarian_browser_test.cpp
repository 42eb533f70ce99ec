// The librarian result list: what clicks, double clicks and list switches send
// to the instrument, the rows' places and names, stale records fetched again,
// and rows dragged onto drop listeners. Clicks are scripted on a fake clock.
#include "gui/editor/librarian/librarian_browser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/editor/editor_bench.h"
#include "librarian/items/librarian_pad_item.h"
#include "platform/gui/scripted_input.h"

namespace librarian_browser_test {
namespace {

using Tool::Search::LibrarianPadItem_c;
using PadBrowser = GUI::LibrarianBrowser_c<LibrarianPadItem_c>;
using namespace vintrel::gui;

// Row height. The point helpers put y at r * 13 + 6, for example 32 for row 2, inside that row's
// band.
constexpr int32_t kRow = 13;
// Points inside row r (the list sits at the frame's origin, rows at x = 1).
CPoint onName(int32_t r) {
    return {100, r * kRow + 6};
}
// x = 360 lies in the load box (350 to 378). Preview's 320 lies in 304 to 345, the name's 100 lies
// past the name start at 29, and audition's 10 lies before it.
CPoint onLoad(int32_t r) {
    return {360, r * kRow + 6};
}
CPoint onPreview(int32_t r) {
    return {320, r * kRow + 6};
}
CPoint onAudition(int32_t r) {
    return {10, r * kRow + 6};
}

// Stands for a search engine: results per list and a change count.
struct FakeEngine {
    struct Results {
        std::vector<const LibrarianPadItem_c*> results;
    };
    uint64_t changeCount() const { return count; }
    const Results& getResults(uint32_t list) {
        ++fetches;
        return lists[list];
    }
    Results lists[51];
    uint64_t count = 1;
    int fetches = 0;
};

// Counts drag-overs and records the frame's cursor during them. Every drop point is kept.
class RecordingDrop : public DropListener {
public:
    explicit RecordingDrop(CRect rect) : rect_(rect) {}
    void dragOver(CPoint) override {
        ++overs;
        if (frame) cursorWhileOver = frame->getCursor();
    }
    void drop(CPoint where) override { drops.push_back(where); }
    CPoint getPointerLocation(CDrawContext* context) override {
        return context->input()->pointer();
    }
    CRect getViewRect() override { return rect_; }
    int overs = 0;
    std::vector<CPoint> drops;
    CFrame* frame = nullptr;
    int32_t cursorWhileOver = -1;

private:
    CRect rect_;
};

class LibrarianBrowserTest : public widgets_test::EditorTest {
public:
    // The test owns 60 items; the browser is given raw pointers to them, so the items must outlive
    // it.
    LibrarianBrowserTest() {
        for (int i = 0; i < 60; ++i) {
            auto item = std::make_unique<LibrarianPadItem_c>();
            item->name = "item " + std::to_string(i);
            items.push_back(std::move(item));
        }
    }
    void SetUp() override {
        ASSERT_TRUE(editor.openBuilt());
        frame = editor.getFrame();
        frame->setInputSource(&input);
        // Only pad librarian events are logged, as "list code name". The synth's call depth is
        // noted at the moment each one arrives.
        synth.onPayload = [this](int, PSUData_i* payload) {
            auto* e = dynamic_cast<GUI::LibrarianEvent<LibrarianPadItem_c>*>(payload);
            if (!e) return;
            events.push_back(std::to_string(e->list) + " " + std::to_string(e->code) + " " +
                             e->item.name);
            busyDuringEvent.push_back(synth.callDepth.load());
        };
        // Placed at the frame's origin, 400 by 300, with 51 records (listCount checks this).
        list = new PadBrowser(0, 0, 400, 300, frame, nullptr, nullptr, 9, 51);
        for (int id = 70; id <= 77; ++id) bitmaps.push_back(new CBitmap(id));
        list->setBitmaps(bitmaps[0], bitmaps[2], bitmaps[4], bitmaps[3]);
        list->setSelectedBitmaps(bitmaps[1], bitmaps[5], bitmaps[7], bitmaps[6]);
        list->setZones(true, true);
        frame->addView(list);
    }
    void TearDown() override {
        frame->removeView(list);
        frame->setInputSource(nullptr);
        // forget() releases each bitmap made with new in SetUp.
        for (CBitmap* b : bitmaps) b->forget();
    }
    // `count` items into record `record`, shown.
    void fill(uint32_t record, int count) {
        std::vector<const LibrarianPadItem_c*> pointers;
        for (int i = 0; i < count; ++i) pointers.push_back(items[size_t(i)].get());
        // Items are set into the record and then shown, so the rows match that record.
        list->setListItems(record, pointers);
        list->showList(record);
    }
    // A press at `where` released 1 ms later, `gapMs` after the last one.
    void click(CPoint where, int32_t buttons = kLButton, uint32_t gapMs = 1000) {
        now += gapMs;
        input.setNow(now);
        input.at(now, where, buttons);
        input.at(now + 1, where, 0);
        frame->mouseDown(where, buttons);
        now = input.nowMs();
    }
    void doubleClick(CPoint where) {
        click(where);
        // The second press comes 100 ms after the first.
        click(where, kLButton, 100);
    }

    widgets_test::TestEditor editor{&synth};
    ScriptedInput input;
    CFrame* frame = nullptr;
    PadBrowser* list = nullptr;
    std::vector<CBitmap*> bitmaps;
    std::vector<std::unique_ptr<LibrarianPadItem_c>> items;
    std::vector<std::string> events;
    std::vector<int> busyDuringEvent;
    uint32_t now = 0;
};

using Events = std::vector<std::string>;

TEST_F(LibrarianBrowserTest, ClicksAndDoubleClicksSendTheirEvents) {
    struct Case {
        const char* what;
        void (*act)(LibrarianBrowserTest&);
        Events sent;
    };
    // Every click first sends "0 3 " with no item. The load icon sends code 0 with the row's item;
    // a double click on it sends that twice. A double click on a name loads once, preview sends
    // code 2, and audition sends code 1 on list -1. Shift and control clicks send only the first
    // event.
    const Case cases[] = {
        {"load icon", [](LibrarianBrowserTest& t) { t.click(onLoad(1)); }, {"0 3 ", "0 0 item 1"}},
        {"double click on the load icon",
         [](LibrarianBrowserTest& t) { t.doubleClick(onLoad(1)); },
         {"0 3 ", "0 0 item 1", "0 0 item 1"}},
        {"double click on a name",
         [](LibrarianBrowserTest& t) { t.doubleClick(onName(2)); },
         {"0 3 ", "0 0 item 2"}},
        {"preview, then a third row's name",
         [](LibrarianBrowserTest& t) {
             t.click(onName(0));
             t.click(onPreview(1));
             t.click(onName(2));
         },
         {"0 3 ", "0 2 item 1", "0 3 "}},
        {"audition",
         [](LibrarianBrowserTest& t) { t.click(onAudition(4)); },
         {"0 3 ", "-1 1 item 4"}},
        {"shift click",
         [](LibrarianBrowserTest& t) { t.click(onLoad(3), kLButton | kShift); },
         {"0 3 "}},
        {"control click on the selected row",
         [](LibrarianBrowserTest& t) {
             t.click(onName(3));
             t.click(onLoad(3), kLButton | kControl);
         },
         {"0 3 "}},
    };
    for (const Case& c : cases) {
        // Each case starts from a refilled list, with the selection cleared in the view and in
        // record 0, so one case's selection cannot change the next.
        fill(0, 10);
        list->clearSelection();
        const_cast<PadBrowser::LibrarianListRecord&>(list->record(0)).selectedRow = -1;
        events.clear();
        c.act(*this);
        EXPECT_EQ(events, c.sent) << c.what;
    }
}

TEST_F(LibrarianBrowserTest, ItemEventsComeWithTheGuiBusyCounterRaised) {
    fill(0, 3);
    click(onLoad(1));
    // The first event arrives at depth 0 and the load at depth 1, and the depth is back to 0 after
    // the click.
    EXPECT_EQ(busyDuringEvent, (std::vector<int>{0, 1}));
    EXPECT_EQ(synth.callDepth.load(), 0);
}

TEST_F(LibrarianBrowserTest, SwitchingListsEndsThePreviewOfTheOldListOnly) {
    fill(7, 4);
    fill(3, 4);
    events.clear();
    // Leaving list 3 sends "3 3 " for it alone. Selecting 7 again changes no list and sends
    // nothing.
    list->selectList(7);
    EXPECT_EQ(events, (Events{"3 3 "}));
    events.clear();
    list->selectList(7);
    EXPECT_TRUE(events.empty());
}

TEST_F(LibrarianBrowserTest, AListComesBackWithItsScrollOffsetAndSelectedRow) {
    fill(3, 40);
    fill(5, 40);
    list->selectList(3);
    frame->wheel({100, 100}, -1.0f);
    const int32_t scrolled = list->getScrollOffset();
    ASSERT_LT(scrolled, 0);
    // The offset is negative, so -scrolled / 13 rows have gone above the top. Adding that to 8
    // clicks a row still in view.
    click(onName(8 + (-scrolled) / kRow));
    const int32_t row = list->selectedRow();
    list->selectList(5);
    EXPECT_EQ(list->getScrollOffset(), 0);
    list->selectList(3);
    EXPECT_EQ(list->getScrollOffset(), scrolled);
    EXPECT_EQ(list->selectedRow(), row);
    EXPECT_TRUE(list->rowAt(row)->isSelected());
}

TEST_F(LibrarianBrowserTest, FewerItemsLeaveVacantRowsAndAShorterContent) {
    fill(0, 40);
    fill(1, 5);
    // The list keeps its 40 rows, 35 of them vacant. The content height is 5 * 13 = 65.
    EXPECT_EQ(list->getItemCount(), 40);
    int vacant = 0;
    for (int32_t i = 0; i < 40; ++i) vacant += list->rowAt(i)->isVacant() ? 1 : 0;
    EXPECT_EQ(vacant, 35);
    EXPECT_EQ(list->getScrollBar()->getContentHeight(), 65);
    EXPECT_EQ(list->rowAt(4)->getName(), "item 4");
}

TEST_F(LibrarianBrowserTest, RowsHaveTheirBoxesAndNamesStartAtTwentyNine) {
    // The audition zone is off and the load zone on.
    list->setZones(false, true);
    fill(0, 2);
    GUI::LibrarianGUIItem_c* row = list->rowAt(1);
    EXPECT_EQ(row->getViewSize().getHeight(), 13);
    EXPECT_EQ(row->getViewSize().getWidth(), 380);
    EXPECT_EQ(row->nameRect().left, 29);
    EXPECT_EQ(row->loadBox().right, 378);
    EXPECT_EQ(row->loadBox().left, 350);
    EXPECT_EQ(row->previewBox().right, 345);
    EXPECT_EQ(row->previewBox().left, 304);
    EXPECT_EQ(row->auditionBox().top, 14);
    // The audition zone is off: its place loads nothing, and counts as the name.
    events.clear();
    click(onAudition(1));
    EXPECT_EQ(events, (Events{"0 3 "}));
}

// Record 50 is usable, so the browser has records 0 to 50.
TEST_F(LibrarianBrowserTest, ThePadBrowserKeepsARecordForEverySoundThatCanBeCurrent) {
    EXPECT_EQ(list->listCount(), 51u);
    fill(50, 3);
    EXPECT_EQ(list->shownList(), 50u);
    EXPECT_EQ(list->rowAt(2)->getName(), "item 2");
}

TEST_F(LibrarianBrowserTest, ARecordIsFetchedAgainOnceItsEngineChangedItsItems) {
    FakeEngine engine;
    list->followEngine(engine);
    engine.lists[0].results = {items[0].get(), items[1].get()};
    fill(0, 2);
    const int fetchesAfterFill = engine.fetches;
    click(onLoad(1));
    // The engine's count has not changed, so the click does not fetch again.
    EXPECT_EQ(engine.fetches, fetchesAfterFill);
    engine.lists[0].results = {items[20].get(), items[21].get()};
    // After the count bump, the next click refetches, and row 0 now loads item 20.
    ++engine.count;
    events.clear();
    click(onLoad(0), kLButton);
    EXPECT_EQ(events, (Events{"0 3 ", "0 0 item 20"}));
}

TEST_F(LibrarianBrowserTest, ADraggedRowDropsOnlyWhereItIsReleasedOverAListener) {
    fill(0, 5);
    RecordingDrop pad(CRect(500, 100, 540, 140));
    pad.frame = frame;
    list->dropListeners().insert(&pad);
    struct Case {
        const char* what;
        CPoint releaseAt;
        int drops;
    };
    for (Case c :
         {Case{"over the listener", {520, 120}, 1}, Case{"inside its own row", {200, 20}, 0},
          Case{"over no listener", {600, 300}, 0}}) {
        pad.drops.clear();
        pad.overs = 0;
        now += 1000;
        input.setNow(now);
        // Press on row 1, move to the release point 10 ms later, and release 20 ms after that.
        input.at(now, onName(1), kLButton);
        input.at(now + 10, c.releaseAt, kLButton);
        input.at(now + 30, c.releaseAt, 0);
        frame->mouseDown(onName(1), kLButton);
        now = input.nowMs();
        EXPECT_EQ(int(pad.drops.size()), c.drops) << c.what;
        // Drag-overs reach the listener only when the pointer ends over its rect (500 to 540, 100
        // to 140). (520, 120) lies inside it; the other two points do not.
        EXPECT_EQ(pad.overs > 0, c.drops > 0) << c.what;
        // The hand shows while the row is dragged and goes with the release.
        if (c.drops > 0) {
            EXPECT_EQ(pad.cursorWhileOver, kCursorHand) << c.what;
        }
        EXPECT_EQ(frame->getCursor(), kCursorDefault) << c.what;
    }
    list->dropListeners().clear();
}

TEST_F(LibrarianBrowserTest, ALongNameWithStrayBytesDrawsClippedToItsRow) {
    // 1000 'w' characters followed by two bytes that are not valid UTF-8. Drawing must complete,
    // and the stored name keeps all 1002 bytes.
    items[0]->name = std::string(1000, 'w') + "\xff\xfe";
    fill(0, 1);
    frame->redrawAll();
    EXPECT_EQ(list->rowAt(0)->getName().size(), 1002u);
}

}  // namespace
}  // namespace librarian_browser_test
