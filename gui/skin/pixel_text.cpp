/*
 * Centres the text in the box and fills a 1 x 1 rectangle for each covered dot of every glyph,
 * moving x on by each glyph's advance.
 */
#include "gui/skin/pixel_text.h"

#include "platform/gui/pixel_font.h"

namespace vintrel::skin {

void paintPixelText(gui::CDrawContext& c, const gui::CRect& box, std::string_view text,
                    gui::CColor ink) {
    constexpr int32_t kOneDot = 1;
    // The width is the sum of the advances less one dot. Three glyphs of advance 4 measure 11, so
    // a box 19 wide starts x at left + (19 - 11 + 1) / 2 = left + 4.
    int32_t width = -kOneDot;
    for (char ch : text) width += gui::PixelFont::glyph(char32_t(ch), kOneDot).advance;
    int32_t x = box.left + (box.width() - width + 1) / 2;
    const int32_t top = box.top + (box.height() - gui::PixelFont::metrics(kOneDot).ascent + 1) / 2;
    c.setFillColor(ink);
    for (char ch : text) {
        const gui::Glyph g = gui::PixelFont::glyph(char32_t(ch), kOneDot);
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t dx = 0; dx < g.width; ++dx)
                if (g.coverage[size_t(y * g.width + dx)])
                    c.fillRect({x + dx, top + y, x + dx + 1, top + y + 1});
        x += g.advance;
    }
}

}  // namespace vintrel::skin
