// Receiving drops of file lists from other programs.
#include "platform/gui/x11/x11_xdnd_target.h"

#include <X11/Xatom.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/gui/c_drag_container.h"
#include "platform/gui/uri_list.h"
#include "platform/os/clock.h"

namespace vintrel::gui::x11 {

// XdndAware at kVersion is set on the window as soon as the target exists, since sources look for
// it under the pointer. The frame is fetched through the callback at each use because it may be
// null.
X11XdndTarget::X11XdndTarget(X11Display& display, Window window, std::function<CFrame*()> frame)
    : display_(display), window_(window), frame_(std::move(frame)) {
    const Atom version = kVersion;
    XChangeProperty(display_.get(), window_, display_.dnd.aware, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&version), 1);
}

bool X11XdndTarget::handle(const XEvent& event) {
    const X11Display::Dnd& dnd = display_.dnd;
    // The source's answer to the XConvertSelection sent in drop arrives as SelectionNotify on our
    // window.
    if (event.type == SelectionNotify && event.xselection.requestor == window_ &&
        event.xselection.selection == dnd.selection) {
        dataArrived(event.xselection);
        return true;
    }
    // Other client messages, and those not in 32-bit format, are left to the caller.
    if (event.type != ClientMessage || event.xclient.window != window_ ||
        event.xclient.format != 32) {
        return false;
    }
    const XClientMessageEvent& message = event.xclient;
    const Atom type = message.message_type;
    if (type == dnd.enter) {
        enter(message);
    } else if (type == dnd.position) {
        position(message);
    } else if (type == dnd.leave) {
        leave(message);
    } else if (type == dnd.drop) {
        drop(message);
    } else {
        return false;
    }
    return true;
}

// With bit 0 of Enter's l1 clear, the source's types are in l2..l4 (None where unused); with it
// set, they are in its XdndTypeList property.
bool X11XdndTarget::offersUriList(const XClientMessageEvent& message) {
    const Atom wanted = display_.dnd.uriList;
    if ((message.data.l[1] & 1) == 0) {
        for (int i = 2; i <= 4; ++i) {
            if (Atom(message.data.l[i]) == wanted) return true;
        }
        return false;
    }
    // More than three types: the source's list, read within bounds.
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    const bool read = display_.succeeds([&] {
        // At most kMaxUriListItems atoms are read, so a longer list is searched only in part;
        // errors such as a vanished source window are trapped by succeeds.
        XGetWindowProperty(display_.get(), Window(message.data.l[0]), display_.dnd.typeList, 0,
                           long(kMaxUriListItems), False, XA_ATOM, &type, &format, &count, &after,
                           &data);
    });
    if (read && data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data) XFree(data);
    return found;
}

void X11XdndTarget::enter(const XClientMessageEvent& message) {
    // The version is the top byte of l1: 0x05000000 gives 5.
    const long version = (message.data.l[1] >> 24) & 0xFF;
    // Versions before 3 differ in their messages; later ones are unknown.
    if (version < 3 || version > kVersion) return;
    // A new Enter replaces any drag in progress, including one that is dropping.
    drag_ = {};
    drag_.source = Window(message.data.l[0]);
    drag_.version = version;
    // This records only whether the source can give text/uri-list; whether the point is over the
    // frame is decided at each position.
    drag_.acceptable = offersUriList(message);
}

void X11XdndTarget::position(const XClientMessageEvent& message) {
    // Positions from an unknown source, or after a drop, get no answer.
    if (drag_.source == None || Window(message.data.l[0]) != drag_.source || drag_.dropping) return;
    // Unpacks the root point as the source packed it: l2 = 0x006400C8 gives (100, 200), which is
    // then translated into window coordinates.
    const int rootX = int((message.data.l[2] >> 16) & 0xFFFF);
    const int rootY = int(message.data.l[2] & 0xFFFF);
    Display* d = display_.get();
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(d, RootWindow(d, display_.screen()), window_, rootX, rootY, &x, &y,
                          &child);
    CFrame* frame = frame_();
    const bool inside = frame && frame->getViewSize().pointInside({x, y});
    drag_.accepted = drag_.acceptable && inside;
    if (inside) {
        drag_.where = {x, y};
        CDragContainer nothingYet;
        // The frame hears of the motion with an empty container, since the files are read only at
        // the drop.
        frame->dragMove(&nothingYet, drag_.where);
    }
    // Status bit 0 accepts and bit 1 asks for positions to keep coming, with an empty rectangle in
    // l2 and l3: 3 accepts with copy, 2 refuses but still wants positions.
    send(drag_.source, display_.dnd.status, drag_.accepted ? 3 : 2, 0, 0,
         drag_.accepted ? long(display_.dnd.actionCopy) : long(None));
}

