// Dragging a file out over XDND.
#include "platform/gui/x11/x11_xdnd_source.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>

#include "platform/gui/uri_list.h"
#include "platform/os/clock.h"

namespace vintrel::gui::x11 {

namespace {

// Each wait for the next event lasts at most this many milliseconds, so the deadlines in drag are
// checked at least this often even when nothing arrives.
constexpr int kPollMs = 20;
// The walk down the window tree in targetAt stops after this many levels.
constexpr int kMaxDepth = 64;
// The highest XDND version this source speaks; a target's own version is lowered to it.
constexpr long kOurVersion = 5;

}  // namespace

// The display is held by reference, so it must outlive the source; events that are not part of the
// drag go to `others`.
X11XdndSource::X11XdndSource(X11Display& display, Window owner, std::function<void(XEvent&)> others)
    : display_(display), owner_(owner), others_(std::move(others)) {}

// True, with `value` set, only when the read succeeded (errors such as a vanished window are
// trapped by succeeds) and exactly one 32-bit item of `type` came back; the buffer Xlib allocated
// is freed on every path.
bool X11XdndSource::offeredAtom(Window window, Atom property, Atom type, long& value) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool read = display_.succeeds([&] {
        XGetWindowProperty(display_.get(), window, property, 0, 1, False, type, &actual, &format,
                           &count, &after, &data);
    });
    const bool found = read && data && actual == type && format == 32 && count == 1;
    // Xlib hands format-32 property data back as an array of long, whatever the size of long,
    // hence the cast.
    if (found) value = *reinterpret_cast<const long*>(data);
    if (data) XFree(data);
    return found;
}

// Descends from the root through the child under the point at each level, and each aware window of
// version 3 or more replaces `found`, so the deepest one wins: root, then a plain frame, then an
// aware app window (5), then a plain button gives the app window with version 5.
X11XdndSource::Target X11XdndSource::targetAt(int rootX, int rootY) {
    Display* d = display_.get();
    const Window root = RootWindow(d, display_.screen());
    Target found;
    Window window = root;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        int x = 0;
        int y = 0;
        Window child = None;
        // The walk ends when the point is over no child (the deepest window is reached) or the
        // translation fails.
        if (!XTranslateCoordinates(d, root, window, rootX, rootY, &x, &y, &child) ||
            child == None) {
            break;
        }
        window = child;
        long version = 0;
        if (offeredAtom(window, display_.dnd.aware, XA_ATOM, version) && version >= 3) {
            // The version used is the lower of both sides: a target offering 4 gets 4, one
            // offering 7 gets 5.
            found = {window, window, std::min(version, kOurVersion), false};
        }
    }
    long proxy = 0;
    long proxyOfProxy = 0;
    // A proxy counts only when it names itself as its own proxy.
    if (found.window != None && offeredAtom(found.window, display_.dnd.proxy, XA_WINDOW, proxy) &&
        offeredAtom(Window(proxy), display_.dnd.proxy, XA_WINDOW, proxyOfProxy) &&
        proxyOfProxy == proxy) {
        // send delivers to messagesTo, while `window` stays the aware window, which drag compares
        // the answers' first item against.
        found.messagesTo = Window(proxy);
    }
    return found;
}

// Every source message carries the owner window as its first data item; the other four depend on
// the message.
void X11XdndSource::send(const Target& to, Atom type, long l1, long l2, long l3, long l4) {
    display_.sendMessage(to.messagesTo, to.window, type, {long(owner_), l1, l2, l3, l4});
}

// On a change of target the old one gets XdndLeave before the new one gets XdndEnter, and
// acceptance reads false until the new target's XdndStatus arrives. Enter carries the version in
// the top byte of l1 (5 << 24 is 0x05000000) and text/uri-list as its only type in l2; with bit 0
// of l1 clear the target needs no type list.
void X11XdndSource::moveTo(int rootX, int rootY, Time time) {
    const X11Display::Dnd& dnd = display_.dnd;
    const Target now = targetAt(rootX, rootY);
    if (now.window != target_.window) {
        if (target_.window != None) send(target_, dnd.leave, 0, 0, 0, 0);
        target_ = now;
        acceptance_(false);
        if (target_.window != None) {
            send(target_, dnd.enter, target_.version << 24, long(dnd.uriList), 0, 0);
        }
    }
    if (target_.window != None) {
        // Root x goes in the high 16 bits and y in the low 16, each clamped to 0..65535: (100,
        // 200) becomes 0x006400C8, and (-3, 70000) is sent as (0, 65535).
        const long point =
            (long(std::clamp(rootX, 0, 0xFFFF)) << 16) | std::clamp(rootY, 0, 0xFFFF);
        send(target_, dnd.position, 0, point, long(time), long(dnd.actionCopy));
    }
}

// The reply starts as a refusal (property None) and becomes a success only for the XDND selection
// asked for as text/uri-list; a requestor that named no property gets the data under the target
// atom, as the ICCCM allows for such clients.
void X11XdndSource::answer(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.display = display_.get();
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = None;
    const Atom property = request.property != None ? request.property : request.target;
    if (request.selection == display_.dnd.selection && request.target == display_.dnd.uriList) {
        display_.succeeds([&] {
            XChangeProperty(display_.get(), request.requestor, property, display_.dnd.uriList, 8,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(data_.data()),
                            int(data_.size()));
        });
        reply.xselection.property = property;
    }
    // Refused requests are answered too, so the requestor is never left waiting.
    XSendEvent(display_.get(), request.requestor, False, NoEventMask, &reply);
    XFlush(display_.get());
}

