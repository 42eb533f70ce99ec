// CScrollbarVx: a bar with two values, the position (entry 0) and the thumb's
// share of the track (entry 1). The pointer centres the thumb on itself; held
// in an end zone it creeps a border's eighth per poll.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CScrollbarVx : public CControlVx {
public:
    static constexpr int32_t kMinThumb = 8;
    static constexpr uint32_t kEndZoneMs = 125;

    // Without a background the bar stays empty.
    CScrollbarVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
                 int32_t border, CColor color);

    void draw(CDrawContext* context) override;
    float pointToValue(CPoint where) override;
    void setViewSize(const CRect& size, bool invalidate = true) override;
    // The thumb's rectangle at the current values.
    CRect thumbRect() const;
    int32_t thumbLength() const;

private:
    int32_t length() const { return horizontal_ ? area_.width() : area_.height(); }
    int32_t track() const { return length() - 2 * border_; }

    CRect area_;
    BitmapRef background_;
    CColor barColor_;
    bool horizontal_;
    int32_t border_;
};

}  // namespace vintrel::gui
