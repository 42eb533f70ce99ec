// COnOffBar: a row of n segments showing a text parameter of one '0' or '1'
// per segment. A click hands the editor the text with that segment flipped;
// the bar shows the change only once the editor sets the text back.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class COnOffBar : public CControlVx {
public:
    COnOffBar(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* bitmap,
              int32_t segments);

    // Nothing unless the text has exactly one character per segment.
    void draw(CDrawContext* context) override;
    // Acts at the press, only while the text has one character per segment.
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    int32_t segmentAt(int32_t x) const;

private:
    bool textFits() const;

    BitmapRef bitmap_;
    int32_t segments_;
    int32_t segmentWidth_;
};

}  // namespace vintrel::gui
