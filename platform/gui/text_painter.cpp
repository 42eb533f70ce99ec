// Text layout: pen positions from the glyphs' advances, the baseline placed so
// that ascent plus descent is centred in the rectangle; a text too wide takes
// a slightly smaller size of its font, or in the smallest of those keeps as
// much of its start (or end) as fits beside "…".
#include "platform/gui/text_painter.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/gui/glyph_cache.h"
#include "platform/gui/text_decoding.h"

namespace vintrel::gui {

namespace {

constexpr char32_t kEllipsis = U'\u2026';
// A text too wide may be drawn this many pixels smaller, never below the
// smallest size, before it is shortened.
constexpr int32_t kShrinkPixels = 3;
constexpr int32_t kSmallestShrunkSize = 8;

enum class Ellipsis { kNone, kBefore, kAfter };

// The text as drawn, "…" included, and where its kept characters start in the
// whole text.
struct FittedText {
    std::u32string text;
    FontLook look;
    size_t first = 0;
    Ellipsis ellipsis = Ellipsis::kNone;
};

int64_t widthLocked(GlyphCache& cache, const FontLook& look, const std::u32string& text) {
    int64_t width = 0;
    for (char32_t code : text) width += cache.glyphLocked(look, code).advance;
    return width;
}

std::u32string withoutBlanksAtEnd(std::u32string text) {
    text.erase(text.find_last_not_of(U' ') + 1);
    return text;
}

std::u32string withoutBlanksAtStart(const std::u32string& text) {
    const size_t first = text.find_first_not_of(U' ');
    return first == std::u32string::npos ? std::u32string() : text.substr(first);
}

// The text when it fits `room`; else without the blanks at its end, which are
// not seen, in the largest of a few sizes that fits; otherwise, in the
// smallest of them, the longest start (or end) that fits beside "…", with
// "…" after (or before) it.
FittedText fittedLocked(GlyphCache& cache, const FontLook& look, const std::u32string& text,
                        int64_t room, CTextTruncate truncate) {
    if (truncate == kTruncateNone || widthLocked(cache, look, text) <= room) return {text, look};
    const std::u32string visible = withoutBlanksAtEnd(text);
    const int32_t smallest =
        std::min(look.pixelSize, std::max(look.pixelSize - kShrinkPixels, kSmallestShrunkSize));
    for (FontLook smaller = look; smaller.pixelSize >= smallest; --smaller.pixelSize)
        if (widthLocked(cache, smaller, visible) <= room) return {visible, smaller};
    // Shortened in the smallest size, which keeps the most of it: two names
    // that differ after their first word still read apart.
    FontLook shortened = look;
    shortened.pixelSize = smallest;
    const bool keepStart = truncate == kTruncateEnd;
    const int64_t mark = cache.glyphLocked(shortened, kEllipsis).advance;
    int64_t used = 0;
    size_t kept = 0;
    for (; kept < visible.size(); ++kept) {
        const char32_t code = keepStart ? visible[kept] : visible[visible.size() - 1 - kept];
        const int64_t advance = cache.glyphLocked(shortened, code).advance;
        if (used + advance + mark > room) break;
        used += advance;
    }
    if (keepStart)
        return {withoutBlanksAtEnd(visible.substr(0, kept)) + kEllipsis, shortened, 0,
                Ellipsis::kAfter};
    const std::u32string end = withoutBlanksAtStart(visible.substr(visible.size() - kept));
    return {kEllipsis + end, shortened, visible.size() - end.size(), Ellipsis::kBefore};
}

// Where the pen starts a line of `width` in `rect`.
int64_t penStart(const CRect& rect, CHoriTxtAlign align, int64_t width) {
    if (align == kCenterText) return rect.left + (int64_t(rect.width()) - width) / 2;
    if (align == kRightText) return rect.right - width;
    return rect.left;
}

// The byte offset of each character of the text (and of its end), as
// decodeText read it: UTF-8 sequences, or single bytes.
std::vector<size_t> characterOffsets(const std::u32string& decoded, std::string_view bytes) {
    std::vector<size_t> offsets{0};
    const bool singleBytes = decoded.size() == bytes.size();
    for (char32_t code : decoded)
        offsets.push_back(offsets.back() + (singleBytes ? 1 : encodeText({code}).size()));
    return offsets;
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

FittedLine TextPainter::fitted(std::string_view text, const FontRequest& font, int32_t room,
                               CTextTruncate truncate) {
    GlyphCache& cache = GlyphCache::shared();
    const std::u32string whole = decodeText(text);
    std::lock_guard<std::mutex> lock(cache.mutex());
    const FittedText line = fittedLocked(cache, fontLookFor(font), whole, room, truncate);
    const int64_t w = widthLocked(cache, line.look, line.text);
    return {encodeText(line.text), line.look, w > INT32_MAX ? INT32_MAX : int32_t(w)};
}

int32_t TextPainter::lineHeight(const FontRequest& font) {
    GlyphCache& cache = GlyphCache::shared();
    std::lock_guard<std::mutex> lock(cache.mutex());
    const FontMetrics m = cache.metricsLocked(fontLookFor(font));
    return m.ascent + m.descent;
}

void TextPainter::draw(PixelBuffer& buffer, const CRect& clip, const CRect& rect,
                       std::string_view text, const FontRequest& font, CHoriTxtAlign align,
                       uint32_t colour, CTextTruncate truncate) {
    CRect bounded = clip;
    bounded.bound(buffer.bounds());
    if (bounded.isEmpty() || text.empty()) return;
    GlyphCache& cache = GlyphCache::shared();
    const std::u32string whole = decodeText(text);
    std::lock_guard<std::mutex> lock(cache.mutex());
    const FittedText line = fittedLocked(cache, fontLookFor(font), whole, rect.width(), truncate);
    const FontLook& look = line.look;
    const FontMetrics m = cache.metricsLocked(look);
    int64_t pen = penStart(rect, align, widthLocked(cache, look, line.text));
    const int64_t baseline =
        rect.top + (int64_t(rect.height()) - (m.ascent + m.descent)) / 2 + m.ascent;
    for (char32_t code : line.text) {
        if (pen >= bounded.right) break;
        const Glyph& g = cache.glyphLocked(look, code);
        inkGlyph(buffer, bounded, g, pen, baseline, colour);
        pen += g.advance;
    }
}

// The kept characters' places follow one another from the pen's start; a
// "…" before them stands for the start of the text, one after for its end.
std::vector<TextStop> TextPainter::stops(std::string_view text, const FontRequest& font,
                                         const CRect& rect, CHoriTxtAlign align,
                                         CTextTruncate truncate) {
    GlyphCache& cache = GlyphCache::shared();
    const std::u32string whole = decodeText(text);
    const std::vector<size_t> offsets = characterOffsets(whole, text);
    std::lock_guard<std::mutex> lock(cache.mutex());
    const FittedText line = fittedLocked(cache, fontLookFor(font), whole, rect.width(), truncate);
    int64_t pen = penStart(rect, align, widthLocked(cache, line.look, line.text));
    std::vector<TextStop> stops;
    auto stop = [&](size_t offset) {
        stops.push_back({offset, int32_t(std::clamp<int64_t>(pen, INT32_MIN, INT32_MAX))});
    };
    const bool before = line.ellipsis == Ellipsis::kBefore;
    const bool after = line.ellipsis == Ellipsis::kAfter;
    const int64_t mark = before || after ? cache.glyphLocked(line.look, kEllipsis).advance : 0;
    if (before) {
        stop(0);
        pen += mark;
    }
    const size_t kept = line.text.size() - (before || after ? 1 : 0);
    for (size_t i = line.first; i < line.first + kept; ++i) {
        stop(offsets[i]);
        pen += cache.glyphLocked(line.look, whole[i]).advance;
    }
    stop(offsets[line.first + kept]);
    if (after) {
        pen += mark;
        stop(text.size());
    }
    return stops;
}

}  // namespace vintrel::gui
