// The 8 + 8 build's instrument and editor in our host on a real X server, as
// the window tests drive it: the host's window thread is the test's (it
// idles the editor), xdotool moves and presses the pointer through the
// server's XTest extension from a driver thread, pages are shown as their
// buttons would show them, files are dragged in from a second X client over
// XDND, and the host's audio thread renders while the test asks it to. The
// window's picture, taken from the server, is compared with the page
// composed offscreen and, with VINTREL_WRITE_DOCS=1, saved for the README.
// `ready_` is false (the test skips) where no X display, xdotool or import
// is found.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "gui/editor/install_editor.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/skin/skin.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/input_source.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/x11/x11_drag_client.h"
#include "platform/gui/x11/x11_host_window.h"
#include "platform/os/clock.h"
#include "platform/os/process.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_entry.h"
#include "sound/sources/pool/pool_test_support.h"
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

// A quarter second of a tone whose period names the file.
inline std::string writeWav(const std::string& path, int period) {
    std::vector<int16_t> samples(11025);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (int(i) % period) < period / 2 ? 12000 : -12000;
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    return path;
}

// The window's own input, passed through, with what the press loops read of
// it kept for the driver thread: whether a whole pass of a press loop saw
// the pointer inside a rectangle, how often a loop read the buttons let go,
// and a clock that starts at the window's and then runs only while a loop
// sleeps, so that a double click is two presses with no loop's sleeping
// between them longer than the double-click time, however slowly the window
// thread gets to them. The test may stop that clock too: a loop that waits
// for a release xdotool has not sent yet, however long another process
// keeps it from the processor, then counts none of its waiting.
//
// Only press loops read the buttons, once a pass, so the reads between two
// readings of a held button are one pass's (with its idle call's): when all
// of them were inside the rectangle, that pass acted on the pointer there,
// and so will every pass after it until the release, wherever in a pass the
// release reaches the server. A single read inside proves less: the idle
// call's hover, or a read before the pointer's last move reached the loop's
// own, may be the one inside.
class WatchedInput : public vintrel::gui::InputSource {
public:
    explicit WatchedInput(InputSource& window) : window_(window), sleptMs_(window.nowMs()) {}
    vintrel::gui::CPoint pointer() override {
        const vintrel::gui::CPoint p = window_.pointer();
        ++readsInPass_;
        allInside_ = allInside_ && watched_.pointInside(p);
        return p;
    }
    int32_t buttons() override {
        const int32_t held = window_.buttons();
        const bool pressed = (held & kButtons) != 0;
        if (pressed && heldBefore_ && readsInPass_ > 0 && allInside_) passInside_ = true;
        if (!pressed && heldBefore_) ++releasesRead_;
        heldBefore_ = pressed;
        readsInPass_ = 0;
        allInside_ = true;
        return held;
    }
    void pump() override { window_.pump(); }
    uint32_t nowMs() override { return sleptMs_; }
    void sleepMs(uint32_t ms) override {
        window_.sleepMs(ms);
        if (!clockStopped_) sleptMs_ += ms;
    }
    // While stopped, the loops sleep as ever but the clock stands still;
    // called on the window thread.
    void stopClock(bool stopped) { clockStopped_ = stopped; }
    // From here on, whether a whole pass reads the pointer inside `r`; called
    // on the window thread, before the press.
    void watchPasses(vintrel::gui::CRect r) {
        watched_ = r;
        heldBefore_ = false;
        readsInPass_ = 0;
        allInside_ = true;
        passInside_ = false;
    }
    // Whether a whole pass of a press loop, since watchPasses(), read the
    // pointer inside the rectangle (any thread).
    bool passedInside() const { return passInside_.load(); }
    // How many times a press loop read the buttons let go after it read them
    // held (any thread).
    int releasesRead() const { return releasesRead_.load(); }

private:
    static constexpr int32_t kButtons =
        vintrel::gui::kLButton | vintrel::gui::kMButton | vintrel::gui::kRButton;

    InputSource& window_;
    std::atomic<uint32_t> sleptMs_;
    bool clockStopped_ = false;
    // Window thread only, but for passInside_.
    vintrel::gui::CRect watched_;
    bool heldBefore_ = false;
    int readsInPass_ = 0;
    bool allInside_ = true;
    std::atomic<bool> passInside_{false};
    std::atomic<int> releasesRead_{0};
};

