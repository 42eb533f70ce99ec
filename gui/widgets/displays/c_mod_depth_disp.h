// CModDepthDisp: a modulation depth shown as a bipolar factor or, with a
// semitone range, as semitones and cents. The value follows the pointer's
// distance from the centre line, accelerated the further it gets; a double
// click turns the depth off and a second one brings it back.
#pragma once

#include "gui/widgets/displays/c_var_display.h"

namespace vintrel::gui {

class CModDepthDisp : public CValueTextDisplay {
public:
    CModDepthDisp(const CRect& size, CControlListenerVx* listener, int32_t tag,
                  SynthAccess_i* synth, CBitmap* background);

    void draw(CDrawContext* context) override { drawValueText(context, false); }
    // A value other than the edited one forgets the saved depth.
    void setValue(float value) override;
    void onDoubleClick() override;
    float pointToValue(CPoint where) override;
    std::string valueText() const override;

    void setSemitoneRange(int32_t semitones) { semitones_ = semitones; }
    int32_t semitoneRange() const { return semitones_; }
    // Cents of the depth v: (2v - 1) x 100 x range, halves away from zero.
    int32_t toCents(float v) const;
    // The pointer's distance b from the centre line, accelerated.
    int32_t accelerate(int32_t b) const;

private:
    int32_t semitones_ = 0;
    float saved_ = -1;
};

}  // namespace vintrel::gui
