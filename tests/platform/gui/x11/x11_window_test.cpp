// The editor window on a real X server: embedded in a host's window, it shows
// the frame's back buffer with and without shared memory, re-shows it on
// Expose, and survives a host that destroys its window first or hands a
// parent that is no window. Skipped where no X display is reachable.
#include "platform/gui/x11/x11_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/gui/aeff_gui_editor.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/x11/x11_host_window.h"

namespace {

using namespace vintrel::gui;

constexpr int32_t kWidth = 120;
constexpr int32_t kHeight = 80;

// A frame of two colours: a red panel inside a blue one.
class TwoColourEditor : public AEffGUIEditor {
public:
    TwoColourEditor() : AEffGUIEditor(nullptr) {
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    // Closes through the base and then forgets the frame, so an editor left open at the end of a
    // test still lets go of its frame.
    ~TwoColourEditor() override {
        AEffGUIEditor::close();
        release();
    }
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        build();
        return true;
    }
    void close() override {
        AEffGUIEditor::close();
        release();
    }
    // The blue background is 20,40,200 and the red panel covers x 10..60, y 10..50. The
    // shared-memory test calls this directly to get a back buffer without opening the editor.
    void build() {
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        frame_->setBackgroundColor(CColor{20, 40, 200, 255});
        auto* panel = new CViewContainer({10, 10, 60, 50}, frame_);
        panel->setBackgroundColor(CColor{220, 30, 10, 255});
        frame_->addView(panel);
    }
    void release() {
        if (frame_) frame_->forget();
        frame_ = nullptr;
    }
};

std::unique_ptr<X11HostWindow> hostWindowOrSkip() {
    return X11HostWindow::open(kWidth, kHeight, "x11 window test");
}

// Sets every pixel's alpha byte to 0xFF so a capture is compared on colour only, whatever alpha
// the back buffer holds; for example 0x00DC1E0A becomes 0xFFDC1E0A.
PixelBuffer opaque(const PixelBuffer& pixels) {
    PixelBuffer copy = pixels;
    for (int32_t y = 0; y < copy.height(); ++y) {
        for (int32_t x = 0; x < copy.width(); ++x) copy.set(x, y, copy.at(x, y) | 0xFF000000u);
    }
    return copy;
}

TEST(X11WindowTest, OpenEditorShowsItsFrameInsideTheHostWindow) {
    auto host = hostWindowOrSkip();
    if (!host) {
        GTEST_SKIP() << "no X display";
    }
    TwoColourEditor editor;
    ASSERT_TRUE(editor.open(host->parentHandle()));
    ASSERT_NE(editor.window(), nullptr);
    // The editor idles three times before the host window is captured.
    for (int i = 0; i < 3; ++i) editor.idle();
    const PixelBuffer shown = host->capture();
    ASSERT_EQ(shown.width(), kWidth);
    EXPECT_TRUE(shown == opaque(editor.getFrame()->backBuffer()));
    // The point (20,20) lies inside the panel, and DC 1E 0A is 220,30,10 with full alpha.
    EXPECT_EQ(shown.at(20, 20), 0xFFDC1E0Au);
    editor.close();
    EXPECT_FALSE(editor.isOpen());
}

TEST(X11WindowTest, PresentingWithAndWithoutSharedMemoryShowsTheSamePixels) {
    auto host = hostWindowOrSkip();
    if (!host) {
        GTEST_SKIP() << "no X display";
    }
    // The editor opens the window once asking for shared memory and once without it, but only the
    // run without it asserts what the window uses.
    for (bool shared : {true, false}) {
        TwoColourEditor editor;
        editor.build();
        auto window = X11Window::open(editor, host->parentHandle(), kWidth, kHeight, shared);
        ASSERT_NE(window, nullptr);
        if (!shared) {
            EXPECT_FALSE(window->usesSharedMemory());
        }
        // Pending events are pumped once before the back buffer is presented over the whole
        // window.
        window->pump();
        window->present(editor.getFrame()->backBuffer(), {0, 0, kWidth, kHeight});
        EXPECT_TRUE(host->capture() == opaque(editor.getFrame()->backBuffer())) << shared;
        window.reset();
        // The window is reset first, then the frame's input source is cleared before the editor
        // goes out of scope.
        editor.getFrame()->setInputSource(nullptr);
    }
}

TEST(X11WindowTest, AParentThatIsNoWindowOpensNothingAndTheProcessGoesOn) {
    if (!hostWindowOrSkip()) {
        GTEST_SKIP() << "no X display";
    }
    TwoColourEditor editor;
    // Neither an arbitrary handle nor null may open the editor, and the first failure must not
    // leave it half open for the second.
    EXPECT_FALSE(editor.open(reinterpret_cast<void*>(uintptr_t{0x7FFFFFF0})));
    EXPECT_FALSE(editor.open(nullptr));
    EXPECT_FALSE(editor.isOpen());
}

TEST(X11WindowTest, HostDestroyingItsWindowBeforeCloseLeavesCloseSafe) {
    auto host = hostWindowOrSkip();
    if (!host) {
        GTEST_SKIP() << "no X display";
    }
    TwoColourEditor editor;
    ASSERT_TRUE(editor.open(host->parentHandle()));
    editor.idle();
    // The host window is gone while the editor is still open; the next idle and close must still
    // return normally.
    host.reset();
    editor.idle();
    editor.close();
    EXPECT_FALSE(editor.isOpen());
    // A second editor opens as before: nothing of the first is left over.
    auto again = hostWindowOrSkip();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(editor.open(again->parentHandle()));
    editor.idle();
    EXPECT_TRUE(again->capture() == opaque(editor.getFrame()->backBuffer()));
}

// An editor whose own part leaves its frame to whoever else holds it.
class FrameLeavingEditor : public AEffGUIEditor {
public:
    FrameLeavingEditor() : AEffGUIEditor(nullptr) {
        rect_.right = kWidth;
        rect_.bottom = kHeight;
    }
    // Unlike TwoColourEditor, this editor has no close or destructor that forgets frame_, so a
    // caller that took the frame keeps it.
    bool open(void* parent) override {
        if (!AEffGUIEditor::open(parent)) return false;
        frame_ = new CFrame({0, 0, kWidth, kHeight}, nullptr, this);
        return true;
    }
};

TEST(X11WindowTest, AFrameThatOutlivesItsOpenEditorKeepsNoMenuOfTheWindow) {
    auto host = hostWindowOrSkip();
    if (!host) {
        GTEST_SKIP() << "no X display";
    }
    CFrame* kept = nullptr;
    {
        FrameLeavingEditor editor;
        ASSERT_TRUE(editor.open(host->parentHandle()));
        editor.idle();
        kept = editor.getFrame();
        ASSERT_EQ(kept->getMenuChooser(), editor.window()->menuChooser());
    }
    // Once the editor and its window are gone, the kept frame must no longer point to the window's
    // menu chooser.
    EXPECT_EQ(kept->getMenuChooser(), nullptr);
    // The test forgets the frame itself, since no editor does so here.
    kept->forget();
}

}  // namespace
