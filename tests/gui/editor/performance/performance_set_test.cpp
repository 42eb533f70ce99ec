// The performance-set list driven by a scripted pointer over a fake clock:
// clicks, reorder drags with their drop marks and auto-scroll, kit drops gated
// by performance mode, and the row texts.
#include "gui/editor/performance/performance_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/lists/browser_scroll_bar.h"
#include "instrument/editing/editor_payloads.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/scripted_input.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;
using GUI::MovePerfSetItem;
using GUI::PerfGUIItem_c;
using GUI::PerformanceSet_c;

// A loop that only pumps would stand still on a fake clock: a pump at the
// instant of the last one moves the clock 1 ms on, as the window's pacing does.
class PacedScript final : public InputSource {
public:
    void at(uint32_t atMs, CPoint pointer, int32_t buttons) { script_.at(atMs, pointer, buttons); }
    CPoint pointer() override { return script_.pointer(); }
    // After 60000 ms on the script clock the buttons read as released, so a script that never lets
    // go still ends the drag loop.
    int32_t buttons() override { return script_.nowMs() > 60000 ? 0 : script_.buttons(); }
    void pump() override {
        ++pumps;
        if (script_.nowMs() == lastPumpMs_) script_.sleepMs(1);
        lastPumpMs_ = script_.nowMs();
    }
    uint32_t nowMs() override { return script_.nowMs(); }
    // Each sleep is recorded, so tests can count the auto-scroll steps.
    void sleepMs(uint32_t ms) override {
        sleeps.push_back(ms);
        script_.sleepMs(ms);
    }
    void setNow(uint32_t ms) { script_.setNow(ms); }

    int pumps = 0;
    std::vector<uint32_t> sleeps;

private:
    ScriptedInput script_;
    // Starts at ~0u so the first pump never advances the clock.
    uint32_t lastPumpMs_ = ~0u;
};

struct Move {
    int32_t from, to;
    // The defaulted equality lets EXPECT_EQ compare whole vectors of moves.
    bool operator==(const Move&) const = default;
};

// Every query answers zero, empty or null. Only handleEditorData records anything: the from and to
// of each MovePerfSetItem it receives.
class RecordingSynth final : public SynthAccess_i {
public:
    int getParameterMin(int) const override { return 0; }
    int getParameterMax(int) const override { return 0; }
    int getParameterDecimals(int) const override { return 0; }
    const char* getParameterItemText(int) const override { return nullptr; }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int) const override { return 0; }
    // Writes an empty string, and only when there is room for its terminator.
    void getParameterDisplayText(int, char* out, int length) override {
        if (length > 0) out[0] = 0;
    }
    bool handleOpcode(int, int, int, void*) override { return false; }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }
    void handleEditorData(int, PSUData_i* payload) override {
        // Payloads of any other type are ignored.
        if (auto* m = dynamic_cast<MovePerfSetItem*>(payload)) moves.push_back({m->from, m->to});
    }
    std::vector<Move> moves;
};

// The list at (54, 78) inside a frame placed as the performance frame is.
class PerformanceSetTest : public ::testing::Test {
protected:
    // The page container sits at x 428 in the 950-wide window. A list point therefore has window x
    // = 428 + 54 + its x in the list, and y needs no page offset because the page top is 0.
    static constexpr int32_t kFrameX = 428;
    static constexpr int32_t kListX = 54, kListY = 78;
    static constexpr int32_t kRow = 13;

