// The X error handler of the process while editors are open. Xlib has one
// handler per process: ours is installed in front of the one it finds and
// hands every error of a connection not ours to it, so an X error on our
// connection never ends the host and the host's own handling stays as it was.
#pragma once

#include <X11/Xlib.h>

namespace vintrel::gui::x11 {

// Our connections register while open; the handler is installed with the
// first and put back, when still in place, with the last.
// False when no room is left: such a connection must not be used.
bool registerDisplay(Display* display);
void unregisterDisplay(Display* display);

// The number of errors seen on `display` so far (a caller compares counts
// around a request and an XSync to learn whether it failed).
unsigned long errorCount(Display* display);

}  // namespace vintrel::gui::x11
