// The framework editor's sub-frames, page switches and main frames.
#include <gtest/gtest.h>

#include <string>

#include "gui/widgets/base/shared_bitmap_table.h"
#include "gui/widgets/editor/editor_bench.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/png_codec.h"
#include "tests/platform/gui/window_png.h"

namespace widgets_test {
namespace {

// The parameter that picks the page shown in sub-frame 1; SetUp gives it the range 0 to 10, so
// showValue(v) stores the normalized v / 10 and the plain value the rules see is v.
constexpr int32_t kPageParameter = 7;

// Sub-frame 1 hangs in the window and hosts pages 2, 3 and 4 by parameter 7.
class PagesTest : public EditorTest {
protected:
    // Only sub-frame 1 is placed in the window; sub-frames 2 to 6 exist but hang nowhere until a
    // rule, moveFrame or a test puts them into a host.
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(editor.openBuilt());
        bitmap = plainBitmap(30, 20);
        // All six sub-frames are built on the one plain bitmap held in `bitmap`.
        for (int32_t i = 1; i <= 6; ++i) editor.createSubFrame(i, 0, 0, bitmap, "Page");
        editor.frontFrame()->addView(editor.getSubFrame(1));
        synth[kPageParameter].min = 0;
        synth[kPageParameter].max = 10;
    }
    // Drops the single reference the fixture keeps on the shared bitmap; PageTreeTest never fills
    // `bitmap`, so it overrides this with an empty body.
    void TearDown() override { bitmap->forget(); }
    void showValue(int v) {
        // The value is stored normalized, e.g. v = 9 stores 0.9, which over 0..10 stands for 9.
        synth[kPageParameter].value = float(v) / 10;
        editor.applyFrameSwitches(kPageParameter);
    }
    // The sub-frame numbers hanging in `host`, in order.
    std::vector<int32_t> pagesIn(int32_t host) const {
        // Children of the host that are not numbered sub-frames are skipped, and the numbers keep
        // the host's view order, so an empty result means no page is shown.
        std::vector<int32_t> pages;
        CModulFrameVx* h = editor.getSubFrame(host);
        // Slot 0 is never checked because createSubFrame does not fill it.
        for (int32_t i = 0; i < h->getNbViews(); ++i)
            for (int32_t k = 1; k < SynthEditor_c::kSubFrames; ++k)
                if (editor.getSubFrame(k) == h->getView(i)) pages.push_back(k);
        return pages;
    }
    TestEditor editor{&synth};
    CBitmap* bitmap = nullptr;
};

// The list ends at -1, so it has three pages; a plain value past the last entry, like 9, keeps the
// last page, and each switch back must remove the page shown before.
TEST_F(PagesTest, TheParameterValuePicksThePageClampedToTheList) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, 4, -1});
    struct Case {
        int value;
        std::vector<int32_t> tree;
    };
    for (Case c :
         {Case{0, {2}}, Case{1, {3}}, Case{2, {4}}, Case{9, {4}}, Case{1, {3}}, Case{0, {2}}}) {
        showValue(c.value);
        EXPECT_EQ(pagesIn(1), c.tree) << c.value;
    }
}

// With the range starting at -5, the normalized 0 stands for -5, which is below the list and still
// shows page 2.
TEST_F(PagesTest, ANegativeValueShowsTheFirstPage) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, 4, -1});
    synth[kPageParameter].min = -5;
    synth[kPageParameter].value = 0;
    editor.applyFrameSwitches(kPageParameter);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

// Neither a list whose first entry is 0 nor one that holds only the -1 end mark puts any page into
// host 1.
TEST_F(PagesTest, ListsStartingAtZeroOrBelowAreIgnored) {
    editor.addFrameSwitch(kPageParameter, 1, {0, 3, 4, -1});
    editor.addFrameSwitch(kPageParameter, 1, {-1});
    showValue(1);
    EXPECT_TRUE(pagesIn(1).empty());
}

// `arranged` counts layout passes; showing the page already shown must not add one.
TEST_F(PagesTest, AShownTargetAsksForNoSecondPass) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, -1});
    showValue(1);
    const int arranged = editor.arranged;
    EXPECT_EQ(arranged, 1);
    showValue(1);
    EXPECT_EQ(editor.arranged, arranged);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{3}));
}

// Host 5 never hangs in the window: the rule takes page 2 out of it but does not put page 3 in.
TEST_F(PagesTest, AHostOutsideTheWindowOnlyLosesItsShownPage) {
    editor.addFrameSwitch(kPageParameter, 5, {2, 3, -1});
    editor.getSubFrame(5)->addView(editor.getSubFrame(2));
    showValue(1);
    EXPECT_TRUE(pagesIn(5).empty());
}

// Parameter 7's value now points at page 3, yet applying the rules of parameter 8 must leave page
// 2.
TEST_F(PagesTest, AParameterNoRuleNamesChangesNoPage) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, -1});
    showValue(0);
    synth[kPageParameter].value = 0.1f;
    editor.applyFrameSwitches(kPageParameter + 1);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

