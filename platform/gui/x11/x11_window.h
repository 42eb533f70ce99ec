// X11Window: the editor's window, a child of the host's window on a display
// connection of its own, used only on the thread that opened it (the host's
// window thread). It shows the frame's back buffer, re-shows it on Expose,
// turns X events into frame events and answers the press loops' questions
// (the pointer and buttons as the events read so far leave them, pumping,
// clock). Events are handled only when pumped: from the host's editor idle
// and from press loops' idle work.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/gui/c_rect.h"
#include "platform/gui/input_source.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class AEffGUIEditor;
class MenuChooser;

class X11Window final : public InputSource {
public:
    // A window of the given size inside `parent` (an X window id). Null
    // without a display, without a 24 or 32-bit TrueColor visual, or when the
    // parent is not a window of that display.
    static std::unique_ptr<X11Window> open(AEffGUIEditor& editor, void* parent, int32_t width,
                                           int32_t height, bool wantSharedMemory = true);
    ~X11Window() override;
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    uintptr_t id() const;
    bool usesSharedMemory() const;

    // Shows `area` of the frame's back buffer (frame coordinates).
    void present(const PixelBuffer& pixels, CRect area);
    // Drags the file out of the window (a button is held): true when a
    // target took the drop. Events meanwhile are handled as when pumped.
    bool dragFile(const std::string& path);
    // The pop-up that shows menus clicked in this window.
    MenuChooser* menuChooser() const;
    // 0 the default arrow, 9 the hand; other ids are ignored.
    void setCursor(int32_t id);

    CPoint pointer() override;
    int32_t buttons() override;
    void pump() override;
    uint32_t nowMs() override;
    void sleepMs(uint32_t milliseconds) override;

    struct State;

private:
    explicit X11Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace vintrel::gui