class X11EditorSession : public ::testing::Test {
protected:
    static constexpr float kRate = 44100.0f;
    static constexpr int32_t kBlock = 256;
    static constexpr int64_t kLongRun = int64_t(kRate) * 3600;
    static constexpr int kLinearKnobs = 2;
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
        dispatch(vst2::effSetEditKnobMode, kLinearKnobs);
        ASSERT_NE(dispatch(vst2::effEditOpen, 0, window_->parentHandle()), 0);
        for (int i = 0; i < 5; ++i) idle();
        ready_ = true;
    }
    void TearDown() override {
        stopAudio();
        if (windowInput_) editor_->getFrame()->setInputSource(windowInput_);
        if (editor_) dispatch(vst2::effEditClose);
        session_.stop();
    }

    // From here on the window reads its input through `input_`.
    void watchInput() {
        windowInput_ = &editor_->getFrame()->input();
        input_ = std::make_unique<WatchedInput>(*windowInput_);
        editor_->getFrame()->setInputSource(input_.get());
    }

    intptr_t dispatch(int32_t opcode, intptr_t value = 0, void* ptr = nullptr) {
        vst2::AEffect* e = session_.effect();
        return e->dispatcher(e, opcode, 0, value, ptr, 0.0f);
    }
    // The value the host reads of its parameter `index`.
    float hostValue(int index) {
        vst2::AEffect* e = session_.effect();
        return e->getParameter(e, index);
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
    void xdotool(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), xdotool_);
        vintrel::os::runProgram(arguments);
    }
    // Runs xdotool on another thread while this one idles the editor.
    void xdotoolWhileIdling(const Args& arguments) { drive({Phase{arguments}}); }
    // Waits for a condition on the driver's thread, within the cap.
    static bool waitFor(const std::function<bool()>& condition) {
        const uint32_t start = vintrel::os::clockMs();
        while (!condition()) {
            if (vintrel::os::clockMs() - start > kCapMs) return false;
            vintrel::os::sleepMs(2);
        }
        return true;
    }

    // Shows a page as its buttons would, and lets the window draw it.
    void show(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) synth().setIntParameter(id, value);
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

    // Drags `paths` from the second client onto the centre of `view`: the
    // pointer is pressed off the window, moved a pixel at a time over the
    // view until `over` holds and the client has heard the window take the
    // drop (the window answers after its views saw the drag, and a release
    // the client reads before that answer drops nothing), and let go. This
    // thread idles the editor, as the host's window thread does, until the
    // drag is done and `landed` holds.
    bool drop(const std::vector<std::string>& paths, const vintrel::gui::CView* view,
              const std::function<bool()>& over, const std::function<bool()>& landed) {
        using namespace vintrel;
        auto client = gui::X11DragClient::open();
        if (!client) return false;
        const gui::CPoint at = centre(view, view->getViewSize());
        std::atomic<bool> done{false};
        std::atomic<bool> dropped{false};
        bool entered = false;
        std::thread driver([&] {
            // Pressed on the screen, off the window, before the drag.
            xdotool({"mousemove", "1200", "900", "mousedown", "1"});
            std::thread drag([&] { dropped = client->drag(paths); });
            entered = waitFor([&, step = 0]() mutable {
                xdotool({"mousemove", std::to_string(at.x + step++ % 3), std::to_string(at.y)});
                return over() && client->targetAccepts();
            });
            xdotool({"mouseup", "1"});
            drag.join();
            done = true;
        });
        const uint32_t start = os::clockMs();
        while (!done || (!landed() && os::clockMs() - start < kCapMs)) {
            idle();
            os::sleepMs(::tools::kEditorIdleMs);
        }
        driver.join();
        xdotool({"mousemove", std::to_string(editor_->width() + 10), "10"});
        for (int i = 0; i < 5; ++i) idle();
        EXPECT_TRUE(entered) << paths.front();
        EXPECT_TRUE(dropped) << paths.front();
        return landed();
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
    static vintrel::gui::CPoint centre(const vintrel::gui::CView* view) {
        return centre(view, view->getMouseableArea());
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
        for (int i = vintrel::gui::kFirstSubFrame; i <= vintrel::gui::kLastSubFrame; ++i)
            if (vintrel::gui::CModulFrameVx* f = editor_->getSubFrame(i);
                f && std::string(name) == f->getName())
                if (f->hasAncestor(editor_->getFrame())) return true;
        return false;
    }
    // Moves the pointer off the window, so that nothing shows it hovering.
    void pointerAway() { drive({{moveTo({editor_->width() - 1, editor_->height() - 1})}}); }

    // The window's pixels as the X server holds them, 8-bit red, green, blue.
    // The scratch file is in the test's own folder: test programs run side
    // by side on several displays must not share it.
    std::vector<uint8_t> screenshot() {
        return windowPicture(import_, window_->id(), sandbox_.folder / "window.rgb");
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
    // Set by watchInput().
    std::unique_ptr<WatchedInput> input_;
    vintrel::gui::InputSource* windowInput_ = nullptr;
};

}  // namespace x11_test
