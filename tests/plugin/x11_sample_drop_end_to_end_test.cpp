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
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/loops/loop_sample_display.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/displays/sample_drop_area.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_drag_client.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_entry.h"
#include "sound/sources/pool/pool_test_support.h"
#include "tests/plugin/x11_window_picture.h"
#include "tools/editor_session.h"
#include "tools/host_session.h"

namespace {

using namespace vintrel;
using namespace vintrel::gui;

constexpr float kRate = 44100.0f;
constexpr int32_t kBlock = 256;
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
// Bounds on waiting for a condition: generous, never a pace.
constexpr uint32_t kCapMs = 20000;

VintrelEditor_c* madeEditor = nullptr;

// The instrument as the 8 + 8 plug-in build's entry makes it.
vst2::AEffect* eightByEight(vst2::HostCallback host) {
    return vst2::createPluginEffect(
        host, [](vst2::HostCallback h) -> std::unique_ptr<vst2::AudioEffect> {
            std::unique_ptr<Vintrel_c> instrument = createVintrel(h, 8, 8);
            skin::installSkin();
            madeEditor = installVintrelEditor(*instrument);
            return instrument;
        });
}

// A quarter second of a tone whose period names the file.
std::string writeWav(const std::string& path, int period) {
    std::vector<int16_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int(i) % period) < period / 2 ? 12000 : -12000;
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    return path;
}

class X11SampleDropEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        xdotool_ = os::findProgram("xdotool");
        import_ = os::findProgram("import");
        if (xdotool_.empty() || import_.empty() || !X11HostWindow::open(1, 1, "probe")) return;
        ASSERT_TRUE(session_.start(eightByEight, kRate, kBlock)) << session_.error();
        session_.setRecording(false);
        editor_ = madeEditor;
        ASSERT_NE(editor_, nullptr);
        window_ = X11HostWindow::open(editor_->width(), editor_->height(), "vintrel-host");
        ASSERT_NE(window_, nullptr);
        ASSERT_NE(dispatch(vst2::effEditOpen, 0, window_->parentHandle()), 0);
        for (int i = 0; i < 5; ++i) idle();
        ready_ = true;
    }
    void TearDown() override {
        if (editor_) dispatch(vst2::effEditClose);
        session_.stop();
    }

    intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        vst2::AEffect* e = session_.effect();
        return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
    }
    Vintrel_c& vintrel() { return *editor_->vintrel(); }
    void idle() { dispatch(vst2::effEditIdle); }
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

    std::vector<uint8_t> screenshot() {
        return x11_test::windowPicture(import_, window_->id(),
                                       ::testing::TempDir() + "sample_drop_end_to_end.rgb");
    }
    // The server's picture equals the page composed offscreen; returned for
    // saving.
    std::vector<uint8_t> expectPictureIsTheRender(const char* page) {
        const std::vector<uint8_t> shot = screenshot();
        EXPECT_EQ(shot.size(), size_t(editor_->width() * editor_->height() * 3)) << page;
        editor_->getFrame()->redrawAll();
        const std::vector<uint8_t> render = x11_test::rgbOf(editor_->getFrame()->backBuffer());
        if (shot.size() != render.size()) return shot;
        size_t differing = 0;
        for (size_t i = 0; i < shot.size(); ++i) differing += shot[i] != render[i];
        EXPECT_EQ(differing, 0u) << page;
        return shot;
    }
    void writeDocsPicture(const std::vector<uint8_t>& shot, const std::string& name) {
        EXPECT_TRUE(x11_test::writeDocsPicture(shot, editor_->width(), editor_->height(), name));
    }

    vintrel::testing::SettingsSandbox sandbox_;
    tools::HostSession session_;
    VintrelEditor_c* editor_ = nullptr;
    std::unique_ptr<X11HostWindow> window_;
    std::string xdotool_;
    std::string import_;
    bool ready_ = false;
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
