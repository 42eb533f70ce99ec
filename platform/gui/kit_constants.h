// The kit's small enumerations: font ids, text alignment, line and drawing
// styles, and the pointer button and modifier bits that press loops read.
#pragma once

#include <cstdint>

namespace vintrel::gui {

// Font ids; the font table gives each a size and a face.
enum CFont : int32_t {
    kSystemFont = 0,
    kNormalFontVeryBig,
    kNormalFontBig,
    kNormalFont,
    kNormalFontSmall,
    kNormalFontSmaller,
    kNormalFontVerySmall,
    kSymbolFont,
    kNumStandardFonts
};

// Font styles, combined as bits.
enum CTxtFace : int32_t { kNormalFace = 0, kBoldFace = 1, kItalicFace = 2, kUnderlineFace = 4 };

enum CHoriTxtAlign : int32_t { kLeftText = 0, kCenterText, kRightText };

// What becomes of a text wider than its rectangle: clipped at the rectangle's
// edges, or fitted: drawn a little smaller, or else shortened with "…"
// standing for what is left out at its end (its start is kept) or at its
// start (its end is kept).
enum CTextTruncate : int32_t { kTruncateNone = 0, kTruncateEnd, kTruncateStart };

enum CLineStyle : int32_t { kLineSolid = 0, kLineOnOffDash };

enum CDrawStyle : int32_t { kDrawStroked = 0, kDrawFilled, kDrawFilledAndStroked };

// Pointer buttons and modifiers, as one bit set.
enum CButton : int32_t {
    kLButton = 1,
    kMButton = 2,
    kRButton = 4,
    kShift = 8,
    kControl = 16,
    kAlt = 32,
    kApple = 64,
};

// The pointer's shapes a frame can show.
enum CCursorType : int32_t { kCursorDefault = 0, kCursorHand = 9 };

// Results of mouse and key handlers.
enum CMouseEventResult : int32_t { kMouseEventNotHandled = 0, kMouseEventHandled = 1 };

}  // namespace vintrel::gui
