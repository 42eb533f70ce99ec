// The caption font's widths and inks, measured once for the process.
#include "gui/editor/captions/caption_widths.h"

#include <string>

#include "gui/editor/captions/font_bound_cache.h"
#include "gui/editor/captions/page_captions.h"
#include "platform/gui/pixel_buffer.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

// The key joins the size and the text, so one word in two sizes takes two entries: "Pitch" at size
// 0 is "0:Pitch". The lambda measures with the caption font at that size when the cache is asked
// for a key.
int32_t captionTextWidth(std::string_view text, int32_t size) {
    static FontBoundCache<int32_t> widths;
    std::string key = std::to_string(size) + ':';
    key += text;
    return widths.get(key, [&] {
        FontRequest font = kCaptionFont;
        font.size = size;
        return TextPainter::width(text, font);
    });
}

// The box's size is part of the key because the text is drawn centred in it, so the same word inks
// other pixels in another box: "Rel" at size 10 in a 40 by 9 box is "10:40x9:Rel".
CRect captionTextInk(std::string_view text, int32_t size, int32_t width, int32_t height) {
    static FontBoundCache<CRect> inks;
    std::string key =
        std::to_string(size) + ':' + std::to_string(width) + 'x' + std::to_string(height) + ':';
    key += text;
    return inks.get(key, [&] {
        FontRequest font = kCaptionFont;
        font.size = size;
        // A fresh buffer of the box's size holds only this text, so every set pixel found below is
        // the text's own.
        PixelBuffer alone(width, height);
        const CRect all = alone.bounds();
        TextPainter::draw(alone, all, all, text, font, kCenterText, 0xffffffff);
        CRect ink;
        // Each set pixel joins the ink as a one-pixel rectangle, so the result is the smallest
        // rectangle round all of them. Where no pixel is set, the rectangle stays as constructed.
        for (int32_t y = 0; y < alone.height(); ++y)
            for (int32_t x = 0; x < alone.width(); ++x)
                if (alone.at(x, y)) ink.unite({x, y, x + 1, y + 1});
        return ink;
    });
}

}  // namespace vintrel::gui