    PerformanceSetTest() {
        // The input source is set before any view exists, so every drag loop reads the script and
        // not a real pointer.
        window->setInputSource(&input);
        auto* page = new CViewContainer(CRect(kFrameX, 0, kFrameX + 449, 586), window);
        window->addView(page);
        list =
            new PerformanceSet_c(kListX, kListY, 352, 494, window, nullptr, nullptr, 5564, &synth);
        list->replaceEntries(entries(), true);
        page->addView(list);
    }
    ~PerformanceSetTest() override {
        // The frame stops reading the member script before forget drops the fixture's reference to
        // the frame, which holds the page and the list.
        window->setInputSource(nullptr);
        window->forget();
    }
    static std::vector<Tool::Disk::Path_c> entries() {
        std::vector<Tool::Disk::Path_c> set(PerformanceSet_c::kEntryCount);
        for (size_t i = 0; i < set.size(); ++i) set[i] = ("Kit " + std::to_string(i)).c_str();
        return set;
    }
    // A point on row `row` in window coordinates, as the list is scrolled now.
    CPoint rowPoint(int32_t row, int32_t dy = 5) const {
        // The scroll offset is negative when scrolled down. Example: row 22 at offset -260 gives y
        // = 78 - 260 + 286 + 5 = 109.
        return {kFrameX + kListX + 40, kListY + list->getScrollOffset() + row * kRow + dy};
    }
    // Presses at the first point, then visits the others each `stepMs` apart
    // and releases at the last one.
    void drag(const std::vector<CPoint>& path, uint32_t stepMs = 20) {
        // With two points and 20 ms steps, the press is at start, the second point at start + 20
        // and the release at start + 40. A single point is therefore a press and a release 20 ms
        // apart: a plain click.
        const uint32_t start = input.nowMs();
        for (size_t i = 0; i < path.size(); ++i)
            input.at(start + uint32_t(i) * stepMs, path[i], kLButton);
        input.at(start + uint32_t(path.size()) * stepMs, path.back(), 0);
        window->mouseDown(path.front(), kLButton);
    }

    PacedScript input;
    RecordingSynth synth;
    CFrame* window = new CFrame(CRect(0, 0, 950, 610), nullptr, nullptr);
    PerformanceSet_c* list = nullptr;
};

TEST_F(PerformanceSetTest, APlainClickOnlySelects) {
    // One point is a click, so no move reaches the synth.
    drag({rowPoint(3)});
    EXPECT_TRUE(synth.moves.empty());
    EXPECT_EQ(list->getAnchor(), 3);
    EXPECT_TRUE(list->row(3)->isSelected());
}

TEST_F(PerformanceSetTest, ADraggedRowMovesToTheRowItIsReleasedOn) {
    struct Case {
        int32_t from, onto;
    };
    for (Case c : {Case{2, 5}, Case{5, 2}}) {
        synth.moves.clear();
        drag({rowPoint(c.from), rowPoint(c.onto)});
        EXPECT_EQ(synth.moves, (std::vector<Move>{{c.from, c.onto}})) << c.from;
        EXPECT_EQ(list->getAnchor(), c.onto);
        EXPECT_TRUE(list->row(c.onto)->isSelected());
        EXPECT_FALSE(list->row(c.from)->isSelected());
        // The drop mark is cleared once the drop is done.
        EXPECT_EQ(list->row(c.onto)->currentMark(), nullptr);
    }
}

TEST_F(PerformanceSetTest, ComingBackOntoTheDraggedRowKeepsTheTarget) {
    // Passing back over the source row keeps row 5 as the target.
    drag({rowPoint(2), rowPoint(5), rowPoint(2)});
    EXPECT_EQ(synth.moves, (std::vector<Move>{{2, 5}}));
}

TEST_F(PerformanceSetTest, AbovePointerScrollsOneRowEvery8msAndClearsTheTarget) {
    // Scrolled down 20 rows, so there are rows above for the auto-scroll to reveal.
    list->setScrollOffset(-20 * kRow);
    list->layoutItems();
    // y 68 is 10 px above the list's top edge at 78.
    const CPoint above{kFrameX + kListX + 40, kListY - 10};
    const uint32_t start = input.nowMs();
    input.at(start, rowPoint(22), kLButton);
    input.at(start + 10, rowPoint(25), kLButton);
    input.at(start + 20, above, kLButton);
    // The pointer is held above the list for 40 ms, five periods of the 8 ms the test's name
    // gives.
    input.at(start + 20 + 5 * 8, above, 0);
    window->mouseDown(rowPoint(22), kLButton);
    EXPECT_TRUE(synth.moves.empty());
    int eights = 0;
    for (uint32_t s : input.sleeps) eights += s == PerfGUIItem_c::kAutoScrollMs;
    // Pacing may add or lose a step, so 4 to 6 sleeps are allowed. Each sleep of that period must
    // scroll exactly one row, which the offset check then confirms.
    EXPECT_GE(eights, 4);
    EXPECT_LE(eights, 6);
    EXPECT_EQ(list->getScrollOffset(), -20 * kRow + eights * kRow);
    for (int32_t i = 0; i < PerformanceSet_c::kEntryCount; ++i)
        EXPECT_EQ(list->row(i)->currentMark(), nullptr) << i;
}

