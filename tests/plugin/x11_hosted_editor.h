// The 8 + 8 build's instrument and editor in our host, its window open on a
// real X server, for tests that use it as a musician does: pages shown as
// their buttons would, files dragged in from a second X client over XDND
// while xdotool holds and moves the pointer, and the window's picture taken
// from the server and compared with the page composed offscreen. Skipped
// (ready() false) where no X display, xdotool or import is found.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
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

namespace x11_test {

// The editor the last instrument made by eightByEight installed.
inline vintrel::gui::VintrelEditor_c* madeEditor = nullptr;

// The instrument as the 8 + 8 plug-in build's entry makes it.
inline vst2::AEffect* eightByEight(vst2::HostCallback host) {
    return vst2::createPluginEffect(
        host, [](vst2::HostCallback h) -> std::unique_ptr<vst2::AudioEffect> {
            std::unique_ptr<Vintrel_c> instrument = createVintrel(h, 8, 8);
            vintrel::skin::installSkin();
            madeEditor = vintrel::gui::installVintrelEditor(*instrument);
            return instrument;
        });
}

// A quarter second of a tone whose period names the file.
inline std::string writeWav(const std::string& path, int period) {
    std::vector<int16_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int(i) % period) < period / 2 ? 12000 : -12000;
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    return path;
}

class X11HostedEditorFixture : public ::testing::Test {
protected:
    static constexpr float kRate = 44100.0f;
    static constexpr int32_t kBlock = 256;
    // Bounds on waiting for a condition: generous, never a pace.
    static constexpr uint32_t kCapMs = 20000;
    // The editor values that choose what the window shows.
    static constexpr int kEditMode = 4500;
    static constexpr int kEditPage = 4497;
    static constexpr int kBrowserState = 5514;
    static constexpr int kSampleBrowser = 5565;
    static constexpr int kSampleDisplayShown = 5229;
    static constexpr int kGeneratorKind = 5230;
    static constexpr int kSampler = 0;
    // The first of the layer table's rows, 14 ids each.
    static constexpr int kFirstLayerRow = 5096;

    void SetUp() override {
        using namespace vintrel;
        xdotool_ = os::findProgram("xdotool");
        import_ = os::findProgram("import");
        if (xdotool_.empty() || import_.empty() || !gui::X11HostWindow::open(1, 1, "probe")) return;
        ASSERT_TRUE(session_.start(eightByEight, kRate, kBlock)) << session_.error();
        session_.setRecording(false);
        editor_ = madeEditor;
        ASSERT_NE(editor_, nullptr);
        window_ = gui::X11HostWindow::open(editor_->width(), editor_->height(), "vintrel-host");
        ASSERT_NE(window_, nullptr);
        beforeOpen();
        ASSERT_NE(dispatch(vst2::effEditOpen, 0, window_->parentHandle()), 0);
        for (int i = 0; i < 5; ++i) idle();
        ready_ = true;
    }
    void TearDown() override {
        if (editor_) dispatch(vst2::effEditClose);
        session_.stop();
    }

    // What a test asks of the instrument before the window opens.
    virtual void beforeOpen() {}

    bool ready() const { return ready_; }
    intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        vst2::AEffect* e = session_.effect();
        return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
    }
    Vintrel_c& vintrel() { return *editor_->vintrel(); }
    // The host's idle call, as its window thread makes it; counted.
    void idle() {
        dispatch(vst2::effEditIdle);
        ++idles_;
    }
    // Idles as the host's window thread does until `condition` holds, within the cap.
    bool idleUntil(const std::function<bool()>& condition) {
        const uint32_t start = vintrel::os::clockMs();
        while (!condition()) {
            if (vintrel::os::clockMs() - start > kCapMs) return false;
            idle();
            vintrel::os::sleepMs(tools::kEditorIdleMs);
        }
        return true;
    }
    // Shows a page as its buttons would, and lets the window draw it.
    void show(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) editor_->instrument()->setIntParameter(id, value);
        editor_->requestFullRefresh();
        for (int i = 0; i < 5; ++i) idle();
    }
    // Pad 0's first page with the sampler's layer table (the sample display off).
    void showLayerTable() {
        show({{kEditMode, 0},
              {kEditPage, 0},
              {kBrowserState, 0},
              {kGeneratorKind, kSampler},
              {kSampleDisplayShown, 0}});
    }
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), xdotool_);
        vintrel::os::runProgram(arguments);
    }
    // Runs xdotool on another thread while this one idles the editor.
    void xdotoolWhileIdling(const std::vector<std::string>& arguments) {
        std::atomic<bool> done{false};
        std::thread driver([&] {
            xdotool(arguments);
            done = true;
        });
        while (!done) {
            idle();
            vintrel::os::sleepMs(tools::kEditorIdleMs);
        }
        driver.join();
        for (int i = 0; i < 5; ++i) idle();
    }
    // The centre of a view's mouse area in the window, which is at the
    // screen's corner.
    static vintrel::gui::CPoint centre(const vintrel::gui::CView* view) {
        const vintrel::gui::CRect r = view->getMouseableArea();
        return view->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
    }
    // Waits for a condition on the driver's thread, within the cap.
    static bool waitFor(const std::function<bool()>& condition) {
        const uint32_t start = vintrel::os::clockMs();
        while (!condition()) {
            if (vintrel::os::clockMs() - start > kCapMs) return false;
            vintrel::os::sleepMs(2);
        }
        return true;
    }
    // Drags `paths` from the second client onto the centre of `view` (or
    // `at` in it): the pointer is pressed off the window, moved a pixel at a
    // time over the view until `over` holds, and let go. This thread idles
    // the editor, as the host's window thread does, until the drag is done
    // and `landed` holds.
    bool drop(const std::vector<std::string>& paths, const vintrel::gui::CView* view,
              const std::function<bool()>& over, const std::function<bool()>& landed) {
        using namespace vintrel;
        auto client = gui::X11DragClient::open();
        if (!client) return false;
        const gui::CRect area = view->getViewSize();
        const gui::CPoint at =
            view->localToFrame({area.left + area.width() / 2, area.top + area.height() / 2});
        std::atomic<bool> done{false};
        std::atomic<bool> dropped{false};
        bool entered = false;
        std::thread driver([&] {
            // Pressed on the screen, off the window, before the drag.
            xdotool({"mousemove", "1200", "900", "mousedown", "1"});
            std::thread drag([&] { dropped = client->drag(paths); });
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
        EXPECT_TRUE(entered) << paths.front();
        EXPECT_TRUE(dropped) << paths.front();
        return landed();
    }

    std::vector<uint8_t> screenshot() {
        return windowPicture(import_, window_->id(),
                             ::testing::TempDir() + "x11_hosted_editor_" +
                                 std::to_string(::getpid()) + ".rgb");
    }
    // The server's picture equals the page composed offscreen; returned for
    // saving.
    std::vector<uint8_t> expectPictureIsTheRender(const char* page) {
        const std::vector<uint8_t> shot = screenshot();
        EXPECT_EQ(shot.size(), size_t(editor_->width() * editor_->height() * 3)) << page;
        editor_->getFrame()->redrawAll();
        const std::vector<uint8_t> render = rgbOf(editor_->getFrame()->backBuffer());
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
    vintrel::gui::VintrelEditor_c* editor_ = nullptr;
    std::unique_ptr<vintrel::gui::X11HostWindow> window_;
    std::string xdotool_;
    std::string import_;
    bool ready_ = false;
    std::atomic<int> idles_{0};
};

}  // namespace x11_test
