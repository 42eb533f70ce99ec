// CPlusMinusDisplay: a text field with plus and minus areas. A press on
// either requests a step (repeated while held); elsewhere a vertical drag
// moves the value (250 pixels a full range). The areas show a minus and a
// plus, or magnifiers where its face says it zooms.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CPlusMinusDisplay : public CControlVx {
public:
    CPlusMinusDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag,
                      const CRect& textRect, const CRect& plusRect, const CRect& minusRect,
                      CBitmap* background, int32_t fontId, CColor fontColor);

    void draw(CDrawContext* context) override;
    float mouseToValue(CPoint where, bool fine) override;
    void setViewSize(const CRect& size, bool invalidate = true) override;

private:
    CRect text_;
    CRect plus_;
    CRect minus_;
    BitmapRef background_;
    int32_t fontId_;
};

}  // namespace vintrel::gui
