// Sample files dropped on the 8 + 8 build's editor in our host on a real X
// server, as a musician drops them from a file manager: a second X client
// drags a generated WAV over XDND while xdotool holds and moves the pointer,
// first onto pad 0's first layer row, then onto loop 0's sample display.
// After each drop the window's picture, taken from the server, equals the
// page composed offscreen; with VINTREL_WRITE_DOCS=1 the loop page's picture
// is saved as the README's docs/loop-page.png. Skipped where no X display,
// xdotool or import is found.
#include <string>

#include "gui/editor/loops/loop_sample_display.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/displays/sample_drop_area.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel::gui;
using x11_test::writeWav;

constexpr int kLoop = 0;
constexpr int kFirstLoopPage = 3;

using X11SampleDropEndToEndTest = x11_test::X11EditorSession;

TEST_F(X11SampleDropEndToEndTest, SampleFilesDroppedOnALayerRowAndALoopDisplayLoadThere) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    const std::string folder = ::testing::TempDir();
    const std::string kick = writeWav(folder + "DropKick.wav", 40);
    const std::string loop = writeWav(folder + "DropLoop.wav", 90);

    // Pad 0's sampler with its layer table.
    showLayerTable();
    ASSERT_EQ(vintrel().getCurrentPart(), 0);
    auto* row = dynamic_cast<SampleDropArea*>(editor_->controlSlot(kFirstLayerRow).control);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(drop(
        {kick}, row, [&] { return row->isHighlighted(); },
        [&] { return vintrel().samplePool().getZone(0, 0) != nullptr; }));
    EXPECT_EQ(vintrel().samplePool().getZoneFileName(0, 0), kick);
    EXPECT_NE(row->getText().find("DropKick"), std::string::npos) << row->getText();
    expectPictureIsTheRender("pad 0's layer table");

    // Loop 0's page.
    show({{kEditMode, 0},
          {kEditPage, kFirstLoopPage + kLoop},
          {kBrowserState, 0},
          {kSampleBrowser, 0}});
    const CView* display = editor_->controlSlot(loopDisplayTag(kLoop)).control;
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(drop(
        {loop}, display, [&] { return editor_->getFrame()->getDragTarget() == display; },
        [&] { return vintrel().loopSlicer(kLoop).hasSample(); }));
    writeDocsPicture(expectPictureIsTheRender("loop 0's page"), "loop-page.png");
}

}  // namespace
