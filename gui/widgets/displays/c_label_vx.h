// CLabelVx: a fixed text (a parameter's name or value text) drawn over the
// background piece in the control's colour; a text wider than the label is
// drawn a little smaller, or keeps its start and ends in "…".
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CLabelVx : public CControlVx {
public:
    // Made with its mouse disabled.
    CLabelVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
             int32_t fontId, CColor color, CHoriTxtAlign align);

    void draw(CDrawContext* context) override;
    // While its mouse is enabled, a click flips the value (no tracking).
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;

private:
    BitmapRef background_;
    int32_t fontId_;
    CHoriTxtAlign align_;
};

}  // namespace vintrel::gui
