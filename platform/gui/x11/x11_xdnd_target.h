// X11XdndTarget: the editor window as a target of drags from other programs
// (XDND version 5). It says it takes text/uri-list; enter, position and leave
// reach the view under the pointer; a drop asks the source for the list,
// reads it (at most 1 MiB), and hands the view under the drop point a
// CDragContainer of local file paths; the source is always answered.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>

#include "platform/gui/c_frame.h"
#include "platform/gui/x11/x11_display.h"

namespace vintrel::gui::x11 {

class X11XdndTarget {
public:
    static constexpr long kVersion = 5;
    // How long a drop waits for the source's data before it is refused.
    static constexpr uint32_t kDataWaitMs = 5000;

    X11XdndTarget(X11Display& display, Window window, std::function<CFrame*()> frame);

    // True when the event belonged to a drag (it is then handled).
    bool handle(const XEvent& event);
    // Ends a drop whose data never came.
    void checkTimeout();

private:
    struct Drag {
        Window source = None;
        long version = 0;
        bool acceptable = false;
        bool accepted = false;
        CPoint where;
        bool dropping = false;
        uint32_t dropStartMs = 0;
    };

    void enter(const XClientMessageEvent& message);
    void position(const XClientMessageEvent& message);
    void leave(const XClientMessageEvent& message);
    void drop(const XClientMessageEvent& message);
    void dataArrived(const XSelectionEvent& event);
    bool offersUriList(const XClientMessageEvent& message);
    void send(Window to, Atom type, long l1, long l2, long l3, long l4);
    void finish(bool taken);

    X11Display& display_;
    Window window_;
    std::function<CFrame*()> frame_;
    Drag drag_;
};

}  // namespace vintrel::gui::x11
