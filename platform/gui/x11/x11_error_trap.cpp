// The chained X error handler and the error counts of our connections.
#include "platform/gui/x11/x11_error_trap.h"

#include <array>
#include <mutex>

namespace vintrel::gui::x11 {

namespace {

struct Registered {
    Display* display = nullptr;
    unsigned long errors = 0;
};

// Editors of several instances may be open at once, each on its own thread.
constexpr size_t kMaxDisplays = 64;
std::mutex registryLock;
std::array<Registered, kMaxDisplays> registry;
int registeredCount = 0;
XErrorHandler previousHandler = nullptr;

int chainedHandler(Display* display, XErrorEvent* event) {
    {
        std::lock_guard<std::mutex> hold(registryLock);
        for (Registered& r : registry) {
            if (r.display == display) {
                ++r.errors;
                return 0;
            }
        }
    }
    return previousHandler ? previousHandler(display, event) : 0;
}

}  // namespace

bool registerDisplay(Display* display) {
    std::lock_guard<std::mutex> hold(registryLock);
    for (Registered& r : registry) {
        if (r.display == nullptr) {
            r = {display, 0};
            if (registeredCount++ == 0) previousHandler = XSetErrorHandler(chainedHandler);
            return true;
        }
    }
    return false;
}

void unregisterDisplay(Display* display) {
    std::lock_guard<std::mutex> hold(registryLock);
    for (Registered& r : registry) {
        if (r.display != display || display == nullptr) continue;
        r = {};
        if (--registeredCount == 0) {
            // Someone who installed a handler after ours keeps theirs: it may
            // chain to ours, which therefore forwards everything from now on.
            const XErrorHandler current = XSetErrorHandler(previousHandler);
            if (current != chainedHandler) XSetErrorHandler(current);
        }
        return;
    }
}

unsigned long errorCount(Display* display) {
    std::lock_guard<std::mutex> hold(registryLock);
    for (const Registered& r : registry) {
        if (r.display == display) return r.errors;
    }
    return 0;
}

}  // namespace vintrel::gui::x11
