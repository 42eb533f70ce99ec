// CRadioButtonVx: a grid of cells, one of which is on; cell k of N stands for
// the value k / (N - 1). The picture is either all cells off above all lit,
// or one image per cell.
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CRadioButtonVx : public CControlVx {
public:
    // A negative row count asks for one image per cell.
    CRadioButtonVx(const CRect& size, CControlListenerVx* listener, int32_t tag, int32_t columns,
                   int32_t rows, bool rowMajor, CBitmap* bitmap, bool hide);

    void draw(CDrawContext* context) override;
    // The value of the cell under the point; the edited value outside; 0 for a
    // grid of one cell.
    float pointToValue(CPoint where) override;
    int32_t cellCount() const { return columns_ * rows_; }
    // The cell drawn for value v.
    int32_t cellOf(float v) const;
    CRect cellRect(int32_t cell) const;
    // The hide flag the factory passes (always off).
    bool hidesCells() const { return hide_; }

private:
    BitmapRef bitmap_;
    int32_t columns_;
    int32_t rows_;
    bool rowMajor_;
    bool imagePerCell_;
    bool hide_;
    int32_t cellWidth_;
    int32_t cellHeight_;
};

}  // namespace vintrel::gui
