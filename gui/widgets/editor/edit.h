// Edit: a binding of the framework editor that owns its own control and hears
// it - radio buttons, a modulation-depth display, or a parameter bound with no
// control at all. It reads the parameter's range and curve when it is set up.
#pragma once

#include <cstdint>

#include "gui/widgets/base/c_control_listener_vx.h"
#include "platform/gui/c_color.h"
#include "platform/gui/c_rect.h"

namespace vintrel::gui {

class CBitmap;
class CControlVx;
class CViewContainer;
class EditorSynth_i;
class SynthEditor_c;

class Edit : public CControlListenerVx {
public:
    enum Kind : int32_t { kNotSetUp = 0, kBound = 1, kRadioButtons = 6, kModDepthDisplay = 10 };

    void valueChanged(CDrawContext* context, CControl* control) override;
    void controlClicked(CDrawContext* context, CControl* control, bool rightButton) override;

    // Bound without a control; the range and curve are read now.
    void setup(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth, CViewContainer* parent);
    // A grid needs at least one column and, unless it asks for one image per
    // cell (negative rows), at least one row.
    void setupRadioButtons(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth,
                           CViewContainer* parent, int32_t x, int32_t y, int32_t columns,
                           int32_t rows, CBitmap* bitmap, bool rowMajor);
    void setupModDepthDisplay(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth,
                              CViewContainer* parent, const CRect& size, CColor controlColor);
    // x on the parameter's curve: ln((e^c - 1) x + 1) / c, x itself near c = 0.
    float curveValue(float x) const;
    void setDepthRange(int32_t semitones);
    // Shows the current value (nothing for a value display).
    void refresh();
    void refreshValue(float value);
    void applyValue(float value);
    // The value control is forgotten (its frame frees it).
    void clearValueControl() { valueControl_ = nullptr; }

    int32_t index() const { return index_; }
    int32_t kind() const { return kind_; }
    CControlVx* valueControl() const { return valueControl_; }
    CColor displayColor() const { return displayColor_; }

private:
    void attachValueControl(CControlVx* control);
    void notifyGroupDelta(float old);

    int32_t index_ = -1;
    int32_t kind_ = kNotSetUp;
    int32_t minimum_ = 0;
    int32_t maximum_ = 0;
    int32_t default_ = 0;
    float curve_ = 0;
    CControlVx* valueControl_ = nullptr;
    CColor displayColor_{172, 255, 177, 255};
    CViewContainer* parent_ = nullptr;
    SynthEditor_c* editor_ = nullptr;
    EditorSynth_i* synth_ = nullptr;
};

}  // namespace vintrel::gui