DragResult X11XdndSource::drag(const std::string& path) {
    return drag(std::vector<std::string>{path});
}

DragResult X11XdndSource::drag(const std::vector<std::string>& paths) {
    Display* d = display_.get();
    const X11Display::Dnd& dnd = display_.dnd;
    // The URI lines are built before anything is grabbed and kept in data_, so answer can serve
    // them whenever a target asks during the loop.
    data_.clear();
    for (const std::string& path : paths) data_ += fileUriLine(path);
    target_ = {};
    // XSetSelectionOwner reports nothing, so ownership is read back; without it no target could
    // fetch the data.
    XSetSelectionOwner(d, dnd.selection, owner_, CurrentTime);
    if (XGetSelectionOwner(d, dnd.selection) != owner_) return DragResult::kFailed;
    // Without the pointer grab there is no drag; the keyboard grab is optional, only makes Escape
    // reachable, and is released only when it was taken.
    if (XGrabPointer(d, owner_, False, ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime) != GrabSuccess) {
        return DragResult::kFailed;
    }
    const bool keyboard =
        XGrabKeyboard(d, owner_, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    {
        Window root = None;
        Window child = None;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int mask = 0;
        // The target under the starting point hears Enter and Position at once, before any motion
        // arrives.
        XQueryPointer(d, owner_, &root, &child, &rootX, &rootY, &x, &y, &mask);
        moveTo(rootX, rootY, CurrentTime);
    }
    DragResult result = DragResult::kCancelled;
    bool dropped = false;
    bool done = false;
    // One reading serves two deadlines: before the drop it is reset on each motion (idle limit
    // kIdleLimitMs), after the drop once (kFinishWaitMs for XdndFinished). The difference is taken
    // unsigned, so a clock wrap does not break it.
    uint32_t waitStart = os::clockMs();
    while (!done) {
        const uint32_t limit = dropped ? kFinishWaitMs : kIdleLimitMs;
        if (os::clockMs() - waitStart >= limit) {
            result = dropped ? DragResult::kRefused : DragResult::kCancelled;
            break;
        }
        XEvent event{};
        // No event within kPollMs: loop again so the deadline is re-checked.
        if (!display_.nextEvent(&event, kPollMs)) continue;
        // Selection requests for the owner are served at any time, also after the drop; a client
        // message from a window other than the current target falls through to others_.
        if (event.type == SelectionRequest && event.xselectionrequest.owner == owner_) {
            answer(event.xselectionrequest);
        } else if (event.type == ClientMessage && event.xclient.window == owner_ &&
                   Window(event.xclient.data.l[0]) == target_.window &&
                   (event.xclient.message_type == dnd.status ||
                    event.xclient.message_type == dnd.finished)) {
            // Bit 0 of a status's l1 says whether the target would take the drop at this point.
            if (event.xclient.message_type == dnd.status) {
                target_.accepts = (event.xclient.data.l[1] & 1) != 0;
                acceptance_(target_.accepts);
            } else if (event.xclient.message_type == dnd.finished && dropped) {
                // Targets below version 5 send no success flag in XdndFinished, so their finish
                // counts as taken; from version 5 bit 0 of l1 decides. A finish before the drop
                // changes nothing.
                const bool taken = target_.version < 5 || (event.xclient.data.l[1] & 1) != 0;
                result = taken ? DragResult::kDropped : DragResult::kRefused;
                done = true;
            }
        } else if (!dropped && event.type == MotionNotify) {
            waitStart = os::clockMs();
            moveTo(event.xmotion.x_root, event.xmotion.y_root, event.xmotion.time);
        } else if (!dropped && event.type == ButtonRelease) {
            // A drop is sent only when the last status said yes; otherwise the target gets Leave
            // and the drag ends refused, also over no target at all.
            if (target_.window != None && target_.accepts) {
                send(target_, dnd.drop, 0, long(event.xbutton.time), 0, 0);
                dropped = true;
                waitStart = os::clockMs();
            } else {
                if (target_.window != None) send(target_, dnd.leave, 0, 0, 0, 0);
                result = DragResult::kRefused;
                done = true;
            }
        } else if (!dropped && event.type == KeyPress &&
                   XLookupKeysym(&event.xkey, 0) == XK_Escape) {
            if (target_.window != None) send(target_, dnd.leave, 0, 0, 0, 0);
            result = DragResult::kCancelled;
            done = true;
        } else {
            // Everything else, including input after the drop and events for other windows, goes
            // to others_.
            others_(event);
        }
    }
    // The grabs are released on every way out of the loop; XFlush sends the ungrab at once.
    XUngrabPointer(d, CurrentTime);
    if (keyboard) XUngrabKeyboard(d, CurrentTime);
    XFlush(d);
    return result;
}

}  // namespace vintrel::gui::x11
