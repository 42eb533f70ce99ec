// PixelFont: our own 5 x 7 font of the printable ASCII characters and "…",
// drawn whenever no outline face can be loaded (or tests ask for it). Other
// characters show as '?'. At 16 pixels and above each dot becomes 2 x 2.
#pragma once

#include <cstdint>

#include "platform/gui/glyph.h"

namespace vintrel::gui {

class PixelFont {
public:
    static int32_t scaleFor(int32_t pixelSize) { return pixelSize >= 16 ? 2 : 1; }
    static Glyph glyph(char32_t code, int32_t pixelSize);
    static FontMetrics metrics(int32_t pixelSize);
};

}  // namespace vintrel::gui