TEST_F(PerformanceSetTest, TheDragLoopWaitsOnTheWindow) {
    // All points stay on row 2 (dy 5, 7, 8) 200 ms apart, with the release at 600 ms. At most one
    // pump a millisecond gives at most 602 pumps, and at least 100 shows the loop pumps while it
    // waits.
    drag({rowPoint(2), rowPoint(2, 7), rowPoint(2, 8)}, 200);
    EXPECT_TRUE(synth.moves.empty());
    // One pump a millisecond at most: the loop never spins at one instant.
    EXPECT_LE(input.pumps, 600 + 2);
    EXPECT_GE(input.pumps, 100);
}

TEST_F(PerformanceSetTest, RowsNumberTheirEntriesRightAligned) {
    EXPECT_EQ(list->row(0)->getName(), "  0.  Kit 0");
    EXPECT_EQ(list->row(10)->getName(), " 10.  Kit 10");
    EXPECT_EQ(list->row(100)->getName(), "100.  Kit 100");
    EXPECT_EQ(list->getItemCount(), 128);
    // 128 rows × 13 px = 1664 px of content.
    EXPECT_EQ(list->getScrollBar()->getContentHeight(), 128 * kRow);
}

TEST_F(PerformanceSetTest, KitDropsFollowPerformanceMode) {
    list->selectItem(1);
    // Point in the list's parent coordinates, with no frame offset, for the direct dragOver and
    // drop calls.
    const CPoint row6{kListX + 5, kListY + 6 * kRow + 3};
    list->dragOver(row6);
    list->drop(row6);
    // With drops not accepted, a kit drop changes neither the selection nor the synth, yet reorder
    // drags still send their move.
    EXPECT_EQ(list->getAnchor(), 1);
    EXPECT_TRUE(synth.moves.empty());
    drag({rowPoint(2), rowPoint(5)});
    EXPECT_EQ(synth.moves, (std::vector<Move>{{2, 5}}));

    synth.moves.clear();
    list->setAcceptsDrops(true);
    list->dragOver(row6);
    list->drop(row6);
    EXPECT_EQ(list->getAnchor(), 6);
    // Once drops are accepted, a kit drop on row 6 selects it and sends a move payload whose from
    // and to are both 0.
    EXPECT_EQ(synth.moves, (std::vector<Move>{{0, 0}}));
}

TEST_F(PerformanceSetTest, MoveSelectionStaysInsideTheList) {
    // With nothing selected, a step of 1 lands on row 0. A step of 500 stops at row 127, and -3
    // from there gives 124.
    list->moveSelection(1);
    EXPECT_EQ(list->getAnchor(), 0);
    list->moveSelection(500);
    EXPECT_EQ(list->getAnchor(), 127);
    list->moveSelection(-3);
    EXPECT_EQ(list->getAnchor(), 124);
}

TEST_F(PerformanceSetTest, ATargetPastTheLastRowIsNoTarget) {
    // Scrolled past the end, as a shrinking set can leave it: room below row 127.
    list->setScrollOffset(-(128 * kRow - 494) - 4 * kRow);
    list->layoutItems();
    const CPoint last = rowPoint(127);
    const CPoint below{last.x, kListY + 494 - 1};
    ASSERT_GT(below.y, last.y + kRow);
    drag({last, below});
    EXPECT_TRUE(synth.moves.empty());
}

}  // namespace
}  // namespace editor_test
