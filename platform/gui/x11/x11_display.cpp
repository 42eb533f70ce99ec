// Opening our own connection and choosing its visual.
#include "platform/gui/x11/x11_display.h"

#include <X11/extensions/XShm.h>
#include <poll.h>

#include "platform/gui/x11/x11_error_trap.h"
#include "platform/os/clock.h"

namespace vintrel::gui::x11 {

namespace {

// The shift of an 8-bit colour mask, or -1 when the mask is not 8 bits wide
// and byte-aligned.
int byteShift(unsigned long mask) {
    // Tries the masks 0xFF, 0xFF00, 0xFF0000 and 0xFF000000: a red mask of 0xFF0000 gives 16,
    // while a 10-bit mask such as 0x3FF00000 gives -1.
    for (int shift = 0; shift <= 24; shift += 8) {
        if (mask == (0xFFul << shift)) return shift;
    }
    return -1;
}

}  // namespace

std::unique_ptr<X11Display> X11Display::open() {
    // A busy server can refuse a connection now and take it a moment later
    // (its queue of waiting connections is full): a few tries, a few
    // milliseconds apart.
    constexpr int kTries = 10;
    Display* display = nullptr;
    // The waits grow by 5 ms a try, 5 then 10 up to 45, about 225 ms in all before giving up.
    for (int attempt = 0; attempt < kTries && display == nullptr; ++attempt) {
        if (attempt > 0) os::sleepMs(attempt * 5);
        display = XOpenDisplay(nullptr);
    }
    if (display == nullptr) return nullptr;
    // Registered before any request, so errors of the first requests are counted rather than
    // reaching the host's handler; a full registry closes the connection unused.
    if (!registerDisplay(display)) {
        XCloseDisplay(display);
        return nullptr;
    }
    std::unique_ptr<X11Display> opened(new X11Display(display));
    // On failure the unique_ptr's destructor unregisters and closes the connection.
    if (!opened->findVisual()) return nullptr;
    return opened;
}

X11Display::X11Display(Display* display) : display_(display), screen_(DefaultScreen(display)) {
    wmDeleteWindow = XInternAtom(display_, "WM_DELETE_WINDOW", False);
    wmProtocols = XInternAtom(display_, "WM_PROTOCOLS", False);
    const char* dndNames[] = {"XdndAware",     "XdndProxy",    "XdndEnter",      "XdndPosition",
                              "XdndStatus",    "XdndLeave",    "XdndDrop",       "XdndFinished",
                              "XdndSelection", "XdndTypeList", "XdndActionCopy", "text/uri-list",
                              "VINTREL_DROP"};
    // XInternAtoms fills the Dnd struct as an array, so its members must be Atoms in the order of
    // these names; the assertion checks only their count.
    static_assert(sizeof(Dnd) == sizeof dndNames / sizeof dndNames[0] * sizeof(Atom));
    XInternAtoms(display_, const_cast<char**>(dndNames), int(sizeof dndNames / sizeof dndNames[0]),
                 False, reinterpret_cast<Atom*>(&dnd));
    int major = 0;
    int minor = 0;
    Bool pixmaps = False;
    // Only whether the server answers the MIT-SHM query is kept; the version and pixmap support
    // are not.
    sharedMemory_ = XShmQueryVersion(display_, &major, &minor, &pixmaps) == True;
}

X11Display::~X11Display() {
    // The default colormap belongs to the screen and is not freed.
    if (ownColormap_) XFreeColormap(display_, colormap_);
    // Syncing before unregistering lets errors of the last requests still reach the counting
    // handler rather than the one before it.
    XSync(display_, False);
    unregisterDisplay(display_);
    XCloseDisplay(display_);
}

unsigned long X11Display::errors() const {
    return errorCount(display_);
}

// The screen's default visual when it fits, else any fitting one with a
// colormap of its own.
bool X11Display::findVisual() {
    // 24 or 32-bit TrueColor with each colour in a whole byte, so a pixel's channels can be moved
    // in or out by redShift and the others.
    auto fits = [](const XVisualInfo& info) {
        return info.c_class == TrueColor && (info.depth == 24 || info.depth == 32) &&
               byteShift(info.red_mask) >= 0 && byteShift(info.green_mask) >= 0 &&
               byteShift(info.blue_mask) >= 0;
    };
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(DefaultVisual(display_, screen_));
    wanted.screen = screen_;
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(display_, VisualIDMask | VisualScreenMask, &wanted, &count);
    // With the id and screen masks, XGetVisualInfo yields the default visual or nothing.
    bool chosen = count > 0 && fits(found[0]);
    if (chosen) {
        visual_ = found[0];
        colormap_ = DefaultColormap(display_, screen_);
    }
    if (found) XFree(found);
    for (int depth : {24, 32}) {
        if (chosen) break;
        // A visual other than the default needs a colormap made for it, which the windows are then
        // created with.
        if (XMatchVisualInfo(display_, screen_, depth, TrueColor, &visual_) && fits(visual_)) {
            colormap_ =
                XCreateColormap(display_, RootWindow(display_, screen_), visual_.visual, AllocNone);
            ownColormap_ = chosen = true;
        }
    }
    if (!chosen) return false;
    redShift_ = byteShift(visual_.red_mask);
    greenShift_ = byteShift(visual_.green_mask);
    blueShift_ = byteShift(visual_.blue_mask);
    return true;
}

bool X11Display::nextEvent(XEvent* event, int waitMs) {
    // XPending flushes the output and counts events already read; poll then waits on the socket
    // for up to waitMs.
    if (XPending(display_) == 0) {
        pollfd wait{ConnectionNumber(display_), POLLIN, 0};
        poll(&wait, 1, waitMs);
        // What arrived may be less than a whole event, so this can return false before waitMs has
        // passed; callers loop.
        if (XPending(display_) == 0) return false;
    }
    XNextEvent(display_, event);
    return true;
}

void X11Display::sendMessage(Window deliverTo, Window about, Atom type,
                             const std::array<long, 5>& words) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.display = display_;
    event.xclient.window = about;
    event.xclient.message_type = type;
    // With format 32 the five words travel in data.l; with NoEventMask the event goes to the
    // client that created deliverTo.
    event.xclient.format = 32;
    for (size_t i = 0; i < words.size(); ++i) event.xclient.data.l[i] = words[i];
    XSendEvent(display_, deliverTo, False, NoEventMask, &event);
    XFlush(display_);
}

}  // namespace vintrel::gui::x11
