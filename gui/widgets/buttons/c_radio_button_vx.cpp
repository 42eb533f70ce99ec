// Radio grids.
#include "gui/widgets/buttons/c_radio_button_vx.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace vintrel::gui {

// A negative column count becomes 0. The sign of rows selects one image per cell and its magnitude
// is the row count. Cells share the size by integer division.
CRadioButtonVx::CRadioButtonVx(const CRect& size, CControlListenerVx* listener, int32_t tag,
                               int32_t columns, int32_t rows, bool rowMajor, CBitmap* bitmap,
                               bool hide)
    : CControlVx(size, listener, tag),
      bitmap_(bitmap),
      columns_(std::max(columns, 0)),
      rows_(std::abs(rows)),
      rowMajor_(rowMajor),
      imagePerCell_(rows < 0),
      hide_(hide),
      cellWidth_(columns_ > 0 ? size.width() / columns_ : 0),
      cellHeight_(rows_ > 0 ? size.height() / rows_ : 0) {
    wheelMode_ = kWheelRadio;
}

// The 0.99 factor keeps v = 1 in the last cell rather than one past it. With 4 cells, v 1 gives
// 3.96, so cell 3; v 1/3 gives 1.32, so cell 1.
int32_t CRadioButtonVx::cellOf(float v) const {
    return int32_t(v * float(cellCount()) * 0.99f);
}

// Row-major numbering runs across each row first; otherwise it runs down each column. In a
// 3-column, 2-row grid, cell 4 is column 1, row 1 row-major, but column 2, row 0 column-major.
CRect CRadioButtonVx::cellRect(int32_t k) const {
    if (columns_ <= 0 || rows_ <= 0) return {};
    const int32_t column = rowMajor_ ? k % columns_ : k / rows_;
    const int32_t row = rowMajor_ ? k / columns_ : k % rows_;
    return CRect({size_.left + column * cellWidth_, size_.top + row * cellHeight_}, cellWidth_,
                 cellHeight_);
}

float CRadioButtonVx::pointToValue(CPoint where) {
    if (!size_.pointInside(where)) return shown(getEditedValue());
    const int32_t n = cellCount();
    if (n <= 1 || cellWidth_ <= 0 || cellHeight_ <= 0) return 0;
    // The -1 shifts each boundary by a pixel: with 20-pixel cells, offsets 1..20 fall in cell 0
    // and 21 in cell 1. Offset 0 also gives 0, since integer division truncates toward zero.
    const int32_t c = (where.x - size_.left - 1) / cellWidth_;
    const int32_t r = (where.y - size_.top - 1) / cellHeight_;
    const int32_t k = rowMajor_ ? c + r * columns_ : r + c * rows_;
    // Cell k becomes k/(n-1): with 4 cells, cell 2 is 0.667. The clamp holds points in leftover
    // pixels past the last whole cell within 0..1.
    return std::clamp(float(k) / float(n - 1), 0.0f, 1.0f);
}

void CRadioButtonVx::setCellLabels(CellLabels labels) {
    labels_ = std::move(labels);
    setDirty();
}

CRect CRadioButtonVx::labelRect(int32_t cell) const {
    CRect r = cellRect(cell);
    // A band of 0, or one not smaller than the cell, leaves the whole cell for the word.
    if (labels_.band > 0 && labels_.band < r.height()) r.bottom = r.top + labels_.band;
    return r;
}

void CRadioButtonVx::draw(CDrawContext* context) {
    if (bitmap_ && context) {
        // Blended: a picture may leave the edges of its cells clear, where
        // what lies under the grid shows.
        bitmap_->drawTransparent(context, size_, {0, 0});
        const float v = getCurrentValue();
        // In per-cell mode, lit is the strip image for v. Otherwise it is the cell from cellOf,
        // whose rectangle is copied from the lit half of the picture, one grid height below the
        // off half.
        const int32_t lit = imagePerCell_ ? stripImageOf(v, cellCount()) : cellOf(v);
        if (imagePerCell_) {
            bitmap_->drawTransparent(context, size_, {0, lit * size_.height()});
        } else if (cellCount() > 0) {
            const CRect cell = cellRect(lit);
            bitmap_->drawTransparent(
                context, cell, {cell.left - size_.left, size_.height() + cell.top - size_.top});
        }
        drawLabels(context, lit);
    }
    CControlVx::draw(context);
}

// Words are drawn only for cells that have a text; texts past cellCount are ignored, and cells
// beyond the list get none.
void CRadioButtonVx::drawLabels(CDrawContext* context, int32_t lit) {
    const FontRequest& font = labels_.font;
    context->setFont(font.fontId, font.size, font.style);
    for (int32_t k = 0; k < cellCount() && size_t(k) < labels_.texts.size(); ++k) {
        context->setFontColor(k == lit ? labels_.litInk : labels_.ink);
        context->drawString(labels_.texts[size_t(k)], labelRect(k), false, kCenterText);
    }
}

}  // namespace vintrel::gui
