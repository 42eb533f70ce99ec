// The 8 + 8 build's instrument and editor in our host on a real X server, as
// the window tests drive it: the host's window thread is the test's (it
// idles the editor), xdotool moves and presses the pointer through the
// server's XTest extension from a driver thread, and the host's audio thread
// renders while the test asks it to. The window's picture, taken from the
// server, is compared with the page composed offscreen and, with
// VINTREL_WRITE_DOCS=1, saved for the README. `ready_` is false (the test
// skips) where no X display, xdotool or import is found.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_entry.h"
#include "tests/platform/gui/x11/xdotool_phases.h"
#include "tests/plugin/x11_window_picture.h"
#include "tools/editor_session.h"
#include "tools/host_session.h"

namespace x11_test {

using Args = std::vector<std::string>;

// The editor the last instrument made by `eightByEight` installed.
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

inline Args operator+(Args a, const Args& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The window sits at the screen's corner (no window manager moves it).
inline Args moveTo(vintrel::gui::CPoint p) {
    return {"mousemove", std::to_string(p.x), std::to_string(p.y)};
}

class X11EditorSession : public ::testing::Test {
protected:
    static constexpr float kRate = 44100.0f;
    static constexpr int32_t kBlock = 256;
    static constexpr int64_t kLongRun = int64_t(kRate) * 3600;
    static constexpr int kLinearKnobs = 2;
    // Bounds on waiting for a condition: generous, never a pace.
    static constexpr uint32_t kCapMs = 20000;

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
        dispatch(vst2::effSetEditKnobMode, kLinearKnobs);
        ASSERT_NE(dispatch(vst2::effEditOpen, 0, window_->parentHandle()), 0);
        for (int i = 0; i < 5; ++i) idle();
        ready_ = true;
    }
    void TearDown() override {
        stopAudio();
        if (editor_) dispatch(vst2::effEditClose);
        session_.stop();
    }

    intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        vst2::AEffect* e = session_.effect();
        return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
    }
    Vintrel_c& vintrel() { return *editor_->vintrel(); }
    vintrel::gui::EditorSynth_i& synth() { return *editor_->instrument(); }
    // The host's idle call, as its window thread makes it.
    void idle() {
        dispatch(vst2::effEditIdle);
        ++idles_;
    }
    // Idles until `condition` holds, within the cap.
    bool idleUntil(const std::function<bool()>& condition) {
        const uint32_t start = vintrel::os::clockMs();
        while (!condition()) {
            if (vintrel::os::clockMs() - start > kCapMs) return false;
            idle();
            vintrel::os::sleepMs(::tools::kEditorIdleMs);
        }
        return true;
    }
    void drive(std::vector<Phase> phases) {
        driveWhileIdling(xdotool_, std::move(phases), [&] { idle(); });
    }

    // The host's audio thread: renders block after block with the notes
    // given, and sets a parameter from there when asked.
    void startAudio(const std::vector<::tools::HostNote>& notes) {
        session_.schedule(notes, kLongRun);
        stop_ = false;
        audio_ = std::thread([this] {
            while (!stop_.load() && session_.renderBlock()) {
                const int index = automate_.exchange(-1);
                if (index < 0) continue;
                vst2::AEffect* e = session_.effect();
                e->setParameter(e, index, automatedValue_);
                automated_ = true;
            }
        });
    }
    void stopAudio() {
        stop_ = true;
        if (audio_.joinable()) audio_.join();
    }

    vintrel::gui::CControlVx* control(int binding) {
        vintrel::gui::CControlVx* c = editor_->controlSlot(binding).control;
        return c ? c : editor_->edit(binding).valueControl();
    }
    // The view a binding is shown by: its control or its value control.
    const vintrel::gui::CView* view(int binding) {
        if (const vintrel::gui::CView* c = control(binding)) return c;
        return editor_->controlSlot(binding).valueControl;
    }
    // The centre of a view's mouse area (or of one radio cell) in the
    // window, which is at the screen's corner.
    static vintrel::gui::CPoint centre(const vintrel::gui::CView* view, vintrel::gui::CRect area) {
        return view->localToFrame({area.left + area.width() / 2, area.top + area.height() / 2});
    }
    vintrel::gui::CPoint centre(int binding) {
        const vintrel::gui::CView* v = view(binding);
        EXPECT_NE(v, nullptr) << binding;
        return v ? centre(v, v->getMouseableArea()) : vintrel::gui::CPoint{};
    }
    vintrel::gui::CPoint radioCell(int binding, int k) {
        auto* radio = dynamic_cast<vintrel::gui::CRadioButtonVx*>(control(binding));
        EXPECT_NE(radio, nullptr) << binding;
        return radio ? centre(radio, radio->cellRect(k)) : vintrel::gui::CPoint{};
    }
    // Whether a frame of that name is in the window.
    bool shown(const char* name) {
        for (int i = 1; i <= 698; ++i)
            if (vintrel::gui::CModulFrameVx* f = editor_->getSubFrame(i);
                f && std::string(name) == f->getName())
                if (f->hasAncestor(editor_->getFrame())) return true;
        return false;
    }
    // Moves the pointer off the window, so that nothing shows it hovering.
    void pointerAway() { drive({{moveTo({editor_->width() - 1, editor_->height() - 1})}}); }

    // The window's pixels as the X server holds them, 8-bit red, green, blue.
    std::vector<uint8_t> screenshot() {
        const std::string scratch =
            ::testing::TempDir() + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".rgb";
        return windowPicture(import_, window_->id(), scratch);
    }
    // The server's picture equals the page composed offscreen; returned for
    // saving.
    std::vector<uint8_t> expectPictureIsTheRender(const std::string& page) {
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
    // With VINTREL_WRITE_DOCS=1 the picture is saved as docs/`name`.
    void writeDocsPicture(const std::vector<uint8_t>& shot, const std::string& name) {
        EXPECT_TRUE(x11_test::writeDocsPicture(shot, editor_->width(), editor_->height(), name));
    }
    void expectWindowShowsTheRender(const std::string& name) {
        writeDocsPicture(expectPictureIsTheRender(name), name);
    }

    vintrel::testing::SettingsSandbox sandbox_;
    ::tools::HostSession session_;
    vintrel::gui::VintrelEditor_c* editor_ = nullptr;
    std::unique_ptr<vintrel::gui::X11HostWindow> window_;
    std::string xdotool_;
    std::string import_;
    bool ready_ = false;
    std::thread audio_;
    std::atomic<bool> stop_{false};
    std::atomic<int> automate_{-1};
    std::atomic<float> automatedValue_{0};
    std::atomic<bool> automated_{false};
    std::atomic<int> idles_{0};
};

}  // namespace x11_test
