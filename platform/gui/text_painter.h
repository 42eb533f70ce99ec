// TextPainter: lays a text out in one font and inks it into a buffer, aligned
// left, centred or right and centred vertically in a rectangle, never outside
// the clip. A text wider than the rectangle may be fitted: drawn a little
// smaller, or shortened with "…" standing for what is left out.
#pragma once

#include <string_view>

#include "platform/gui/c_rect.h"
#include "platform/gui/font_table.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

class TextPainter {
public:
    static int32_t width(std::string_view text, const FontRequest& font);
    // `rect` and `clip` are in buffer coordinates.
    static void draw(PixelBuffer& buffer, const CRect& clip, const CRect& rect,
                     std::string_view text, const FontRequest& font, CHoriTxtAlign align,
                     uint32_t colour, CTextTruncate truncate = kTruncateNone);
};

}  // namespace vintrel::gui
