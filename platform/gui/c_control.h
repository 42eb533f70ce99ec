// CControl: a view with a value (normalised 0..1 unless its range says
// otherwise), a tag and a listener told of changes. A control is dirty when
// its value differs from the value it last drew.
#pragma once

#include "platform/gui/c_view.h"

namespace vintrel::gui {

class CControl;

class CControlListener {
public:
    virtual ~CControlListener() = default;
    virtual void valueChanged(CDrawContext* context, CControl* control) = 0;
    virtual int32_t controlModifierClicked(CDrawContext* /*context*/, CControl* /*control*/,
                                           int32_t /*buttons*/) {
        return 0;
    }
};

class CControl : public CView {
public:
    CControl(const CRect& size, CControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);

    virtual void setValue(float value) { value_ = value; }
    virtual float getValue() const { return value_; }
    virtual void setMin(float v) { min_ = v; }
    virtual float getMin() const { return min_; }
    virtual void setMax(float v) { max_ = v; }
    virtual float getMax() const { return max_; }
    virtual void setOldValue(float v) { oldValue_ = v; }
    virtual float getOldValue() const { return oldValue_; }
    virtual void setDefaultValue(float v) { defaultValue_ = v; }
    virtual float getDefaultValue() const { return defaultValue_; }
    virtual void setTag(int32_t tag) { tag_ = tag; }
    virtual int32_t getTag() const { return tag_; }
    void setWheelInc(float inc) { wheelInc_ = inc; }
    float getWheelInc() const { return wheelInc_; }
    // Keeps the value within min..max.
    void bounceValue();

    void setListener(CControlListener* listener) { listener_ = listener; }
    CControlListener* getListener() const { return listener_; }

    bool isDirty() const override;
    void setDirty(bool dirty = true) override;

    // The gesture's start and end, reported to the frame (and so the editor).
    void beginEdit();
    void endEdit();
    // Lets the editor pump, redraw and pace while a press loop runs.
    void doIdleStuff();

protected:
    CControlListener* listener_;
    int32_t tag_;
    float value_ = 0;
    float oldValue_ = 1;
    float defaultValue_ = 0.5f;
    float min_ = 0;
    float max_ = 1;
    float wheelInc_ = 0.1f;
};

}  // namespace vintrel::gui
