// The framework editor's sub-frames, page switches and main frames.
#include <gtest/gtest.h>

#include "gui/widgets/editor/editor_bench.h"

namespace widgets_test {
namespace {

constexpr int32_t kPageParameter = 7;

// Sub-frame 1 hangs in the window and hosts pages 2, 3 and 4 by parameter 7.
class PagesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(editor.openBuilt());
        bitmap = plainBitmap(30, 20);
        for (int32_t i = 1; i <= 6; ++i) editor.createSubFrame(i, 0, 0, bitmap, "Page");
        editor.frontFrame()->addView(editor.getSubFrame(1));
        synth[kPageParameter].min = 0;
        synth[kPageParameter].max = 10;
    }
    void TearDown() override { bitmap->forget(); }
    void showValue(int v) {
        synth[kPageParameter].value = float(v) / 10;
        editor.applyFrameSwitches(kPageParameter);
    }
    // The sub-frame numbers hanging in `host`, in order.
    std::vector<int32_t> pagesIn(int32_t host) const {
        std::vector<int32_t> pages;
        CModulFrameVx* h = editor.getSubFrame(host);
        for (int32_t i = 0; i < h->getNbViews(); ++i)
            for (int32_t k = 1; k < SynthEditor_c::kSubFrames; ++k)
                if (editor.getSubFrame(k) == h->getView(i)) pages.push_back(k);
        return pages;
    }
    TestEditor editor{&synth};
    CBitmap* bitmap = nullptr;
};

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

TEST_F(PagesTest, ANegativeValueShowsTheFirstPage) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, 4, -1});
    synth[kPageParameter].min = -5;
    synth[kPageParameter].value = 0;
    editor.applyFrameSwitches(kPageParameter);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

TEST_F(PagesTest, ListsStartingAtZeroOrBelowAreIgnored) {
    editor.addFrameSwitch(kPageParameter, 1, {0, 3, 4, -1});
    editor.addFrameSwitch(kPageParameter, 1, {-1});
    showValue(1);
    EXPECT_TRUE(pagesIn(1).empty());
}

TEST_F(PagesTest, AShownTargetAsksForNoSecondPass) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, -1});
    showValue(1);
    const int arranged = editor.arranged;
    EXPECT_EQ(arranged, 1);
    showValue(1);
    EXPECT_EQ(editor.arranged, arranged);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{3}));
}

TEST_F(PagesTest, AHostOutsideTheWindowOnlyLosesItsShownPage) {
    editor.addFrameSwitch(kPageParameter, 5, {2, 3, -1});
    editor.getSubFrame(5)->addView(editor.getSubFrame(2));
    showValue(1);
    EXPECT_TRUE(pagesIn(5).empty());
}

TEST_F(PagesTest, AParameterNoRuleNamesChangesNoPage) {
    editor.addFrameSwitch(kPageParameter, 1, {2, 3, -1});
    showValue(0);
    synth[kPageParameter].value = 0.1f;
    editor.applyFrameSwitches(kPageParameter + 1);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

TEST_F(PagesTest, The257thRuleIsIgnored) {
    for (int i = 0; i < 257; ++i) editor.addFrameSwitch(100 + i, 1, {2, -1});
    EXPECT_EQ(editor.ruleCount(), 256);
}

TEST_F(PagesTest, ASubFrameIndexIsFilledOnce) {
    CModulFrameVx* first = editor.getSubFrame(2);
    editor.createSubFrame(2, 5, 5, bitmap, "Again");
    EXPECT_EQ(editor.getSubFrame(2), first);
    editor.createSubFrame(0, 0, 0, bitmap, "Zero");
    editor.createSubFrame(768, 0, 0, bitmap, "Past");
    EXPECT_EQ(editor.getSubFrame(0), nullptr);
    EXPECT_EQ(editor.getSubFrame(768), nullptr);
}

TEST_F(PagesTest, AFrameMovesIntoAnotherThatHangsInTheWindow) {
    editor.moveFrame(1, 6);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{6}));
    editor.moveFrame(5, 6);
    EXPECT_TRUE(pagesIn(1).empty());
    EXPECT_TRUE(pagesIn(5).empty());
}

TEST_F(PagesTest, AViewPageShowsOneViewOfItsList) {
    CView* views[] = {editor.getSubFrame(2), editor.getSubFrame(3), nullptr};
    editor.showViewPage(editor.getSubFrame(1), views, 5);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{3}));
    editor.showViewPage(editor.getSubFrame(1), views, -1);
    EXPECT_EQ(pagesIn(1), (std::vector<int32_t>{2}));
}

TEST_F(EditorTest, TheBackFrameSwapsTheWindowsSizeAndSurvivesAClose) {
    TestEditor editor(&synth, kBindings, kBackgroundId, kBackId);
    ASSERT_TRUE(editor.openBuilt());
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
