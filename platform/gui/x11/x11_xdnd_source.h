// X11XdndSource: a drag of files (one out of the editor) to other programs (or
// back onto it) over XDND. With the pointer grabbed it follows the pointer,
// the target being the deepest XdndAware window under it (or its XdndProxy);
// the target asks for the data and gets the files' URIs. A release over no
// accepting target or Escape ends it; after a drop it waits at most 5 s for
// the target's XdndFinished.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gui/x11/x11_display.h"

namespace vintrel::gui::x11 {

enum class DragResult { kDropped, kRefused, kCancelled, kFailed };

class X11XdndSource {
public:
    static constexpr uint32_t kFinishWaitMs = 5000;
    // With no input for this long the drag ends with no drop.
    static constexpr uint32_t kIdleLimitMs = 120000;

    // `owner`, a viewable window of ours, holds the grab and the selection;
    // events for other windows go to `others`.
    X11XdndSource(X11Display& display, Window owner, std::function<void(XEvent&)> others);

    // Told, on the dragging thread, whether the target under the pointer
    // takes the drop, as its answers arrive (and false on a change of target).
    void onAcceptance(std::function<void(bool)> tell) { acceptance_ = std::move(tell); }

    DragResult drag(const std::string& path);
    // Several files in one drag, a URI line each.
    DragResult drag(const std::vector<std::string>& paths);

private:
    struct Target {
        Window window = None;      // the aware window
        Window messagesTo = None;  // it or its proxy
        long version = 0;
        bool accepts = false;
    };

    Target targetAt(int rootX, int rootY);
    void moveTo(int rootX, int rootY, Time time);
    void send(const Target& to, Atom type, long l1, long l2, long l3, long l4);
    void answer(const XSelectionRequestEvent& request);
    bool offeredAtom(Window window, Atom property, Atom type, long& value);

    X11Display& display_;
    Window owner_;
    std::function<void(XEvent&)> others_;
    std::function<void(bool)> acceptance_ = [](bool) {};
    std::string data_;
    Target target_;
};

}  // namespace vintrel::gui::x11
