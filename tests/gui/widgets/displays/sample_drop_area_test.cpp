// The layer rows' drop areas: what a drop from the file manager sends to the
// instrument, and the highlight while files hover.
#include "gui/widgets/displays/sample_drop_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/widgets/editor/editor_bench.h"
#include "platform/gui/c_drag_container.h"
#include "platform/gui/c_frame.h"

namespace widgets_test {
namespace {

// The second layer row's area, as the sampler frame places it.
constexpr int32_t kSecondRowTag = 5110;
// Resource id of the bitmap drawn as the highlight.
constexpr int32_t kSelectedRowImage = 71;
const CRect kArea(40, 33, 200, 45);
// A point inside kArea.
const CPoint kInside(60, 38);

class SampleDropAreaTest : public EditorTest {
protected:
    void SetUp() override {
        // The editor must open built so that its front frame exists to take the area.
        ASSERT_TRUE(editor.openBuilt());
        area = new SampleDropArea(kArea, &editor, kSecondRowTag, kNormalFontSmall, kWhiteCColor, 0);
        highlight = new CBitmap(kSelectedRowImage);
        area->setHighlightBitmap(highlight);
        // The area is added straight to the front frame with no binding attached. Only the text
        // test attaches one.
        editor.frontFrame()->addView(area);
    }
    // Gives up the fixture's reference to the highlight bitmap.
    void TearDown() override { highlight->forget(); }
    CFrame* frame() { return editor.getFrame(); }

    TestEditor editor{&synth};
    SampleDropArea* area = nullptr;
    CBitmap* highlight = nullptr;
};

TEST_F(SampleDropAreaTest, ThreeFilesSendOneMessageWithThePathsInDragOrder) {
    // Names the file manager may give: nothing in them is cleaned.
    const std::vector<std::string> paths{"/s/kick 1.wav", "/s/snare?.wav", "/s/hat:x.aif"};
    CDragContainer drag;
    for (const std::string& p : paths) drag.addItem(CDragContainer::kFile, p);
    // The drag is moved over the area before it is dropped, as the frame delivers them.
    frame()->dragMove(&drag, kInside);
    EXPECT_TRUE(frame()->drop(&drag, kInside));
    ASSERT_EQ(synth.editorData.size(), 1u);
    const FakeEditorSynth::EditorData& sent = synth.editorData[0];
    // A drop is sent with id -1 and identified by the view's name and tag instead.
    EXPECT_EQ(sent.id, -1);
    EXPECT_EQ(sent.viewName, "SampleDropArea");
    EXPECT_EQ(sent.viewTag, kSecondRowTag);
    // The paths arrive in the order they were added, character for character.
    EXPECT_EQ(sent.paths, paths);
}

TEST_F(SampleDropAreaTest, OnlyFileItemsAreSentAndADragWithoutFilesSendsNothing) {
    CDragContainer none;
    none.addItem(CDragContainer::kText, "http://example.invalid/kick.wav");
    none.addItem(CDragContainer::kFile, "");
    // Text items and an empty file path are not sent, so a drag holding only those returns false.
    // A null container is refused too.
    EXPECT_FALSE(area->onDrop(nullptr, &none, {}));
    EXPECT_FALSE(area->onDrop(nullptr, nullptr, {}));
    EXPECT_TRUE(synth.editorData.empty());
    CDragContainer mixed;
    mixed.addItem(CDragContainer::kText, "note");
    // A folder path is sent like any file item.
    mixed.addItem(CDragContainer::kFile, "/s/folder");
    EXPECT_TRUE(area->onDrop(nullptr, &mixed, {}));
    ASSERT_EQ(synth.editorData.size(), 1u);
    // Only the file item is sent, and the text item is left out.
    EXPECT_EQ(synth.editorData[0].paths, std::vector<std::string>{"/s/folder"});
}

TEST_F(SampleDropAreaTest, ADragThatEntersAndLeavesShowsThenRemovesTheHighlight) {
    // A point near the top of the area, at (140, 35).
    const CPoint probe(kArea.left + 100, kArea.top + 2);
    // The highlight is drawn from the area's top-left, so its own pixel (100, 2) is what the probe
    // shows when lit.
    const uint32_t lit = highlight->pixels().at(100, 2);
    // idle redraws the back buffer that the probe reads.
    frame()->idle();
    const uint32_t plain = frame()->backBuffer().at(probe.x, probe.y);
    // Lit and plain must differ, or the checks below would prove nothing.
    ASSERT_NE(plain, lit);
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, "/s/kick.wav");
    frame()->dragMove(&drag, kInside);
    EXPECT_TRUE(area->isHighlighted());
    frame()->idle();
    EXPECT_EQ(frame()->backBuffer().at(probe.x, probe.y), lit);
    // Moving to (5, 5), outside the area, acts as the drag leaving it.
    frame()->dragMove(&drag, {5, 5});
    EXPECT_FALSE(area->isHighlighted());
    frame()->idle();
    EXPECT_EQ(frame()->backBuffer().at(probe.x, probe.y), plain);
}

TEST_F(SampleDropAreaTest, TheDragLeaveAfterADropClearsTheHighlight) {
    CDragContainer drag;
    drag.addItem(CDragContainer::kFile, "/s/kick.wav");
    frame()->dragMove(&drag, kInside);
    ASSERT_TRUE(area->isHighlighted());
    EXPECT_TRUE(frame()->drop(&drag, kInside));
    // The drop ends the hover too, so the highlight clears without a further move outside.
    EXPECT_FALSE(area->isHighlighted());
}

TEST_F(SampleDropAreaTest, TheTextIsTheBindingsTextInTheAreasColour) {
    synth[kSecondRowTag].display = "kick.wav";
    // Attaching the binding reads the instrument's display text into the area.
    editor.attachControl(area, kSecondRowTag, editor.frontFrame());
    EXPECT_EQ(area->getText(), "kick.wav");
    // The colour stays the one given at construction.
    EXPECT_EQ(area->getColor(), kWhiteCColor);
}

}  // namespace
}  // namespace widgets_test
