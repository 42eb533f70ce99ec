// Software drawing: every primitive ends in plot or fillSpan, which clip to
// the buffer-coordinate clip rectangle, so no coordinate can write outside.
#include "platform/gui/c_draw_context.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gui/input_source.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

namespace {

// Coordinates far outside any buffer are brought near it first, so that the
// arithmetic below cannot overflow whatever a caller passes.
constexpr int32_t kCoordinateLimit = 1 << 16;

// Clamps to -65536..65536; for example, 100000 becomes 65536.
int32_t limited(int64_t v) {
    if (v < -kCoordinateLimit) return -kCoordinateLimit;
    if (v > kCoordinateLimit) return kCoordinateLimit;
    return int32_t(v);
}

// The offset is added in 64 bits before clamping, so even INT32_MAX plus an offset cannot
// overflow.
CRect limitedRect(const CRect& r, CPoint offset) {
    return {limited(int64_t(r.left) + offset.x), limited(int64_t(r.top) + offset.y),
            limited(int64_t(r.right) + offset.x), limited(int64_t(r.bottom) + offset.y)};
}

}  // namespace

CDrawContext::CDrawContext(PixelBuffer& target, InputSource* input)
    : target_(target), input_(input), clip_(target.bounds()) {}

void CDrawContext::setClipRect(const CRect& clip) {
    // Stored in buffer coordinates: with offset (10,20), a clip of {0,0,50,50} is kept as
    // {10,20,60,70}.
    clip_ = limitedRect(clip, offset_);
}

CRect CDrawContext::getClipRect() const {
    CRect r = clip_;
    // Converting back subtracts the offset. The stored clip is not bounded by the buffer, so the
    // result may reach past it.
    return r.offset(-offset_.x, -offset_.y);
}

CRect CDrawContext::effectiveClip() const {
    CRect r = clip_;
    // Intersecting with the buffer bounds is what keeps every write inside the buffer, whatever
    // clip was set.
    return r.bound(target_.bounds());
}

void CDrawContext::setFont(int32_t fontId, int32_t size, int32_t style) {
    fontId_ = fontId;
    fontSize_ = size;
    fontStyle_ = style;
}

void CDrawContext::plot(int32_t x, int32_t y, uint32_t pixel) {
    if (!effectiveClip().pointInside({x, y})) return;
    // plot always blends, so a colour with alpha 0 leaves the pixel unchanged.
    target_.set(x, y, blendPixel(target_.at(x, y), pixel));
}

void CDrawContext::fillSpan(CRect absolute, uint32_t pixel) {
    absolute.bound(effectiveClip());
    if (absolute.isEmpty()) return;
    // Opaque colours are written directly, skipping the per-pixel blend.
    const bool opaque = (pixel >> 24) == 255;
    for (int32_t y = absolute.top; y < absolute.bottom; ++y) {
        uint32_t* row = target_.row(y);
        for (int32_t x = absolute.left; x < absolute.right; ++x)
            row[x] = opaque ? pixel : blendPixel(row[x], pixel);
    }
}

void CDrawContext::drawPoint(CPoint p, CColor color) {
    plot(limited(int64_t(p.x) + offset_.x), limited(int64_t(p.y) + offset_.y), color.toPixel());
}

void CDrawContext::lineTo(CPoint p) {
    // Each segment stops before its end point, so in a chain of lineTo calls a shared corner is
    // set once, by the segment that starts there.
    drawLine(pen_, p);
    pen_ = p;
}

