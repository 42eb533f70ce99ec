// CSampleDisplayBase_c: the column renderer every waveform view shares. For
// each pixel column it holds the smallest and largest sample of the frames
// that fall into it, shapes both with a soft curve that keeps quiet material
// visible, and draws one vertical line per column joined to its neighbour.
#pragma once

#include <cstdint>
#include <vector>

#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CSampleDisplayBase_c : public CControlVx {
public:
    // Columns for the control's width (and six to spare), all 0.
    CSampleDisplayBase_c(const CRect& size, CControlListenerVx* listener, int32_t tag,
                         int32_t entryCount);

    // A column's colour; the control's colour here.
    virtual CColor getColumnColor(int32_t column);
    // The column's minimum and maximum over samples first..max(last, first)
    // (slopes: over the differences from first + 1 on). A column outside the
    // table is ignored.
    virtual void computeColumnSlopes(const float* data, int64_t first, int64_t last,
                                     int32_t column);
    virtual void computeColumnPeaks(const float* data, int64_t first, int64_t last, int32_t column);
    // A point at (x, y1) when y1 = y2, else a line towards (x, y2) without its end.
    virtual void drawColumn(CDrawContext* context, int32_t x, int32_t y1, int32_t y2, CColor color);
    // -1..1 onto -1..1, steeper (1.5) at 0 and flat at the ends.
    virtual float shapeLevel(float level);
    // One joined line per column of `rect`; `join` starts from column 0's own
    // extent, `dotted` adds the centre line on odd columns.
    virtual void drawWaveform(CDrawContext* context, const CRect& rect, bool join, bool dotted);

    void setValue(float value) override;
    void setValueByTag(int32_t tag, float value) override;

    int32_t getColumnCount() const { return int32_t(maxima_.size()); }
    float getColumnMaximum(int32_t column) const;
    float getColumnMinimum(int32_t column) const;
    void setColumn(int32_t column, float minimum, float maximum);

protected:
    bool hasColumn(int32_t column) const { return column >= 0 && column < getColumnCount(); }

    std::vector<float> maxima_;
    std::vector<float> minima_;
};

}  // namespace vintrel::gui
