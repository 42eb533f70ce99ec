// The list's scroll bar: steps, pages, the thumb and their press loops.
#include "gui/widgets/lists/browser_scroll_bar.h"

#include <algorithm>
#include <cmath>

namespace GUI {
namespace {

// Hit tests of the bar include all four edges.
bool inside(const CRect& r, CPoint p) {
    // A point on the right or bottom edge still counts as inside.
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

}  // namespace

BrowserContainer_i::VScrollBar_c::VScrollBar_c(BrowserContainer_i* container, int32_t x, int32_t y,
                                               int32_t width, int32_t height,
                                               CControlListenerVx* listener, int32_t tag)
    : CControlVx(CRect(x, y, x + width, y + height), listener, tag), container_(container) {
    const CRect& r = getViewSize();
    const int32_t w = r.right - r.left;
    // The buttons are squares as wide as the bar at each end, with the track between them. A bar
    // 11 wide and 100 high at y 0 has its up button at 0..11, its down button at 89..100 and its
    // track at 11..89.
    track_ = CRect(r.left, r.top + w, r.right, r.bottom - w);
    upButton_ = CRect(r.left, r.top, r.right, r.top + w);
    downButton_ = CRect(r.left, r.bottom - w, r.right, r.bottom);
    thumb_ = thumbRectAt(0);
    setHoverTracking(false);
}

void BrowserContainer_i::VScrollBar_c::setContentHeight(int32_t pixels) {
    const int32_t height = getHeight();
    const float ratio = height > 0 ? float(height - 2 * getWidth()) / float(height) : 0.0f;
    const float h = float(height);
    thumbLength_ =
        pixels > height && pixels > 0 ? int32_t(h / float(pixels) * ratio * h) : int32_t(h * ratio);
    thumbLength_ = std::max(thumbLength_, kMinThumb);
    contentHeight_ = pixels;
    followOffset();
    setDirty(true);
}

int64_t BrowserContainer_i::VScrollBar_c::slack() const {
    // Negative when the content is taller than the view; this is the lowest offset the list
    // scrolls to. A view of 100 with content of 400 gives -300.
    return int64_t(container_->getHeight()) - contentHeight_;
}

int32_t BrowserContainer_i::VScrollBar_c::travel() const {
    return track_.height() - thumbLength_;
}

bool BrowserContainer_i::VScrollBar_c::atStart() const {
    return container_->getScrollOffset() >= 0;
}

bool BrowserContainer_i::VScrollBar_c::atEnd() const {
    return container_->getScrollOffset() <= slack();
}

// A list whose content fits, or a bar too short for its thumb, keeps the thumb at the top.
void BrowserContainer_i::VScrollBar_c::followOffset() {
    const int64_t s = slack();
    thumbPosition_ = s >= 0 || travel() <= 0
                         ? 0.0f
                         : std::clamp(float(container_->getScrollOffset()) / float(s), 0.0f, 1.0f);
}

bool BrowserContainer_i::VScrollBar_c::moveUp(int32_t amount) {
    const int32_t offset = container_->getScrollOffset();
    if (offset >= 0) return false;
    // A step larger than the distance left stops at 0; -5 moved by 13 gives 0.
    container_->setScrollOffset(offset > -amount ? 0 : offset + amount);
    afterMove();
    return true;
}

bool BrowserContainer_i::VScrollBar_c::moveDown(int32_t amount) {
    const int64_t offset = container_->getScrollOffset();
    if (offset <= slack()) return false;
    // excess is how far the content's end lies below the view. With content 400, offset -290 and
    // view 100, it is 10, so a 13-pixel step moves only to -300.
    const int64_t excess = contentHeight_ + offset - container_->getHeight();
    container_->setScrollOffset(int32_t(offset - (excess < amount ? excess : amount)));
    afterMove();
    return true;
}

void BrowserContainer_i::VScrollBar_c::afterMove() {
    followOffset();
    // The thumb is recomputed before the rows are laid out again at the new offset.
    container_->layoutItems();
    setDirty(true);
}

void BrowserContainer_i::VScrollBar_c::stepUp() {
    moveUp(step_);
}
void BrowserContainer_i::VScrollBar_c::stepDown() {
    moveDown(step_);
}
void BrowserContainer_i::VScrollBar_c::pageUp() {
    moveUp(page_);
}
void BrowserContainer_i::VScrollBar_c::pageDown() {
    moveDown(page_);
}

CRect BrowserContainer_i::VScrollBar_c::thumbRectAt(float position) const {
    // A negative travel counts as 0, which keeps the thumb at the track's top.
    const int32_t top = track_.top + int32_t(float(std::max(travel(), 0)) * position);
    // The thumb is drawn one pixel left of the track.
    return CRect(track_.left - 1, top, track_.right - 1, top + thumbLength_);
}

void BrowserContainer_i::VScrollBar_c::draw(CDrawContext* context) {
    thumb_ = thumbRectAt(thumbPosition_);
    if (!context) return;
    context->setFillColor(barColor_);
    context->fillRect(thumb_);
    context->setFrameColor(kBlackCColor);
    context->drawRect(thumb_);
    setDirty(false);
}

bool BrowserContainer_i::VScrollBar_c::onWheel(CDrawContext* context, const CPoint& where,
                                               float distance) {
    container_->onWheel(context, where, distance);
    return false;
}

void BrowserContainer_i::VScrollBar_c::mouse(CDrawContext* context, CPoint& where, int32_t) {
    if (!context) return;
    thumb_ = thumbRectAt(thumbPosition_);
    // Hits are tested in this order: up button, down button, thumb, then track. A track press
    // pages up when it is above the thumb.
    if (inside(upButton_, where))
        repeatWhileHeld(context, true, false, where);
    else if (inside(downButton_, where))
        repeatWhileHeld(context, false, false, where);
    else if (inside(thumb_, where))
        dragThumb(context, where);
    else if (inside(track_, where))
        repeatWhileHeld(context, where.y < thumb_.top, true, where);
    setDirty(true);
}

// Buttons step, the track pages towards the pointer; an end already reached
// is polled without waiting.
void BrowserContainer_i::VScrollBar_c::repeatWhileHeld(CDrawContext* context, bool up, bool page,
                                                       CPoint where) {
    while (context->getMouseButtons() & kLButton) {
        bool wait = true;
        if (page) {
            where = context->getMouseLocation();
            thumb_ = thumbRectAt(thumbPosition_);
            const bool beyondThumb = up ? where.y < thumb_.top : where.y > thumb_.bottom;
            if (beyondThumb) up ? moveUp(page_) : moveDown(page_);
        } else {
            // A failed step at an end leaves wait false, so the loop polls again without sleeping.
            wait = up ? moveUp(step_) : moveDown(step_);
        }
        // doIdleStuff lets the view redraw while the button is held.
        doIdleStuff();
        if (wait) sleep(kRepeatMs);
    }
}

// The thumb follows the pointer; the list moves by whole rows.
void BrowserContainer_i::VScrollBar_c::dragThumb(CDrawContext* context, CPoint where) {
    // Content that fits, or a bar with no travel, gives the thumb nowhere to go.
    if (slack() >= 0 || travel() <= 0) return;
    const int32_t topAtPress = thumb_.top;
    const int32_t yAtPress = where.y;
    while (context->getMouseButtons() & kLButton) {
        const int32_t y = context->getMouseLocation().y;
        const float position =
            float(topAtPress - track_.top + 1 + (y - yAtPress)) / float(travel());
        thumbPosition_ = std::clamp(position, 0.0f, 1.0f);
        const int64_t pixels = int64_t(double(slack()) * thumbPosition_);
        // The offset is truncated towards zero to a multiple of step_. With step_ 13, -150 pixels
        // becomes -143.
        container_->setScrollOffset(int32_t(step_ * (pixels / step_)));
        container_->layoutItems();
        setDirty(true);
        doIdleStuff();
    }
}

}  // namespace GUI
