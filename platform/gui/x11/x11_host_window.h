// X11HostWindow: a top-level window as a host makes one to hold a plug-in's
// editor, on a connection of its own. Our own host tool and the tests use it,
// so that they include no X11 header themselves.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class X11HostWindow {
public:
    // A mapped top-level window of that size; null without a display.
    static std::unique_ptr<X11HostWindow> open(int32_t width, int32_t height, const char* title);
    ~X11HostWindow();
    X11HostWindow(const X11HostWindow&) = delete;
    X11HostWindow& operator=(const X11HostWindow&) = delete;

    uintptr_t id() const;
    // What a host hands effEditOpen: the window id as a pointer.
    void* parentHandle() const { return reinterpret_cast<void*>(id()); }
    // Handles the window's pending events; true once the user asked to close.
    bool pump();
    // The window's pixels as the server shows them (children included), as
    // opaque 0xAARRGGBB; empty when they cannot be read.
    PixelBuffer capture();

    struct State;

private:
    explicit X11HostWindow(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace vintrel::gui