// Each rule has its own parameter, 100 to 356, so none replaces another; the table keeps only the
// first 256.
TEST_F(PagesTest, The257thRuleIsIgnored) {
    for (int i = 0; i < 257; ++i) editor.addFrameSwitch(100 + i, 1, {2, -1});
    EXPECT_EQ(editor.ruleCount(), 256);
}

// A second create for a filled slot keeps the first sub-frame, and slots 0 and 768 lie outside the
// table, so nothing is stored there.
TEST_F(PagesTest, ASubFrameIndexIsFilledOnce) {
    CModulFrameVx* first = editor.getSubFrame(2);
    editor.createSubFrame(2, 5, 5, bitmap, "Again");
    EXPECT_EQ(editor.getSubFrame(2), first);
    editor.createSubFrame(0, 0, 0, bitmap, "Zero");
    editor.createSubFrame(768, 0, 0, bitmap, "Past");
    EXPECT_EQ(editor.getSubFrame(0), nullptr);
    EXPECT_EQ(editor.getSubFrame(768), nullptr);
}

TEST_F(PagesTest, ASubFrameLeavesAnotherAndItsSlotEmptiesOnlyWhenReleased) {
    editor.moveFrame(1, 6);
    editor.moveFrame(1, 5);
    // Passing false only takes page 6 out of host 1; its slot stays filled.
    editor.removeSubFrameFromSubFrame(1, 6, false);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{5}));
    ASSERT_NE(editor.getSubFrame(6), nullptr);
    // Host 0, page 0 and host 768 are all outside the slots, so these releases must change
    // nothing.
    for (auto [host, page] : {std::pair{0, 5}, std::pair{1, 0}, std::pair{768, 5}}) {
        editor.removeSubFrameFromSubFrame(host, page, true);
        EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{5})) << host << " " << page;
    }
    // Releasing with true both removes page 5 from host 1 and empties slot 5, while the earlier
    // unreleased page 6 keeps its slot.
    editor.removeSubFrameFromSubFrame(1, 5, true);
    EXPECT_TRUE(pagesIn(1).empty());
    EXPECT_EQ(editor.getSubFrame(5), nullptr);
    EXPECT_NE(editor.getSubFrame(6), nullptr);
}

TEST_F(PagesTest, AFrameMovesIntoAnotherThatHangsInTheWindow) {
    editor.moveFrame(1, 6);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{6}));
    // Host 5 is outside the window, so page 6 leaves host 1 without showing in host 5.
    editor.moveFrame(5, 6);
    EXPECT_TRUE(pagesIn(1).empty());
    EXPECT_TRUE(pagesIn(5).empty());
}

TEST_F(PagesTest, AViewPageShowsOneViewOfItsList) {
    CView* views[] = {editor.getSubFrame(2), editor.getSubFrame(3), nullptr};
    // The view list ends at nullptr; index 5 is past the end and shows the last view, and -1 below
    // shows the first.
    editor.showViewPage(editor.getSubFrame(1), views, 5);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{3}));
    editor.showViewPage(editor.getSubFrame(1), views, -1);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

// Pages of one colour each, two levels deep: sub-frame 1 (grey) hangs in the
// window at (100, 50) and shows page 2, 3 or 4 (red, green, blue) at (20, 10)
// by parameter 7; page 4 shows sub-frame 5 or 6 (yellow, magenta) at
// (10, 10) by parameter 8, and loses it while it hangs outside the window.
// Each tree is rendered offscreen, dumped as PNG
// into the test's temporary folder and read back from there.
class PageTreeTest : public PagesTest {
protected:
    // Picks page 5 or 6 inside page 4; its range 0..1 makes the normalized value equal the page
    // position.
    static constexpr int32_t kInnerParameter = 8;
    static constexpr CColor kGrey{64, 64, 64, 255}, kRed{200, 0, 0, 255}, kGreen{0, 200, 0, 255},
        kBlue{0, 0, 200, 255}, kYellow{220, 220, 0, 255}, kMagenta{220, 0, 220, 255};

