// The rotary knobs: CKnobVx turns a handle bitmap round the control's centre;
// CMIKnob shows one frame of a filmstrip; AniSliderH is a filmstrip that
// follows the pointer's x. A knob follows the pointer's angle (circular drag)
// or its vertical movement (linear drag).
#pragma once

#include "gui/widgets/base/background_piece.h"
#include "gui/widgets/base/c_control_vx.h"

namespace vintrel::gui {

class CKnobVx : public CControlVx {
public:
    static constexpr float kDragTravel = 120;

    CKnobVx(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
            CBitmap* handle, float rangeDegrees, float startDegrees);

    void draw(CDrawContext* context) override;
    float mouseToValue(CPoint where, bool fine) override;

    // The drag travel times the factor, kept within 0.01..2 (it accumulates).
    virtual void setDragScale(float factor);
    // The value at the pointer's angle; the current value when that lies
    // across the dead zone (more than 0.7 away) on a knob with ends.
    virtual float angleToValue(CPoint where);
    // The edited value moved by the pointer's rise since the last poll; one
    // full range per 2 x travel pixels, ten times finer with `fine`.
    virtual float dragToValue(CPoint where, bool fine);

    float getDragTravel() const { return dragTravel_; }

protected:
    float dragTravel_ = kDragTravel;
    bool endless_;
    BitmapRef background_;
    BitmapRef handle_;
    float range_;
    float valuePerRadian_;
    float startAngle_;
};

class CMIKnob : public CKnobVx {
public:
    CMIKnob(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
            CBitmap* filmstrip, int32_t frameCount, float rangeDegrees, float startDegrees,
            bool singleColumn);

    void draw(CDrawContext* context) override;
    // The filmstrip frame of the current value.
    int32_t currentFrame() const;
    // Where frame k lies in the filmstrip.
    CPoint frameOffset(int32_t frame) const;

protected:
    bool singleColumn_;
    int32_t frameCount_;
};

class AniSliderH : public CMIKnob {
public:
    AniSliderH(const CRect& size, CControlListenerVx* listener, int32_t tag, CBitmap* background,
               CBitmap* filmstrip, int32_t frameCount, int32_t inset);

    // The pointer's x past the inset over the width past it, plus one frame;
    // 0 before the inset or when the control is no wider than it.
    float mouseToValue(CPoint where, bool fine) override;

private:
    int32_t inset_;
};

}  // namespace vintrel::gui
