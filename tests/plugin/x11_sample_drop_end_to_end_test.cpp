// Sample files dropped on the 8 + 8 build's editor in our host on a real X
// server, as a musician drops them from a file manager: a second X client
// drags a generated WAV over XDND while xdotool holds and moves the pointer,
// first onto pad 0's first layer row, then onto loop 0's sample display.
// After each drop the window's picture, taken from the server, equals the
// page composed offscreen; with VINTREL_WRITE_DOCS=1 the loop page's picture
// is saved as the README's docs/loop-page.png. Skipped where no X display,
// xdotool or import is found.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/editor/loops/loop_sample_display.h"
#include "gui/widgets/displays/sample_drop_area.h"
#include "platform/gui/x11/x11_drag_client.h"
#include "sound/sources/pool/pool_test_support.h"
#include "tests/plugin/x11_editor_session.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr int kEditMode = 4500;
constexpr int kEditPage = 4497;
constexpr int kBrowserState = 5514;
constexpr int kSampleBrowser = 5565;
constexpr int kSampleDisplayShown = 5229;
constexpr int kGeneratorKind = 5230;
constexpr int kSampler = 0;
constexpr int kFirstLayerRow = 5096;
constexpr int kLoop = 0;
constexpr int kFirstLoopPage = 3;
// Where the pointer is pressed before a drag: on the screen, off the window.
const std::vector<std::string> kPressOffWindow = {"mousemove", "1200", "900", "mousedown", "1"};

// A quarter second of a tone whose period names the file.
std::string writeWav(const std::string& path, int period) {
    std::vector<int16_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int(i) % period) < period / 2 ? 12000 : -12000;
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    return path;
}

class X11SampleDropEndToEndTest : public x11_test::X11EditorSession {
protected:
    // Shows a page as its buttons would, and lets the window draw it.
    void show(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) editor_->instrument()->setIntParameter(id, value);
        editor_->requestFullRefresh();
        for (int i = 0; i < 5; ++i) idle();
    }
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), xdotool_);
        os::runProgram(arguments);
    }
    // Waits for a condition on the driver's thread, within the cap.
    static bool waitFor(const std::function<bool()>& condition) {
        const uint32_t start = os::clockMs();
        while (!condition()) {
            if (os::clockMs() - start > kCapMs) return false;
            os::sleepMs(2);
        }
        return true;
    }
    // Drags `path` from the second client onto the centre of `view`: the
    // pointer is pressed off the window, moved a pixel at a time over the
    // view until `over` holds, and let go. This thread idles the editor, as
    // the host's window thread does, until the drag is done and `landed`
    // holds.
    bool drop(const std::string& path, const CView* view, const std::function<bool()>& over,
              const std::function<bool()>& landed) {
        auto client = X11DragClient::open();
        if (!client) return false;
        const CRect area = view->getViewSize();
        const CPoint at =
            view->localToFrame({area.left + area.width() / 2, area.top + area.height() / 2});
        std::atomic<bool> done{false};
        std::atomic<bool> dropped{false};
        bool entered = false;
        std::thread driver([&] {
            xdotool(kPressOffWindow);
            std::thread drag([&] { dropped = client->drag(path); });
            entered = waitFor([&, step = 0]() mutable {
                xdotool({"mousemove", std::to_string(at.x + step++ % 3), std::to_string(at.y)});
                return over();
            });
            xdotool({"mouseup", "1"});
            drag.join();
            done = true;
        });
        const uint32_t start = os::clockMs();
        while (!done || (!landed() && os::clockMs() - start < kCapMs)) {
            idle();
            os::sleepMs(tools::kEditorIdleMs);
        }
        driver.join();
        xdotool({"mousemove", std::to_string(editor_->width() + 10), "10"});
        for (int i = 0; i < 5; ++i) idle();
        EXPECT_TRUE(entered) << path;
        EXPECT_TRUE(dropped) << path;
        return landed();
    }
};

TEST_F(X11SampleDropEndToEndTest, SampleFilesDroppedOnALayerRowAndALoopDisplayLoadThere) {
    if (!ready_) {
        GTEST_SKIP() << "no X display, xdotool or import";
    }
    const std::string folder = ::testing::TempDir();
    const std::string kick = writeWav(folder + "DropKick.wav", 40);
    const std::string loop = writeWav(folder + "DropLoop.wav", 90);

    // Pad 0's sampler with its layer table.
    show({{kEditMode, 0},
          {kEditPage, 0},
          {kBrowserState, 0},
          {kGeneratorKind, kSampler},
          {kSampleDisplayShown, 0}});
    ASSERT_EQ(vintrel().getCurrentPart(), 0);
    auto* row = dynamic_cast<SampleDropArea*>(editor_->controlSlot(kFirstLayerRow).control);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(drop(
        kick, row, [&] { return row->isHighlighted(); },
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
        loop, display, [&] { return editor_->getFrame()->getDragTarget() == display; },
        [&] { return vintrel().loopSlicer(kLoop).hasSample(); }));
    writeDocsPicture(expectPictureIsTheRender("loop 0's page"), "loop-page.png");
}

}  // namespace
