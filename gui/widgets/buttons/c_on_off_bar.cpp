// Segment bars over a text of '0' and '1' characters.
#include "gui/widgets/buttons/c_on_off_bar.h"

#include <algorithm>

namespace vintrel::gui {

// A negative segment count becomes 0. Segments share the width by integer division, so 100 pixels
// over 8 segments gives 12-pixel segments and leaves the last 4 pixels outside every segment.
COnOffBar::COnOffBar(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* bitmap,
                     int32_t segments)
    : CControlVx(size, listener, tag),
      bitmap_(bitmap),
      segments_(std::max(segments, 0)),
      segmentWidth_(segments > 0 ? size.width() / segments : 0) {
    wheelMode_ = kWheelOnOffBar;
    // A click reports the flipped pattern as a text, which the editor writes.
    textMode_ = true;
    labelText_ = true;
}

// Drawing and clicking both depend on this: a text of the wrong length, or a bar of no segments,
// shows nothing and ignores presses.
bool COnOffBar::textFits() const {
    return segments_ > 0 && displayText_.size() == size_t(segments_);
}

int32_t COnOffBar::segmentAt(int32_t x) const {
    // With no segment width, every x maps to segment 0.
    if (segmentWidth_ <= 0) return 0;
    // Points left or right of the bar clamp to the first or last segment. With 12-pixel segments,
    // an x 30 pixels past the left edge is segment 2.
    return std::clamp((x - size_.left) / segmentWidth_, 0, segments_ - 1);
}

void COnOffBar::draw(CDrawContext* context) {
    if (bitmap_ && context && textFits()) {
        const bool transparent = getTransparency();
        for (int32_t i = 0; i < segments_; ++i) {
            // Any character above '0' counts as on and takes the image one bar height lower in the
            // bitmap.
            const int32_t state = displayText_[size_t(i)] > '0' ? 1 : 0;
            const CRect segment(size_.left + i * segmentWidth_, size_.top,
                                size_.left + (i + 1) * segmentWidth_, size_.bottom);
            drawStripImage(context, bitmap_.get(), segment, {0, state * size_.height()},
                           transparent);
        }
    }
    CControlVx::draw(context);
}

void COnOffBar::mouse(CDrawContext* context, CPoint& where, int32_t) {
    markReported();
    increment_ = decrement_ = false;
    if (!textFits()) return;
    const int32_t tag = getTag();
    beginGesture(tag);
    // The flip is made on a copy; displayText_ stays as it was until the editor sets the text from
    // outside.
    std::string flipped = displayText_.substr(0, size_t(segments_));
    // segmentAt is clamped, so the index is always within the copied text.
    char& segment = flipped[size_t(segmentAt(where.x))];
    segment = segment == '0' ? '1' : '0';
    editedText_ = flipped;
    tellListener(context);
    endGesture(tag);
}

}  // namespace vintrel::gui
