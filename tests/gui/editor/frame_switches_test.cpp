// The window's pages: which sub-frames the switching parameters show, and
// the shared frames that follow the shown page.
#include "gui/editor/frame_switches.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "gui/editor/captions/control_captions.h"
#include "gui/editor/editor_fixture.h"
#include "gui/editor/sub_frames.h"
#include "gui/skin/skin_table.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "instrument/editing/editor_pages.h"
#include "platform/gui/c_frame.h"

namespace editor_test {
namespace {

using vintrel::gui::CModulFrameVx;
using vintrel::gui::kFirstSubFrame;
using vintrel::gui::kFrontFrameIndex;
using vintrel::gui::kLastSubFrame;
using vintrel::gui::sendKindFrame;

// These are the same parameter ids the other editor tests use. The cases below show kEditMode 0
// putting frame 12 under the front frame and 1 putting frame 13 there.
constexpr int kEditMode = 4500;
constexpr int kEditPage = 4497;
constexpr int kBrowserState = 5514;
constexpr int kPadDisplayState = 5567;
constexpr int kGeneratorKind = 5230;

class FrameSwitchTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
    // Every value is written before the rules run once, so the switches see the combined state
    // rather than each write alone.
    void set(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) editor->instrument()->setIntParameter(id, value);
        editor->applyFrameSwitches(-1);
    }
    CModulFrameVx* frame(int index) { return editor->getSubFrame(index); }
    // Gives "none" for a missing number, so a failing expectation still names both sides.
    std::string name(int index) { return frame(index) ? frame(index)->getName() : "none"; }
    // Holding is checked with isChild on the host, while shown walks the ancestors up to the
    // window.
    bool holds(int host, int index) { return frame(host)->isChild(frame(index)); }
    bool shown(int index) { return frame(index)->hasAncestor(editor->getFrame()); }
};

// The count of registered rules must match the table's 96 entries. The front frame is reached
// through the same lookup as the sub-frames, while the number after it resolves to nothing.
TEST_F(FrameSwitchTest, TheRulesAreRegisteredInFull) {
    EXPECT_EQ(editor->ruleCount(), 96);
    EXPECT_EQ(vintrel::gui::frameSwitchEntries().size(), 96u);
    EXPECT_EQ(editor->getSubFrame(kFrontFrameIndex), editor->frontFrame());
    for (int i = kFirstSubFrame; i <= kLastSubFrame; ++i) EXPECT_NE(frame(i), nullptr) << i;
    EXPECT_EQ(frame(kFrontFrameIndex + 1), nullptr);
}

// Every number up to the last sub-frame has its frame in the table, named,
// and none after it: a frame numbered after the kind frames is reached.
TEST(SubFrameTableTest, EveryNumberUpToTheLastHasItsFrame) {
    // Each entry echoes its own number and has a name and a positive width, so the table has no
    // gap up to kLastSubFrame.
    for (int i = kFirstSubFrame; i <= kLastSubFrame; ++i) {
        const vintrel::gui::SubFrameEntry entry = vintrel::gui::subFrameEntry(i);
        EXPECT_EQ(entry.index, i);
        EXPECT_FALSE(std::string(entry.name).empty()) << i;
        EXPECT_GT(entry.size.width(), 0) << i;
    }
    // A number outside the table, including the front frame's own, comes back as an entry with
    // index 0, which is how an absent entry shows.
    for (int i : {kFirstSubFrame - 1, kLastSubFrame + 1, kFrontFrameIndex})
        EXPECT_EQ(vintrel::gui::subFrameEntry(i).index, 0) << i;
}

// A button per page, each on a cell of its picture and with its word; both
// views show a frame for each; "Edit Page" reaches the last.
TEST_F(FrameSwitchTest, ThePageButtonsOfferEveryPage) {
    // The page count from editor_pages has to agree with the radio's cells, the skin picture's
    // grid, the caption words and each page rule's list of frames.
    constexpr int kPages = editor_pages::kPages;
    auto* buttons =
        dynamic_cast<vintrel::gui::CRadioButtonVx*>(editor->edit(kEditPage).valueControl());
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->cellCount(), kPages);
    const vintrel::skin::SkinImage* picture = vintrel::skin::findSkinImage(44);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->columns * picture->rows, kPages);
    EXPECT_EQ(vintrel::gui::radioWords(kEditPage).words.size(), size_t(kPages));
    int views = 0;
    for (const vintrel::gui::FrameSwitchEntry& rule : vintrel::gui::frameSwitchEntries()) {
        if (rule.binding != kEditPage) continue;
        EXPECT_EQ(rule.frames.size(), size_t(kPages)) << rule.host;
        ++views;
    }
    // Exactly two rules bind kEditPage, one for each view.
    EXPECT_EQ(views, 2);
    set({{kEditMode, 0}, {kEditPage, kPages - 1}});
    EXPECT_EQ(editor->instrument()->getIntParameter(kEditPage), kPages - 1);
    set({{kEditPage, kPages}});
    EXPECT_EQ(editor->instrument()->getIntParameter(kEditPage), kPages - 1);
}

