// CRadioButtonVx: a grid of cells, one of which is on; cell k of N stands for
// the value k / (N - 1). The picture is either all cells off above all lit,
// or one image per cell. Each cell may carry a word that says what it picks.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"
#include "platform/gui/font_table.h"

namespace vintrel::gui {

// The words on the cells, in cell order, drawn centred in the top `band`
// pixels of each cell (the whole cell for 0): in `ink` on a cell that is
// off, in `litInk` on the one that is on.
struct CellLabels {
    std::vector<std::string> texts;
    int32_t band = 0;
    FontRequest font;
    CColor ink;
    CColor litInk;
};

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
    void setCellLabels(CellLabels labels);
    const CellLabels& cellLabels() const { return labels_; }
    // Where cell k's word is drawn.
    CRect labelRect(int32_t cell) const;
    CBitmap* getBitmap() const { return bitmap_.get(); }

private:
    void drawLabels(CDrawContext* context, int32_t lit);

    BitmapRef bitmap_;
    int32_t columns_;
    int32_t rows_;
    bool rowMajor_;
    bool imagePerCell_;
    bool hide_;
    int32_t cellWidth_;
    int32_t cellHeight_;
    CellLabels labels_;
};

}  // namespace vintrel::gui
