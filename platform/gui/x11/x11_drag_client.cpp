// The drag client's connection and its small window off the screen.
#include "platform/gui/x11/x11_drag_client.h"

#include <X11/Xlib.h>

#include <atomic>

#include "platform/gui/x11/x11_display.h"
#include "platform/gui/x11/x11_xdnd_source.h"

namespace vintrel::gui {

struct X11DragClient::State {
    std::unique_ptr<x11::X11Display> display;
    Window window = None;
    // Written by the drag's acceptance callback and read by targetAccepts from any thread, hence
    // atomic.
    std::atomic<bool> accepts{false};
};

std::unique_ptr<X11DragClient> X11DragClient::open() {
    auto state = std::make_unique<State>();
    state->display = x11::X11Display::open();
    if (!state->display) return nullptr;
    Display* d = state->display->get();
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from framing, moving or placing the window.
    attributes.override_redirect = True;
    // Viewable (the grab needs it) but off the screen, under no pointer.
    state->window =
        XCreateWindow(d, RootWindow(d, state->display->screen()), -10, -10, 1, 1, 0, CopyFromParent,
                      InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapWindow(d, state->window);
    // The window is mapped on the server before any drag grabs the pointer with it.
    XSync(d, False);
    return std::unique_ptr<X11DragClient>(new X11DragClient(std::move(state)));
}

X11DragClient::X11DragClient(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11DragClient::~X11DragClient() {
    XDestroyWindow(state_->display->get(), state_->window);
    XSync(state_->display->get(), False);
}

bool X11DragClient::drag(const std::string& path) {
    return drag(std::vector<std::string>{path});
}

bool X11DragClient::drag(const std::vector<std::string>& paths) {
    // Events the source does not handle are dropped: this client shows nothing.
    x11::X11XdndSource source(*state_->display, state_->window, [](XEvent&) {});
    // Cleared before and after, so targetAccepts is true only while this drag's target has said it
    // takes the drop.
    state_->accepts = false;
    source.onAcceptance([this](bool accepts) { state_->accepts = accepts; });
    const bool dropped = source.drag(paths) == x11::DragResult::kDropped;
    state_->accepts = false;
    return dropped;
}

bool X11DragClient::targetAccepts() const {
    return state_->accepts.load();
}

}  // namespace vintrel::gui