TEST_F(FrameSwitchTest, TheParametersShowTheirPages) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> values;
        std::vector<std::pair<int, int>> held;  // (host, frame)
        std::vector<int> hidden;
    };
    // Cases run in order on one editor, and any parameter a case leaves out keeps the previous
    // case's value, so reordering or removing a case can change what a later one sees. Each held
    // pair is host then frame, and that frame must also be shown; each hidden frame must be
    // detached. Both pages 9 and 10 leave frame 10 held in frame 12.
    const Case cases[] = {
        {"settings page in the edit frame",
         {{kEditMode, 0}, {kEditPage, 9}},
         {{kFrontFrameIndex, 12}, {12, 10}},
         {13}},
        {"settings page in the send frame",
         {{kEditMode, 1}, {kEditPage, 9}},
         {{kFrontFrameIndex, 13}, {13, 10}},
         {12}},
        {"page 10 is the settings page", {{kEditMode, 0}, {kEditPage, 10}}, {{12, 10}}, {1, 9}},
        {"performance frame on pads 16-31",
         {{kEditMode, 0}, {kEditPage, 1}, {kPadDisplayState, 2}, {kBrowserState, 0}},
         {{12, 2}, {2, 71}},
         {1, 3, 22}},
        {"pad bank with the kit file frame",
         {{kEditMode, 0}, {kEditPage, 2}, {kPadDisplayState, 0}},
         {{3, 23}, {23, 52}, {3, 11}},
         {21, 22, 71}},
        {"loop page 2",
         {{kEditMode, 0}, {kEditPage, 5}, {kBrowserState, 0}},
         {{6, 34}, {34, 64}, {34, 65}, {34, 66}, {34, 38}},
         {32, 37}},
        {"loop page 5",
         {{kEditMode, 0}, {kEditPage, 8}, {kBrowserState, 0}},
         {{9, 37}, {37, 64}, {37, 65}, {37, 66}, {37, 38}},
         {34}},
        {"a sampler shows the pad envelope",
         {{kEditMode, 0}, {kEditPage, 0}, {kBrowserState, 0}, {kGeneratorKind, 0}},
         {{11, 39}, {39, 61}, {11, 62}, {11, 63}},
         {44}},
        {"a tom hides the pad envelope",
         {{kEditMode, 0}, {kEditPage, 0}, {kBrowserState, 0}, {kGeneratorKind, 5}},
         {{11, 44}},
         {39, 61}},
        {"send slot 20 inside loop slot 1's send page",
         {{kEditMode, 1}, {kEditPage, 4}, {4614 + 20, 3}},
         {{13, 16}, {16, sendKindFrame(20, 3)}},
         {sendKindFrame(20, 0), 14}},
    };
    for (const Case& c : cases) {
        set(c.values);
        for (auto [host, index] : c.held) {
            EXPECT_TRUE(holds(host, index))
                << c.what << ": " << name(host) << " <- " << name(index);
            EXPECT_TRUE(shown(index)) << c.what << ": " << name(index);
        }
        for (int index : c.hidden) EXPECT_FALSE(shown(index)) << c.what << ": " << name(index);
    }
}

// Each case lists the frame's number, its name, then its left, top, width and height.
TEST_F(FrameSwitchTest, FramesAreNamedAndPlacedAsTheSkinDrawsThem) {
    struct Case {
        int index;
        const char* name;
        int left, top, width, height;
    };
    // Frames 22 and 71 share the rect 428, 0, 449, 586; it is the same spot that the performance
    // case fills with 71 while 22 is hidden.
    for (Case c :
         {Case{1, "FramePagePads0", 0, 0, 877, 586}, Case{22, "FramePag1732", 428, 0, 449, 586},
          Case{37, "FrameLoopEdits5", 2, 305, 856, 281}, Case{44, "FrameGenTom0", 0, 40, 423, 234},
          Case{52, "FrameKitIO", 1, 0, 296, 60}, Case{61, "FramePadEnvKit", 0, 124, 423, 110},
          Case{71, "PerformanceFrame", 428, 0, 449, 586},
          Case{sendKindFrame(20, 3), "SndFxGloFil", 411, 103, 179, 78}}) {
        const vintrel::gui::CRect r = frame(c.index)->getViewSize();
        EXPECT_EQ(name(c.index), c.name) << c.index;
        // Compared as four-number vectors so that a failure prints the whole rect.
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.width(), r.height()}),
                  (std::vector<int>{c.left, c.top, c.width, c.height}))
            << c.name;
    }
}

}  // namespace
}  // namespace editor_test
