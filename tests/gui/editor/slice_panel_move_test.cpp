// The slice inspector follows the selected slice of a loop: centred over it,
// never further left than 8 nor further right than 632.
#include <gtest/gtest.h>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/base/c_modul_frame_vx.h"

namespace editor_test {
namespace {

constexpr int kFirstLoopSound = 51;
constexpr int kSliceInspector = 38;

class SliceInspectorTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        makeOpen();
    }
};

TEST_F(SliceInspectorTest, SliceZeroPutsTheInspectorAtTheLeftLimit) {
    editor->currentPartChanged(kFirstLoopSound + 64 * 2 + 0);
    editor->idle();
    const vintrel::gui::CRect r = editor->getSubFrame(kSliceInspector)->getViewSize();
    EXPECT_EQ(r.left, 8);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.width(), 219);
    EXPECT_EQ(r.height(), 63);
    EXPECT_EQ(editor->getSubFrame(kSliceInspector)->getMouseableArea().left, 8);
}

TEST_F(SliceInspectorTest, APadSoundLeavesTheInspector) {
    auto* inspector = editor->getSubFrame(kSliceInspector);
    inspector->setViewSize(vintrel::gui::CRect(100, 2, 319, 65));
    for (int sound : {0, 47}) {
        editor->currentPartChanged(sound);
        editor->idle();
        EXPECT_EQ(inspector->getViewSize().left, 100) << sound;
    }
}

}  // namespace
}  // namespace editor_test
