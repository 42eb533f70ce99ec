// InputSource: what press loops and idle ask of the world below the frame -
// the pointer, the live buttons and modifiers, pumping pending events, a
// millisecond clock and sleep. The window supplies one; tests script one.
#pragma once

#include <cstdint>

#include "platform/gui/c_point.h"

namespace vintrel::gui {

class InputSource {
public:
    virtual ~InputSource() = default;
    // Pointer position in frame coordinates.
    virtual CPoint pointer() = 0;
    // Buttons and modifiers held now, as CButton bits.
    virtual int32_t buttons() = 0;
    // Handles pending window events (expose, motion, button changes).
    virtual void pump() = 0;
    // Milliseconds, wrapping at 2^32; compare by unsigned difference.
    virtual uint32_t nowMs() = 0;
    virtual void sleepMs(uint32_t milliseconds) = 0;
};

// The gap within which a second press makes a double click.
constexpr uint32_t kDoubleClickMs = 275;

// After a press: true when the buttons are released and pressed again with the
// same button within kDoubleClickMs of the call. Polls every 5 ms.
bool waitDoubleClick(InputSource& input);

// The input of a frame without a window: the pointer at (0, 0), nothing held,
// the system clock and sleep.
class IdleInput final : public InputSource {
public:
    CPoint pointer() override { return {}; }
    int32_t buttons() override { return 0; }
    void pump() override {}
    uint32_t nowMs() override;
    void sleepMs(uint32_t milliseconds) override;
};

}  // namespace vintrel::gui
