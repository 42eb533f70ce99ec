// TextPainter: lays a text out in one font and inks it into a buffer, aligned
// left, centred or right and centred vertically in a rectangle, never outside
// the clip. A text wider than the rectangle may be fitted: drawn a little
// smaller, or shortened with "…" standing for what is left out.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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

// A place between two characters of a drawn line: the byte offset of the
// character after it in the text (the text's size at its end), and its x.
struct TextStop {
    size_t offset;
    int32_t x;
};

class TextPainter {
public:
    static int32_t width(std::string_view text, const FontRequest& font);
    static FittedLine fitted(std::string_view text, const FontRequest& font, int32_t room,
                             CTextTruncate truncate);
    // The rows a line of the font takes, its ascent and descent, which
    // `draw` centres in its rectangle.
    static int32_t lineHeight(const FontRequest& font);
    // The places between the characters of a line as `draw` lays it out in
    // `rect`, left to right: the text's start, each character's, its end.
    // Characters that fitting left out have none; the "…" that stands for
    // them lies between the last place kept and the text's start or end.
    static std::vector<TextStop> stops(std::string_view text, const FontRequest& font,
                                       const CRect& rect, CHoriTxtAlign align,
                                       CTextTruncate truncate = kTruncateNone);
    // `rect` and `clip` are in buffer coordinates.
    static void draw(PixelBuffer& buffer, const CRect& clip, const CRect& rect,
                     std::string_view text, const FontRequest& font, CHoriTxtAlign align,
                     uint32_t colour, CTextTruncate truncate = kTruncateNone);
};

}  // namespace vintrel::gui
