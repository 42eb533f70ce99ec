// CControlVx: the base of the editor's own controls (knobs, sliders, buttons,
// pads, displays, list rows). In place of the kit control's one value it
// carries value entries, one per bound parameter; it tracks the mouse in its
// own loop (drag, Alt steps, control-click reset, double click, text click),
// turns the wheel into step requests, keeps a display text and a colour, and
// tells the editor where each gesture starts. Window thread only.
#pragma once

#include <string>
#include <vector>

#include "gui/widgets/base/c_control_listener_vx.h"
#include "gui/widgets/base/control_face.h"
#include "gui/widgets/base/value_entry.h"
#include "platform/gui/c_color.h"

namespace vintrel::gui {

// Wheel modes: what kind of control the editor steps (0 and 16 ignore the wheel).
enum WheelMode : int32_t {
    kWheelNone = 0,
    kWheelKnob = 2,
    kWheelSlider = 4,
    kWheelOnOffButton = 5,
    kWheelOnOffBar = 6,
    kWheelRadio = 7,
    kWheelValueDisplay = 11,
    kWheelPlusMinus = 12,
    kWheelModDepth = 13,
    kWheelIgnored = 16,
    kWheelSliceSelector = 17,
    kWheelMultiEntry = 19,
};

class CControlVx : public CControl {
public:
    // The pace of the loops that repeat while a button is held.
    static constexpr uint32_t kHoldSliceMs = 40;

    // One value entry with the tag; draws.
    CControlVx(const CRect& size, CControlListenerVx* listener, int32_t tag);
    // `count` entries (none for a count below 1), entry 0 with the tag.
    CControlVx(const CRect& size, CControlListenerVx* listener, int32_t tag, int32_t count);

    // Kit operations over value entry 0.
    void draw(CDrawContext* context) override;
    void mouse(CDrawContext* context, CPoint& where, int32_t buttons = -1) override;
    bool onWheel(CDrawContext* context, const CPoint& where, float distance) override;
    void setBackground(CBitmap*) override {}
    CBitmap* getBackground() const override { return nullptr; }
    void setValue(float value) override;
    // Entry 0's edited value, which thereby counts as reported.
    float getValue() const override;
    void setDefaultValue(float value) override;
    float getDefaultValue() const override { return 0; }
    int32_t getTag() const override;
    void setMin(float) override {}
    float getMin() const override { return 0; }
    void setMax(float) override {}
    float getMax() const override { return 0; }
    void setOldValue(float) override {}
    float getOldValue() const override { return 0; }
    bool isDirty() const override;
    void setDirty(bool dirty = true) override;

    // The first entry with the tag takes v (clamped, inverted when the control is).
    virtual void setValueByTag(int32_t tag, float value);
    // The first entry whose edited value was not reported yet: its tag and
    // value, now reported; false when none.
    virtual bool getChangedValue(int32_t& tag, float& value);
    virtual void setCircularDrag(bool on);
    virtual void lockDragMode(bool on) { dragModeLocked_ = on; }
    virtual void setValueTag(int32_t index, int32_t tag);
    virtual void setDefaultByTag(int32_t tag, float value);
    virtual void setDoubleClickEnabled(bool on) { doubleClickEnabled_ = on; }
    virtual void onDoubleClick() {}
    virtual void onHover() {}
    virtual void onHoverEnd() {}
    // The value for a pointer position (the loop clamps and inverts it).
    virtual float mouseToValue(CPoint where, bool fine);
    virtual float pointToValue(CPoint where);
    // Text-mode click; true when something changed.
    virtual bool clickAt(CPoint where);
    virtual const std::string& getEditedText() const { return editedText_; }
    // Kept only in text mode or with the label-text flag.
    virtual void setText(const char* text);
    virtual void setFirstValueTag(int32_t tag);
    virtual bool holdsRefresh() const { return tracking_; }
    virtual void setWheelMode(int32_t mode) { wheelMode_ = mode; }
    virtual void setColor(CColor color);
    // What the control draws of itself to say what it is, where the control
    // draws faces (command buttons, switches, drag and file buttons).
    void setFace(ControlFace face);
    const ControlFace& face() const { return face_; }

    float getEditedValue() const;
    float getCurrentValue() const;
    float getEntryValue(int32_t index) const;
    int32_t getEntryTag(int32_t index) const;
    int32_t getEntryCount() const { return int32_t(entries_.size()); }
    const std::string& getText() const { return displayText_; }
    CColor getColor() const { return color_; }
    int32_t getWheelMode() const { return wheelMode_; }

    bool isIncrement() const { return increment_; }
    bool isDecrement() const { return decrement_; }
    bool isRightButtonGesture() const { return rightButton_; }
    bool isResetGesture() const { return reset_; }
    bool isInverted() const { return inverted_; }
    void setInverted(bool on) { inverted_ = on; }
    bool isCircularDrag() const { return circularDrag_; }
    bool isDrawEnabled() const { return drawEnabled_; }
    void setDrawEnabled(bool on) { drawEnabled_ = on; }
    bool isTextMode() const { return textMode_; }
    bool hasHoverTracking() const { return hoverTracking_; }
    void setHoverTracking(bool on) { hoverTracking_ = on; }
    float getGestureStartValue() const { return gestureStartValue_; }

protected:
    // The face over the part of the control that takes clicks.
    void drawFace(CDrawContext* context, bool lit = false);
    // Entry n's edited value, then the listener hears of it.
    void setEntryValue(CDrawContext* context, int32_t index, float value);
    // Every entry's current value counts as reported.
    void markReported();
    // Waits on the frame's clock (a test's fake one).
    void sleep(uint32_t milliseconds);
    void beginGesture(int32_t tag);
    void endGesture(int32_t tag);
    void tellListener(CDrawContext* context);
    // Lets the editor idle until every button is released.
    void idleWhileHeld(CDrawContext* context);
    // Waits and idles up to `slices` slices of kHoldSliceMs while a button is
    // held; the buttons as last read.
    int32_t idleSlicesWhileHeld(CDrawContext* context, int32_t slices);
    // The buttons held now.
    static int32_t heldButtons(CDrawContext* context) {
        return context ? context->getMouseButtons() : 0;
    }
    ValueEntry* entry(int32_t index);
    const ValueEntry* entry(int32_t index) const;
    // The entry's value as shown: inverted controls show 1 - v.
    float shown(float value) const { return inverted_ ? 1 - value : value; }

    bool decrement_ = false;
    bool increment_ = false;
    bool textMode_ = false;
    bool labelText_ = false;
    bool option_ = false;
    bool inverted_ = false;
    bool rightButton_ = false;
    bool reset_ = false;
    bool drawEnabled_ = true;
    bool circularDrag_ = true;
    bool dragModeLocked_ = false;
    bool doubleClickEnabled_ = false;
    float gestureStartValue_ = -9.9f;
    ControlFace face_;
    std::string editedText_;
    std::string displayText_;
    CColor color_{255, 0, 0, 255};
    mutable std::vector<ValueEntry> entries_;
    CControlListenerVx* listenerVx_;
    bool hoverTracking_ = true;
    CPoint gestureStartPoint_;
    CPoint lastPoint_;
    int32_t wheelMode_ = kWheelNone;
    bool tracking_ = false;

private:
    void startGesture();
    void stepWhileHeld(CDrawContext* context, int32_t& buttons, CPoint where);
    void dragWhileHeld(CDrawContext* context, int32_t& buttons, CPoint where);
};

constexpr int32_t kAnyButton = kLButton | kRButton;

}  // namespace vintrel::gui
