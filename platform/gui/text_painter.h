// TextPainter: lays a text out in one font and inks it into a buffer, aligned
// left, centred or right and centred vertically in a rectangle, never outside
// the clip. A text wider than the rectangle may be fitted: drawn a little
// smaller, or shortened with "…" standing for what is left out.
#pragma once

#include <string>
#include <string_view>

#include "platform/gui/c_rect.h"
#include "platform/gui/font_table.h"
#include "platform/gui/kit_constants.h"
#include "platform/gui/pixel_buffer.h"

namespace vintrel::gui {

// A text as it is drawn in a room of some width: what is left of it, in
// which size, and how wide.
struct FittedLine {
    std::string text;
    FontLook look;
    int32_t width = 0;
};

class TextPainter {
public:
    static int32_t width(std::string_view text, const FontRequest& font);
    static FittedLine fitted(std::string_view text, const FontRequest& font, int32_t room,
                             CTextTruncate truncate);
    // The rows a line of the font takes, its ascent and descent, which
    // `draw` centres in its rectangle.
    static int32_t lineHeight(const FontRequest& font);
    // `rect` and `clip` are in buffer coordinates.
    static void draw(PixelBuffer& buffer, const CRect& clip, const CRect& rect,
                     std::string_view text, const FontRequest& font, CHoriTxtAlign align,
                     uint32_t colour, CTextTruncate truncate = kTruncateNone);
};

}  // namespace vintrel::gui
