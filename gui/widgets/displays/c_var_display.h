// CVarDisplay: a parameter's value as a number (a level in whole dB with
// "-oo" at its floor, or the scaled value with the parameter's decimals),
// changed by a vertical drag of 250 pixels a full range.
#pragma once

#include <string>

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/base/synth_access.h"

namespace vintrel::gui {

// The parameter kind of a level in 0.2 dB steps.
constexpr int32_t kLevelKind = 5;
// Decimals a display prints: 0..9.
constexpr int32_t kMaxDisplayDecimals = 9;

// The text drawing the value displays share: background piece, then the text
// in the control colour with no back of its own. The back colour only becomes
// the context's fill and frame colour, which later drawing may use.
class CValueTextDisplay : public CControlVx {
public:
    CValueTextDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag,
                      SynthAccess_i* synth, CBitmap* background);

    virtual void setFont(int32_t fontId) { fontId_ = fontId; }
    virtual void setBackColor(CColor color) { backColor_ = color; }
    virtual void setHoriAlign(CHoriTxtAlign align) { align_ = align; }
    CHoriTxtAlign getHoriAlign() const { return align_; }
    // What the display shows now.
    virtual std::string valueText() const = 0;

protected:
    void drawValueText(CDrawContext* context, bool restoreFontColor);

    BitmapRef background_;
    int32_t fontId_ = kNormalFontSmall;
    CColor backColor_ = kWhiteCColor;
    CHoriTxtAlign align_ = kCenterText;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int32_t decimals_ = 0;
};

class CVarDisplay : public CValueTextDisplay {
public:
    CVarDisplay(const CRect& size, CControlListenerVx* listener, int32_t tag, SynthAccess_i* synth,
                CBitmap* background);

    void draw(CDrawContext* context) override { drawValueText(context, true); }
    float mouseToValue(CPoint where, bool fine) override;
    // The display text when set; otherwise the value, its decimals kept within 0..9.
    std::string valueText() const override;

private:
    int32_t kind_ = 0;
};

}  // namespace vintrel::gui
