// The two-value scroll bar.
#include "gui/widgets/continuous/c_scrollbar_vx.h"

#include <algorithm>

namespace vintrel::gui {

// Wider than tall means horizontal, so a square bar is vertical. A negative border counts as 0.
CScrollbarVx::CScrollbarVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                           CBitmap* background, int32_t border, CColor color)
    : CControlVx(size, listener, tag, 2),
      area_(size),
      background_(background),
      barColor_(color),
      horizontal_(size.width() > size.height()),
      border_(std::max(border, 0)) {
    drawEnabled_ = true;
}

// The thumb is the share times the track, at least kMinThumb but never longer than the track. On a
// 200-pixel track, share 0.25 gives 50 and share 0.01 gives 8; a 5-pixel track gives 5.
int32_t CScrollbarVx::thumbLength() const {
    const int32_t t = std::max(track(), 0);
    const int32_t f = int32_t(getEntryValue(1) * float(t));
    return std::min(std::max(f, kMinThumb), t);
}

CRect CScrollbarVx::thumbRect() const {
    const int32_t f = thumbLength();
    const int32_t s = std::max(track(), 0) - f;
    // The position is rounded over the free travel. Track 200 and thumb 50 leave 150, so position
    // 0.5 puts the thumb 75 pixels past the border.
    const int32_t p = int32_t(getEntryValue(0) * float(s) + 0.499f);
    const int32_t start = (horizontal_ ? area_.left : area_.top) + border_ + p;
    if (horizontal_) return {start, area_.top, start + f, area_.bottom - 1};
    return {area_.left, start, area_.right, start + f};
}

void CScrollbarVx::draw(CDrawContext* context) {
    if (background_ && context) {
        drawBackgroundPiece(context, background_.get(), area_);
        context->setFrameColor(barColor_);
        context->setFillColor(barColor_);
        context->drawRect(thumbRect(), kDrawFilledAndStroked);
    }
    CControlVx::draw(context);
}

float CScrollbarVx::pointToValue(CPoint where) {
    const int32_t s = std::max(track(), 0) - thumbLength();
    // With no free travel, every point gives 0.
    if (s < 1) return 0;
    const int32_t q = horizontal_ ? where.x : where.y;
    const int32_t m = horizontal_ ? area_.left : area_.top;
    const int32_t at = int32_t(shown(getEditedValue()) * float(s) + 0.499f);
    int32_t offset;
    // The leading border is an end zone, and so is everything from the far end of the track on.
    // Each poll there moves border/8 pixels from the edited position, so a border under 8 pixels
    // gives no creep.
    if (q >= m && q < m + border_) {
        offset = at - border_ / 8;
        sleep(kEndZoneMs);
    } else if (q >= m + border_ + track()) {
        offset = at + border_ / 8;
        sleep(kEndZoneMs);
    } else {
        // Otherwise the thumb is centred on the pointer. With border 16 and thumb 50, a pointer
        // 116 pixels in gives 75, which over 150 free pixels is 0.5.
        offset = q - thumbLength() / 2 - border_ - m;
    }
    return float(std::clamp(offset, 0, s)) / float(s);
}

// The area takes the new box whole, size included; the orientation stays as the constructor chose
// it.
void CScrollbarVx::setViewSize(const CRect& size, bool invalidate) {
    area_ = size;
    CControlVx::setViewSize(size, invalidate);
}

}  // namespace vintrel::gui