// Bresenham's walk from a towards b, stopping before b; a wide line stamps a
// square of the line width centred on each step. A line wholly beyond one side
// of the clip is not walked.
void CDrawContext::drawLine(CPoint from, CPoint to) {
    int32_t x = limited(int64_t(from.x) + offset_.x), y = limited(int64_t(from.y) + offset_.y);
    const int32_t x1 = limited(int64_t(to.x) + offset_.x), y1 = limited(int64_t(to.y) + offset_.y);
    const CRect clip = effectiveClip();
    // The stamp square runs from x-half to x-half+width: width 3 covers x-1..x+1, width 4 covers
    // x-1..x+2. reach is the full width, which is a margin that always contains the square.
    const int32_t half = (lineWidth_ - 1) / 2, reach = lineWidth_;
    // Rejects lines whose whole extent, widened by reach, lies beyond one side of the clip, so
    // off-screen lines cost no steps.
    if (clip.isEmpty() || std::max(x, x1) + reach < clip.left ||
        std::min(x, x1) - reach >= clip.right || std::max(y, y1) + reach < clip.top ||
        std::min(y, y1) - reach >= clip.bottom)
        return;
    // dy is kept negative, so error = dx + dy drives both axis steps in the loop below.
    const int32_t dx = std::abs(x1 - x), dy = -std::abs(y1 - y);
    const int32_t sx = x < x1 ? 1 : -1, sy = y < y1 ? 1 : -1;
    const uint32_t pixel = frameColor_.toPixel();
    int32_t error = dx + dy;
    for (int64_t step = 0; x != x1 || y != y1; ++step) {
        // step counts pixels walked; any style other than solid draws only the even steps, which
        // is every other pixel.
        if (lineStyle_ == kLineSolid || step % 2 == 0) {
            if (lineWidth_ == 1) {
                if (clip.pointInside({x, y}))
                    target_.set(x, y, blendPixel(target_.at(x, y), pixel));
            } else if (x + reach >= clip.left && x - reach < clip.right && y + reach >= clip.top &&
                       y - reach < clip.bottom) {
                // Only squares that can touch the clip are filled, and fillSpan trims them
                // further.
                fillSpan({x - half, y - half, x - half + lineWidth_, y - half + lineWidth_}, pixel);
            }
        }
        // Traced from (0,0) to (3,1): dx 3, dy -1, error starts at 2. The walk sets (0,0), (1,0)
        // and (2,1), then stops on reaching (3,1).
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void CDrawContext::fillRect(const CRect& rect) {
    fillSpan(limitedRect(rect, offset_), fillColor_.toPixel());
}

void CDrawContext::drawRect(const CRect& rect, CDrawStyle style) {
    const CRect r = limitedRect(rect, offset_);
    // An empty or inverted rectangle draws neither fill nor frame.
    if (r.isEmpty()) return;
    if (style != kDrawStroked) fillSpan(r, fillColor_.toPixel());
    if (style == kDrawFilled) return;
    const uint32_t pixel = frameColor_.toPixel();
    // The border is capped at the smaller side: a 3-wide rectangle with line width 5 uses 3, which
    // covers it fully. The side bands run between the top and bottom bands, so corners are not
    // painted twice when the rectangle is at least twice the width in both directions.
    const int32_t w = std::min(lineWidth_, std::min(r.width(), r.height()));
    fillSpan({r.left, r.top, r.right, r.top + w}, pixel);
    fillSpan({r.left, r.bottom - w, r.right, r.bottom}, pixel);
    fillSpan({r.left, r.top + w, r.left + w, r.bottom - w}, pixel);
    fillSpan({r.right - w, r.top + w, r.right, r.bottom - w}, pixel);
}

// Filled: each row of the ellipse inscribed in the rectangle. Stroked: the
// filled ellipse minus the one inset by the line width.
void CDrawContext::drawEllipse(const CRect& rect, CDrawStyle style) {
    const CRect r = limitedRect(rect, offset_);
    if (r.isEmpty()) return;
    const double cx = (r.left + r.right) / 2.0, cy = (r.top + r.bottom) / 2.0;
    const double rx = r.width() / 2.0, ry = r.height() / 2.0;
    const double inRx = rx - lineWidth_, inRy = ry - lineWidth_;
    CRect rows = r;
    // Only rows inside the clip are visited; fillSpan trims the columns.
    rows.bound(effectiveClip());
    for (int32_t y = rows.top; y < rows.bottom; ++y) {
        // Each row is sampled at its centre. For a rectangle with top 0 and bottom 10, cy and ry
        // are both 5, row 0 gives t = -0.9, and rows with t² ≥ 1 are skipped.
        const double t = (y + 0.5 - cy) / ry;
        if (t * t >= 1) continue;
        const double half = rx * std::sqrt(1 - t * t);
        const int32_t x0 = int32_t(std::lround(cx - half)), x1 = int32_t(std::lround(cx + half));
        if (style != kDrawStroked) fillSpan({x0, y, x1, y + 1}, fillColor_.toPixel());
        if (style == kDrawFilled) continue;
        // When an inner radius is zero or less, u is set to 2 so inner becomes -1. Each row is
        // then filled whole in the frame colour, because the line width reaches the centre.
        const double u = inRy > 0 ? (y + 0.5 - cy) / inRy : 2;
        const double inner = (inRx > 0 && u * u < 1) ? inRx * std::sqrt(1 - u * u) : -1;
        const uint32_t pixel = frameColor_.toPixel();
        if (inner < 0) {
            fillSpan({x0, y, x1, y + 1}, pixel);
            continue;
        }
        const int32_t i0 = int32_t(std::lround(cx - inner)), i1 = int32_t(std::lround(cx + inner));
        // The two spans are the ring's left and right parts on this row, between the outer and
        // inner edges.
        fillSpan({x0, y, i0, y + 1}, pixel);
        fillSpan({i1, y, x1, y + 1}, pixel);
    }
}

void CDrawContext::drawString(std::string_view text, const CRect& rect, bool opaque,
                              CHoriTxtAlign align, CTextTruncate truncate) {
    const CRect r = limitedRect(rect, offset_);
    // The opaque fill uses the whole rectangle, and fillSpan clips it.
    if (opaque) fillSpan(r, fillColor_.toPixel());
    CRect clip = r;
    clip.bound(effectiveClip());
    if (clip.isEmpty()) return;
    // The painter gets both the full rectangle, for alignment, and the clipped one, which limits
    // the pixels it writes.
    TextPainter::draw(target_, clip, r, text, {fontId_, fontSize_, fontStyle_}, align,
                      fontColor_.toPixel(), truncate);
}

int32_t CDrawContext::getStringWidth(std::string_view text) {
    return TextPainter::width(text, {fontId_, fontSize_, fontStyle_});
}

void CDrawContext::drawPixels(const PixelBuffer& source, const CRect& dest, CPoint sourceOffset,
                              bool blend) {
    const CRect r = limitedRect(dest, offset_);
    CRect visible = r;
    visible.bound(effectiveClip());
    if (visible.isEmpty()) return;
    // Source position of the visible area's top-left pixel.
    const int64_t sx0 = int64_t(sourceOffset.x) + (visible.left - r.left);
    const int64_t sy0 = int64_t(sourceOffset.y) + (visible.top - r.top);
    for (int32_t y = visible.top; y < visible.bottom; ++y) {
        const int64_t sy = sy0 + (y - visible.top);
        // Destination rows and columns past the source's edges are left as they were.
        if (sy < 0 || sy >= source.height()) continue;
        uint32_t* row = target_.row(y);
        const uint32_t* from = source.row(int32_t(sy));
        for (int32_t x = visible.left; x < visible.right; ++x) {
            const int64_t sx = sx0 + (x - visible.left);
            if (sx < 0 || sx >= source.width()) continue;
            row[x] = blend ? blendPixel(row[x], from[sx]) : from[sx];
        }
    }
}

CPoint CDrawContext::getMouseLocation() const {
    // Without an input source the pointer reads as (0,0).
    if (!input_) return {};
    const CPoint p = input_->pointer();
    // Subtracting the offset gives the pointer in the current view's coordinates.
    return {p.x - offset_.x, p.y - offset_.y};
}

int32_t CDrawContext::getMouseButtons() const {
    return input_ ? input_->buttons() : 0;
}

}  // namespace vintrel::gui
