// The shared column renderer of the waveform views.
#include "gui/widgets/waveforms/c_sample_display_base.h"

#include <algorithm>
#include <cmath>

namespace vintrel::gui {

// Six columns beyond the width; a negative width still leaves those six.
CSampleDisplayBase_c::CSampleDisplayBase_c(const CRect& size, CControlListenerVx* listener,
                                           int32_t tag, int32_t entryCount)
    : CControlVx(size, listener, tag, entryCount),
      maxima_(size_t(std::max(size.width(), 0)) + 6, 0.0f),
      minima_(size_t(std::max(size.width(), 0)) + 6, 0.0f) {}

CColor CSampleDisplayBase_c::getColumnColor(int32_t) {
    return getColor();
}

float CSampleDisplayBase_c::getColumnMaximum(int32_t column) const {
    return hasColumn(column) ? maxima_[size_t(column)] : 0.0f;
}

float CSampleDisplayBase_c::getColumnMinimum(int32_t column) const {
    return hasColumn(column) ? minima_[size_t(column)] : 0.0f;
}

void CSampleDisplayBase_c::setColumn(int32_t column, float minimum, float maximum) {
    if (!hasColumn(column)) return;
    minima_[size_t(column)] = minimum;
    maxima_[size_t(column)] = maximum;
}

void CSampleDisplayBase_c::computeColumnPeaks(const float* data, int64_t first, int64_t last,
                                              int32_t column) {
    if (!data || !hasColumn(column)) return;
    float mx = -1.0f, mn = 1.0f;
    // The loop always reads sample first, and last inclusive, so data must hold first..max(last,
    // first). Starting at -1 and 1, a column whose samples all lie in 0.2..0.5 gets exactly 0.2
    // and 0.5.
    for (int64_t i = first, end = std::max(last, first); i <= end; ++i) {
        mx = std::max(mx, data[i]);
        mn = std::min(mn, data[i]);
    }
    setColumn(column, mn, mx);
}

void CSampleDisplayBase_c::computeColumnSlopes(const float* data, int64_t first, int64_t last,
                                               int32_t column) {
    if (!data || !hasColumn(column)) return;
    float mx = -1.0f, mn = 1.0f;
    // When last <= first the loop does not run and the column gets minimum 1 and maximum -1.
    for (int64_t i = first + 1, end = std::max(last, first); i <= end; ++i) {
        const float slope = data[i] - data[i - 1];
        // The maximum is held within -1..1.001 and the minimum within -1.001..1.
        mx = std::clamp(std::max(mx, slope), -1.0f, 1.001f);
        mn = std::clamp(std::min(mn, slope), -1.001f, 1.0f);
    }
    setColumn(column, mn, mx);
}

void CSampleDisplayBase_c::drawColumn(CDrawContext* context, int32_t x, int32_t y1, int32_t y2,
                                      CColor color) {
    if (!context) return;
    // Equal ends take a single point rather than a line.
    if (y1 == y2) {
        context->drawPoint({x, y1}, color);
        return;
    }
    context->setFrameColor(color);
    context->drawLine({x, y1}, {x, y2});
}

float CSampleDisplayBase_c::shapeLevel(float level) {
    const float a = std::isnan(level) ? 0.0f : std::clamp(level, -1.0f, 1.0f);
    // Odd and continuous at 0: 0.5 gives 0.625, -0.5 gives -0.625, and 1 and -1 stay where they
    // are; NaN counts as 0.
    return a > 0 ? (3 * a - a * a) / 2 : (a * a + 3 * a) / 2;
}

void CSampleDisplayBase_c::drawWaveform(CDrawContext* context, const CRect& rect, bool join,
                                        bool dotted) {
    if (!context) return;
    // h is half the rect's height less one row and c the centre row, so level 1 lands on row top
    // and -1 on top + 2h; a 41-row rect gives h = 20.
    const float h = float(rect.height() - 1) / 2;
    const float c = float(rect.top) + h;
    float prevMax = join ? getColumnMaximum(0) : 0.0f;
    float prevMin = join ? getColumnMinimum(0) : 0.0f;
    for (int32_t x = rect.left; x < rect.right; ++x) {
        const int32_t k = x - rect.left;
        float mx = shapeLevel(getColumnMaximum(k));
        float mn = shapeLevel(getColumnMinimum(k));
        // Each column is stretched to meet the previous one, so steep changes stay one joined
        // line; without join, the first column reaches the centre line.
        if (mx <= prevMin) mx = prevMin;
        if (mn >= prevMax) mn = prevMax;
        mx = std::clamp(mx, -1.0f, 1.0f);
        mn = std::clamp(mn, -1.0f, 1.0f);
        const CColor color = getColumnColor(k);
        // The centre dot comes first, so the column's line covers it.
        if (dotted && (x & 1)) context->drawPoint({x, int32_t(c)}, color);
        drawColumn(context, x, int32_t(c - mn * h), int32_t(c - mx * h), color);
        prevMax = mx;
        prevMin = mn;
    }
}

void CSampleDisplayBase_c::setValue(float value) {
    CControlVx::setValue(value);
    // Any value change redraws the view.
    setDirty(true);
}

void CSampleDisplayBase_c::setValueByTag(int32_t tag, float value) {
    CControlVx::setValueByTag(tag, value);
    setDirty(true);
}

}  // namespace vintrel::gui
