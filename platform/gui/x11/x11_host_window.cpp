// The host-side top-level window.
#include "platform/gui/x11/x11_host_window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "platform/gui/pixel_buffer.h"
#include "platform/gui/x11/x11_display.h"

namespace vintrel::gui {

// closeRequested stays true once set, so pump keeps reporting the request on every later call.
struct X11HostWindow::State {
    std::unique_ptr<x11::X11Display> display;
    Window window = None;
    bool closeRequested = false;
};

std::unique_ptr<X11HostWindow> X11HostWindow::open(int32_t width, int32_t height,
                                                   const char* title) {
    // A size the pixel buffer would not allow is refused before connecting, since capture could
    // not hold it.
    if (width <= 0 || height <= 0 || !PixelBuffer::sizeAllowed(width, height)) return nullptr;
    auto state = std::make_unique<State>();
    state->display = x11::X11Display::open();
    if (!state->display) return nullptr;
    x11::X11Display& display = *state->display;
    Display* d = display.get();
    XSetWindowAttributes attributes{};
    // The colormap must match the visual, which may differ from the root's; a border pixel is set
    // because the server refuses a window of another visual than its parent's without one.
    attributes.colormap = display.colormap();
    attributes.border_pixel = 0;
    attributes.background_pixel = 0;
    // Only structure events are selected; WM_DELETE_WINDOW client messages arrive without a mask.
    attributes.event_mask = StructureNotifyMask;
    state->window =
        XCreateWindow(d, RootWindow(d, display.screen()), 0, 0, unsigned(width), unsigned(height),
                      0, display.depth(), InputOutput, display.visual(),
                      CWColormap | CWBorderPixel | CWBackPixel | CWEventMask, &attributes);
    if (state->window == None) return nullptr;
    XStoreName(d, state->window, title ? title : "");
    // A fixed size, as the editor's.
    XSizeHints hints{};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(d, state->window, &hints);
    // With WM_DELETE_WINDOW registered, the close button sends a ClientMessage that pump sees
    // instead of the window manager ending the connection.
    XSetWMProtocols(d, state->window, &display.wmDeleteWindow, 1);
    XMapWindow(d, state->window);
    // The window exists and is mapped on the server before its id is handed out.
    XSync(d, False);
    return std::unique_ptr<X11HostWindow>(new X11HostWindow(std::move(state)));
}

X11HostWindow::X11HostWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11HostWindow::~X11HostWindow() {
    XDestroyWindow(state_->display->get(), state_->window);
    XSync(state_->display->get(), False);
}

uintptr_t X11HostWindow::id() const {
    return state_->window;
}

bool X11HostWindow::pump() {
    State& s = *state_;
    Display* d = s.display->get();
    // Drains only what is pending and never blocks; every event but the close request is dropped.
    while (XPending(d) > 0) {
        XEvent event{};
        XNextEvent(d, &event);
        if (event.type == ClientMessage && event.xclient.message_type == s.display->wmProtocols &&
            Atom(event.xclient.data.l[0]) == s.display->wmDeleteWindow) {
            s.closeRequested = true;
        }
    }
    return s.closeRequested;
}

PixelBuffer X11HostWindow::capture() {
    State& s = *state_;
    Display* d = s.display->get();
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, s.window, &attributes)) return {};
    XImage* image = nullptr;
    // A failed XGetImage, such as on a window that is not viewable, is counted by the error trap
    // instead of ending the process, and leaves image null.
    s.display->succeeds([&] {
        image = XGetImage(d, s.window, 0, 0, unsigned(attributes.width),
                          unsigned(attributes.height), AllPlanes, ZPixmap);
    });
    if (!image) return {};
    PixelBuffer pixels(attributes.width, attributes.height);
    const int rs = s.display->redShift();
    const int gs = s.display->greenShift();
    const int bs = s.display->blueShift();
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            // Each channel is shifted down by the visual's shift and masked to a byte: with shifts
            // 16, 8 and 0 the pixel 0x123456 becomes 0xFF123456.
            pixels.set(x, y,
                       0xFF000000u | uint32_t(((v >> rs) & 0xFF) << 16) |
                           uint32_t(((v >> gs) & 0xFF) << 8) | uint32_t((v >> bs) & 0xFF));
        }
    }
    // XDestroyImage frees the image's pixel data as well.
    XDestroyImage(image);
    return pixels;
}

}  // namespace vintrel::gui
