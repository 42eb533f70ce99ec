// X11Presenter: shows parts of a frame's back buffer in a window. The pixels
// are converted into an image of the window's size, kept in memory shared
// with the server (MIT-SHM) where the server offers it, else sent with
// XPutImage.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "platform/gui/c_rect.h"
#include "platform/gui/pixel_buffer.h"
#include "platform/gui/x11/x11_display.h"

namespace vintrel::gui::x11 {

class X11Presenter {
public:
    // Shared memory is tried only when wanted and offered; any failure there
    // falls back to XPutImage.
    X11Presenter(X11Display& display, Window window, int width, int height,
                 bool wantSharedMemory = true);
    ~X11Presenter();
    X11Presenter(const X11Presenter&) = delete;
    X11Presenter& operator=(const X11Presenter&) = delete;

    bool ready() const { return image_ != nullptr; }
    bool usesSharedMemory() const { return shared_; }
    // Copies `area` of `pixels` (window coordinates) to the window and waits
    // until the server has it, so the next frame may be drawn at once.
    void present(const PixelBuffer& pixels, CRect area);

private:
    bool makeSharedImage(int width, int height);
    bool makePlainImage(int width, int height);
    void convert(const PixelBuffer& pixels, const CRect& area);

    X11Display& display_;
    Window window_;
    GC gc_ = nullptr;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool shared_ = false;
    bool swapBytes_ = false;
};

}  // namespace vintrel::gui::x11