void X11XdndTarget::leave(const XClientMessageEvent& message) {
    if (drag_.source == None || Window(message.data.l[0]) != drag_.source) return;
    if (CFrame* frame = frame_()) {
        CDragContainer nothing;
        frame->dragLeave(&nothing);
    }
    drag_ = {};
}

// A drop at a point that was refused is answered at once with a failed XdndFinished.
void X11XdndTarget::drop(const XClientMessageEvent& message) {
    if (drag_.source == None || Window(message.data.l[0]) != drag_.source) return;
    if (!drag_.accepted) {
        finish(false);
        return;
    }
    // dropping blocks further positions and starts the kDataWaitMs wait that checkTimeout watches.
    drag_.dropping = true;
    drag_.dropStartMs = os::clockMs();
    const Time time = drag_.version >= 1 ? Time(message.data.l[2]) : CurrentTime;
    // The property the data lands in is cleared first, so no earlier bytes can be read as this
    // drop's data.
    XDeleteProperty(display_.get(), window_, display_.dnd.data);
    XConvertSelection(display_.get(), display_.dnd.selection, display_.dnd.uriList,
                      display_.dnd.data, window_, time);
    XFlush(display_.get());
}

void X11XdndTarget::dataArrived(const XSelectionEvent& event) {
    if (!drag_.dropping) return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A property of None means the source gave no data; data stays null and the drop fails.
    if (event.property != None) {
        // One byte past the limit shows a list that is too long.
        display_.succeeds([&] {
            // The length counts 4-byte units: one more than kMaxUriListBytes / 4 makes `after`
            // non-zero for a list that is too long. True deletes the property as it is read.
            XGetWindowProperty(display_.get(), window_, event.property, 0,
                               long(kMaxUriListBytes / 4 + 1), True, AnyPropertyType, &type,
                               &format, &count, &after, &data);
        });
    }
    std::vector<std::string> paths;
    // Only a complete list of 8-bit text/uri-list items that parses is used.
    const bool wellFormed = data && type == display_.dnd.uriList && format == 8 && after == 0 &&
                            parseUriList({reinterpret_cast<const char*>(data), count}, "", paths);
    if (data) XFree(data);
    bool taken = false;
    CFrame* frame = frame_();
    if (wellFormed && !paths.empty() && frame) {
        CDragContainer files;
        for (std::string& path : paths) files.addItem(CDragContainer::kFile, std::move(path));
        taken = frame->drop(&files, drag_.where);
    }
    // finish runs on every path here, so the source hears XdndFinished whether or not the frame
    // took the files.
    finish(taken);
}

void X11XdndTarget::checkTimeout() {
    // The unsigned difference keeps the wait right across a clock wrap.
    if (drag_.dropping && os::clockMs() - drag_.dropStartMs >= kDataWaitMs) finish(false);
}

// The source is answered only when known; clearing drag_ makes its later messages ignored until
// the next Enter.
void X11XdndTarget::finish(bool taken) {
    if (drag_.source != None) {
        send(drag_.source, display_.dnd.finished, taken ? 1 : 0,
             taken ? long(display_.dnd.actionCopy) : long(None), 0, 0);
    }
    drag_ = {};
}

// Replies go straight to the source window, with our window as the first data item.
void X11XdndTarget::send(Window to, Atom type, long l1, long l2, long l3, long l4) {
    display_.sendMessage(to, to, type, {long(window_), l1, l2, l3, l4});
}

}  // namespace vintrel::gui::x11
