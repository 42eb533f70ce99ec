// The double-click wait shared by every control, and the windowless input.
#include "platform/gui/input_source.h"

#include "platform/gui/kit_constants.h"
#include "platform/os/clock.h"

namespace vintrel::gui {

bool waitDoubleClick(InputSource& input) {
    // Only pointer buttons count: modifier bits are masked off, so holding Shift neither starts
    // the wait nor spoils the match.
    constexpr int32_t kButtonBits = kLButton | kMButton | kRButton;
    const uint32_t start = input.nowMs();
    const int32_t first = input.buttons() & kButtonBits;
    if (first == 0) return false;
    bool released = false;
    // The unsigned difference keeps the window right even when the clock wraps past 2^32.
    while (input.nowMs() - start < kDoubleClickMs) {
        input.pump();
        const int32_t held = input.buttons() & kButtonBits;
        // The wait has two phases: first every button must be up, then the first new press
        // decides, true only for exactly the starting button set.
        if (!released) {
            released = held == 0;
        } else if (held != 0) {
            return held == first;
        }
        input.sleepMs(5);
    }
    return false;
}

uint32_t IdleInput::nowMs() {
    return os::clockMs();
}

void IdleInput::sleepMs(uint32_t milliseconds) {
    os::sleepMs(milliseconds);
}

}  // namespace vintrel::gui
