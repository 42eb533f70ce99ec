// Number displays.
#include "gui/widgets/displays/c_var_display.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vintrel::gui {

CValueTextDisplay::CValueTextDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag,
                                     SynthAccess_i* synth, CBitmap* background)
    : CControlVx(size, listener, tag), background_(background) {
    color_ = kBlackCColor;
    // Without a synth, the range and decimals stay 0.
    if (synth) {
        minimum_ = synth->getParameterMin(tag);
        maximum_ = synth->getParameterMax(tag);
        decimals_ = synth->getParameterDecimals(tag);
    }
}

void CValueTextDisplay::drawValueText(CDrawContext* context, bool restoreFontColor) {
    if (context) {
        drawBackgroundPiece(context, background_.get(), size_);
        context->setFillColor(backColor_);
        context->setFrameColor(backColor_);
        const CColor saved = context->getFontColor();
        context->setFontColor(color_);
        context->setFont(fontId_);
        context->drawString(valueText(), size_, false, align_, kTruncateEnd);
        // With false, the control colour stays in the context for whatever draws next.
        if (restoreFontColor) context->setFontColor(saved);
        // A display dressed as a field shows its rim round the value.
        drawFace(context);
    }
    CControlVx::draw(context);
}

CVarDisplay::CVarDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag,
                         SynthAccess_i* synth, CBitmap* background)
    : CValueTextDisplay(size, listener, tag, synth, background) {
    labelText_ = true;
    wheelMode_ = kWheelValueDisplay;
    if (synth) kind_ = synth->getParameterKind(tag);
}

std::string CVarDisplay::valueText() const {
    // A set display text wins over the value.
    if (!displayText_.empty()) return displayText_;
    const float v = getCurrentValue();
    const double range = double(maximum_) - double(minimum_);
    char text[64];
    if (kind_ == kLevelKind) {
        // A level counts 0.2 dB steps from the minimum, truncated, then divides by 5 to whole dB,
        // truncating towards zero. Minimum -400, maximum 60 and v 0.5 give -170 steps, shown as
        // -34.
        const int64_t n = int64_t(minimum_) + int64_t(double(v) * range);
        // Only exactly the minimum reads -oo.
        if (n == minimum_) return "-oo";
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(n / 5));
        return text;
    }
    const int32_t decimals = std::clamp(decimals_, 0, kMaxDisplayDecimals);
    // The raw value is divided by ten to the power of the decimals: a range of 0 to 1000 with 1
    // decimal at v 0.25 shows 25.0.
    const double scale = std::pow(10.0, decimals);
    std::snprintf(text, sizeof(text), "%0.*f", int(decimals),
                  double(minimum_) / scale + double(v) * range / scale);
    return text;
}

float CVarDisplay::mouseToValue(CPoint where, bool fine) {
    const float v =
        shown(getEditedValue()) + float(lastPoint_.y - where.y) * (fine ? 0.0004f : 0.004f);
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace vintrel::gui
