// The skin's colours: dark greys for panels and bodies, the light text colour
// for pointers and marks, amber for what is lit.
#pragma once

#include "platform/gui/c_color.h"

namespace vintrel::skin {

using gui::CColor;

constexpr CColor kPanelTop{42, 45, 50, 255};
constexpr CColor kPanelBottom{22, 24, 27, 255};
constexpr CColor kEdgeLight{74, 78, 86, 255};
constexpr CColor kEdgeDark{12, 13, 15, 255};
constexpr CColor kBody{52, 56, 62, 255};
constexpr CColor kBodyRim{112, 118, 126, 255};
constexpr CColor kPointer{241, 234, 220, 255};
constexpr CColor kLit{236, 196, 58, 255};
constexpr CColor kOff{40, 43, 48, 255};
constexpr CColor kRow{30, 32, 36, 255};
constexpr CColor kRowLine{46, 49, 54, 255};
constexpr CColor kSelectedRow{74, 68, 36, 255};

// a and b mixed, t from 0 (a) to 1 (b), per channel rounded.
inline CColor mix(CColor a, CColor b, double t) {
    auto channel = [t](int x, int y) { return uint8_t(x + (y - x) * t + 0.5); };
    return {channel(a.red, b.red), channel(a.green, b.green), channel(a.blue, b.blue),
            channel(a.alpha, b.alpha)};
}

}  // namespace vintrel::skin
