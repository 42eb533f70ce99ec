// Text layout: pen positions from the glyphs' advances, the baseline placed so
// that ascent plus descent is centred in the rectangle.
#include "platform/gui/text_painter.h"

#include <mutex>

#include "platform/gui/glyph_cache.h"
#include "platform/gui/text_decoding.h"

namespace vintrel::gui {

namespace {

int64_t widthLocked(GlyphCache& cache, const FontLook& look, const std::u32string& text) {
    int64_t width = 0;
    for (char32_t code : text) width += cache.glyphLocked(look, code).advance;
    return width;
}

void inkGlyph(PixelBuffer& buffer, const CRect& clip, const Glyph& g, int64_t penX,
              int64_t baseline, uint32_t colour) {
    const int64_t x0 = penX + g.left, y0 = baseline - g.top;
    const uint32_t alpha = colour >> 24, rgb = colour & 0xFFFFFF;
    for (int32_t y = 0; y < g.height; ++y) {
        const int64_t by = y0 + y;
        if (by < clip.top || by >= clip.bottom) continue;
        for (int32_t x = 0; x < g.width; ++x) {
            const int64_t bx = x0 + x;
            if (bx < clip.left || bx >= clip.right) continue;
            const uint32_t c = g.coverage[size_t(y * g.width + x)];
            if (c == 0) continue;
            const uint32_t a = (alpha * c + 127) / 255;
            uint32_t& target = buffer.row(int32_t(by))[bx];
            target = blendPixel(target, (a << 24) | rgb);
        }
    }
}

}  // namespace

int32_t TextPainter::width(std::string_view text, const FontRequest& font) {
    GlyphCache& cache = GlyphCache::shared();
    const std::u32string decoded = decodeText(text);
    std::lock_guard<std::mutex> lock(cache.mutex());
    const int64_t w = widthLocked(cache, fontLookFor(font), decoded);
    return w > INT32_MAX ? INT32_MAX : int32_t(w);
}

void TextPainter::draw(PixelBuffer& buffer, const CRect& clip, const CRect& rect,
                       std::string_view text, const FontRequest& font, CHoriTxtAlign align,
                       uint32_t colour) {
    CRect bounded = clip;
    bounded.bound(buffer.bounds());
    if (bounded.isEmpty() || text.empty()) return;
    GlyphCache& cache = GlyphCache::shared();
    const std::u32string decoded = decodeText(text);
    const FontLook look = fontLookFor(font);
    std::lock_guard<std::mutex> lock(cache.mutex());
    const FontMetrics m = cache.metricsLocked(look);
    const int64_t width = widthLocked(cache, look, decoded);
    int64_t pen = rect.left;
    if (align == kCenterText) pen = rect.left + (int64_t(rect.width()) - width) / 2;
    if (align == kRightText) pen = rect.right - width;
    const int64_t baseline =
        rect.top + (int64_t(rect.height()) - (m.ascent + m.descent)) / 2 + m.ascent;
    for (char32_t code : decoded) {
        if (pen >= bounded.right) break;
        const Glyph& g = cache.glyphLocked(look, code);
        inkGlyph(buffer, bounded, g, pen, baseline, colour);
        pen += g.advance;
    }
}

}  // namespace vintrel::gui