    void SetUp() override {
        // Calls EditorTest::SetUp directly, skipping the shared plain bitmap, so `bitmap` stays
        // nullptr and the empty TearDown has nothing to release.
        EditorTest::SetUp();
        ASSERT_TRUE(editor.openBuilt());
        const struct {
            int32_t index, x, y, width, height;
            CColor colour;
        } frames[] = {{1, 100, 50, 200, 120, kGrey}, {2, 20, 10, 80, 60, kRed},
                      {3, 20, 10, 80, 60, kGreen},   {4, 20, 10, 80, 60, kBlue},
                      {5, 10, 10, 30, 20, kYellow},  {6, 10, 10, 30, 20, kMagenta}};
        for (const auto& f : frames) {
            // Each sub-frame gets its own bitmap of its exact size filled with its colour; forget
            // right after createSubFrame drops only this function's reference.
            CBitmap* b = new CBitmap(PixelBuffer(f.width, f.height, f.colour.toPixel()));
            editor.createSubFrame(f.index, f.x, f.y, b, "Page");
            b->forget();
        }
        editor.frontFrame()->addView(editor.getSubFrame(1));
        // The range 0..2 makes show(page) store page / 2, e.g. page 2 stores 1.0.
        synth[kPageParameter] = {.min = 0, .max = 2};
        synth[kInnerParameter] = {.min = 0, .max = 1};
        editor.addFrameSwitch(kPageParameter, 1, {2, 3, 4, -1});
        editor.addFrameSwitch(kInnerParameter, 4, {5, 6, -1});
    }
    void TearDown() override {}
    // The outer rule runs first so page 4 already hangs in the window when the inner rule places
    // page 5 or 6; applied in the other order, page 4 would be outside the window and would only
    // lose its page.
    void show(int page, int inner) {
        synth[kPageParameter].value = float(page) / 2;
        synth[kInnerParameter].value = float(inner);
        editor.applyFrameSwitches(kPageParameter);
        editor.applyFrameSwitches(kInnerParameter);
    }
    // The window as a PNG file would show it after a full redraw.
    PixelBuffer dumpedWindow(const std::string& name) {
        return gui_test::windowAsPng(*editor.getFrame(), name);
    }
};

// Offsets add up: host at (100, 50) plus page at (20, 10) gives (120, 60), plus inner page at (10,
// 10) gives (130, 70); when page 4 is not shown, (130, 70) still falls inside the 80 by 60 page,
// so it takes that page's colour.
TEST_F(PageTreeTest, EachValuePairGivesItsTreeAndEveryFrameShowsAtItsWindowOffset) {
    struct Case {
        int page, inner;
        std::vector<int32_t> inHost, inPageFour;
        CColor atPage;   // the window at (120, 60), the page's corner
        CColor atInner;  // the window at (130, 70), the inner page's corner
    };
    // The last two rows repeat earlier pairs in reverse order, so each inner page must come back
    // after it was replaced.
    const Case cases[] = {{0, 0, {2}, {}, kRed, kRed},       {2, 0, {4}, {5}, kBlue, kYellow},
                          {2, 1, {4}, {6}, kBlue, kMagenta}, {1, 1, {3}, {}, kGreen, kGreen},
                          {2, 1, {4}, {6}, kBlue, kMagenta}, {2, 0, {4}, {5}, kBlue, kYellow}};
    // Outside the host the main frame's own background shows.
    const CColor background = CColor::fromPixel(
        SharedBitmapTable::instance().getBitmap(kBackgroundId)->pixels().at(99, 49));
    // Numbers the case both in failure messages and in the PNG file name.
    int row = 0;
    for (const Case& c : cases) {
        show(c.page, c.inner);
        EXPECT_EQ(pagesIn(1), c.inHost) << row;
        EXPECT_EQ(pagesIn(4), c.inPageFour) << row;
        const PixelBuffer shot = dumpedWindow("page_tree_" + std::to_string(row));
        ASSERT_EQ(shot.width(), 950);
        ASSERT_EQ(shot.height(), 610);
        auto at = [&](int32_t x, int32_t y) { return CColor::fromPixel(shot.at(x, y)); };
        // (100, 50) is the host's corner and (119, 59) the last host pixel before the page corner.
        EXPECT_EQ(at(100, 50), kGrey) << row;
        EXPECT_EQ(at(119, 59), kGrey) << row;
        EXPECT_EQ(at(120, 60), c.atPage) << row;
        EXPECT_EQ(at(130, 70), c.atInner) << row;
        // One pixel up and left of the host must match the background bitmap at the same spot.
        EXPECT_EQ(at(99, 49), background) << row;
        EXPECT_NE(at(99, 49), kGrey) << row;
        ++row;
    }
}

TEST_F(EditorTest, TheBackFrameSwapsTheWindowsSizeAndSurvivesAClose) {
    TestEditor editor(&synth, kBindings, kBackgroundId, kBackId);
    ASSERT_TRUE(editor.openBuilt());
    // Showing the back frame changes the window size; the shown state outlives close and reopen,
    // and the back frame is placed in the new window.
    editor.toggleBackFrame();
    EXPECT_TRUE(editor.backFrameShown());
    EXPECT_EQ(editor.width(), 877);
    EXPECT_EQ(editor.getFrame()->getViewSize().getWidth(), 877);
    editor.close();
    ASSERT_TRUE(editor.openBuilt());
    EXPECT_TRUE(editor.backFrameShown());
    EXPECT_TRUE(editor.getFrame()->isChild(editor.backFrame()));
    editor.toggleBackFrame();
    EXPECT_FALSE(editor.backFrameShown());
    EXPECT_EQ(editor.height(), 610);
}

}  // namespace
}  // namespace widgets_test
