// The editor's control base: value entries, the mouse loop and the wheel.
#include "gui/widgets/base/c_control_vx.h"

#include <algorithm>
#include <utility>

#include "platform/gui/c_frame.h"

namespace vintrel::gui {

namespace {

float clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

// This delegates to the one-entry constructor, then turns drawing on and the wheel off.
CControlVx::CControlVx(const CRect& size, CControlListenerVx* listener, int32_t tag)
    : CControlVx(size, listener, tag, 1) {
    drawEnabled_ = true;
    wheelMode_ = kWheelNone;
}

// A negative count gives no entries. Only entry 0 takes the tag; the others keep their default tag
// until setValueTag changes it.
CControlVx::CControlVx(const CRect& size, CControlListenerVx* listener, int32_t tag, int32_t count)
    : CControl(size, listener, tag, nullptr), listenerVx_(listener) {
    setWheelInc(0.1f);
    entries_.resize(size_t(std::max(count, 0)));
    if (!entries_.empty()) entries_[0].tag = tag;
    drawEnabled_ = false;
    wheelMode_ = kWheelMultiEntry;
}

ValueEntry* CControlVx::entry(int32_t index) {
    return index >= 0 && index < getEntryCount() ? &entries_[size_t(index)] : nullptr;
}

const ValueEntry* CControlVx::entry(int32_t index) const {
    return index >= 0 && index < getEntryCount() ? &entries_[size_t(index)] : nullptr;
}

// Recording current as drawn keeps isDirty false until some entry's value changes again.
void CControlVx::draw(CDrawContext*) {
    for (ValueEntry& e : entries_) e.drawn = e.current;
    CView::setDirty(false);
}

void CControlVx::setFace(ControlFace face) {
    face_ = std::move(face);
    setDirty();
}

void CControlVx::drawFace(CDrawContext* context, bool lit) {
    // The face is drawn over the mouseable area, clipped to the control's own rectangle.
    CRect area = getMouseableArea();
    area.bound(size_);
    drawControlFace(context, area, face_, lit);
}

// The control is dirty if the view flag is set or any entry shows a value other than the one last
// drawn.
bool CControlVx::isDirty() const {
    if (CView::isDirty()) return true;
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const ValueEntry& e) { return e.drawn != e.current; });
}

void CControlVx::setDirty(bool dirty) {
    CView::setDirty(dirty);
    // Clearing the flag also counts every current value as drawn, so isDirty stays false
    // afterwards.
    if (!dirty)
        for (ValueEntry& e : entries_) e.drawn = e.current;
}

void CControlVx::setValue(float value) {
    if (ValueEntry* e = entry(0)) e->current = shown(value);
}

// This returns the edited value, not the current one, and marks it reported, so getChangedValue
// then skips entry 0 until it is edited again.
float CControlVx::getValue() const {
    ValueEntry* e = entries_.empty() ? nullptr : &entries_[0];
    if (!e) return 0;
    e->reported = e->edited;
    return e->edited;
}

void CControlVx::setDefaultValue(float value) {
    if (ValueEntry* e = entry(0)) e->defaultValue = clamp01(value);
}

int32_t CControlVx::getTag() const {
    const ValueEntry* e = entry(0);
    return e ? e->tag : -1;
}

// Only the first entry with the tag changes. Later duplicates are left alone and an unknown tag is
// ignored.
void CControlVx::setValueByTag(int32_t tag, float value) {
    for (ValueEntry& e : entries_) {
        if (e.tag != tag) continue;
        e.current = shown(clamp01(value));
        return;
    }
}

// Each call reports one change, in entry order, and marks it reported. If entries 0 and 2 are
// edited, the first call yields entry 0, the second entry 2, and the third returns false.
bool CControlVx::getChangedValue(int32_t& tag, float& value) {
    for (ValueEntry& e : entries_) {
        if (e.edited == e.reported) continue;
        tag = e.tag;
        value = e.edited;
        e.reported = e.edited;
        return true;
    }
    return false;
}

// While the drag mode is locked, calls are ignored.
void CControlVx::setCircularDrag(bool on) {
    if (!dragModeLocked_) circularDrag_ = on;
}

void CControlVx::setValueTag(int32_t index, int32_t tag) {
    if (ValueEntry* e = entry(index)) e->tag = tag;
}

void CControlVx::setDefaultByTag(int32_t tag, float value) {
    for (ValueEntry& e : entries_) {
        if (e.tag != tag) continue;
        e.defaultValue = clamp01(value);
        return;
    }
}

float CControlVx::mouseToValue(CPoint where, bool) {
    return pointToValue(where);
}

float CControlVx::pointToValue(CPoint) {
    return 0;
}

bool CControlVx::clickAt(CPoint) {
    return false;
}

void CControlVx::setText(const char* text) {
    // Nothing happens for a null text or for a control with neither text mode nor label text. An
    // unchanged text does not set the dirty flag.
    if (!text || !(textMode_ || labelText_)) return;
    if (displayText_ == text) return;
    displayText_ = text;
    CView::setDirty(true);
}

void CControlVx::setFirstValueTag(int32_t tag) {
    setValueTag(0, tag);
}

void CControlVx::setColor(CColor color) {
    if (color == color_) return;
    color_ = color;
    CView::setDirty(true);
}

float CControlVx::getEditedValue() const {
    const ValueEntry* e = entry(0);
    return e ? e->edited : 0;
}

float CControlVx::getCurrentValue() const {
    const ValueEntry* e = entry(0);
    return e ? e->current : 0;
}

// Unlike entry(), an out-of-range index is clamped: -1 reads entry 0 and a high index reads the
// last entry.
float CControlVx::getEntryValue(int32_t index) const {
    if (entries_.empty()) return 0;
    return entries_[size_t(std::clamp(index, 0, getEntryCount() - 1))].current;
}

int32_t CControlVx::getEntryTag(int32_t index) const {
    if (entries_.empty()) return -1;
    return entries_[size_t(std::clamp(index, 0, getEntryCount() - 1))].tag;
}

// This writes only the edited value, not current, then calls the listener. A bad index does
// nothing.
void CControlVx::setEntryValue(CDrawContext* context, int32_t index, float value) {
    ValueEntry* e = entry(index);
    if (!e) return;
    e->edited = value;
    tellListener(context);
}

// Setting reported to current means an entry is reported only once its edited value departs from
// what the parameter holds.
void CControlVx::markReported() {
    for (ValueEntry& e : entries_) e.reported = e.current;
}

void CControlVx::sleep(uint32_t milliseconds) {
    if (CFrame* frame = getFrame()) frame->input().sleepMs(milliseconds);
}

void CControlVx::beginGesture(int32_t tag) {
    CFrame* frame = getFrame();
    if (!frame) return;
    frame->setFocusView(this);
    frame->beginEdit(tag);
}

void CControlVx::endGesture(int32_t tag) {
    if (CFrame* frame = getFrame()) frame->endEdit(tag);
}

void CControlVx::tellListener(CDrawContext* context) {
    if (listenerVx_) listenerVx_->valueChanged(context, this);
}

// This spins on doIdleStuff, without sleeping, until no button is held.
void CControlVx::idleWhileHeld(CDrawContext* context) {
    while (heldButtons(context) & kAnyButton) doIdleStuff();
}

// Returns the last buttons read, or 0 when slices is 0 or less. Five slices wait at most five
// kHoldSliceMs periods.
int32_t CControlVx::idleSlicesWhileHeld(CDrawContext* context, int32_t slices) {
    int32_t b = 0;
    for (int32_t i = 0; i < slices; ++i) {
        b = heldButtons(context);
        if (!(b & kAnyButton)) break;
        sleep(kHoldSliceMs);
        doIdleStuff();
    }
    return b;
}

// Entry 0 starts with edited equal to reported, so the gesture reports nothing until the value
// moves. All step, reset and button flags are cleared.
void CControlVx::startGesture() {
    markReported();
    if (ValueEntry* e = entry(0)) {
        e->edited = e->reported = shown(e->current);
        gestureStartValue_ = e->edited;
    }
    increment_ = decrement_ = reset_ = rightButton_ = false;
}

void CControlVx::mouse(CDrawContext* context, CPoint&, int32_t) {
    // tracking_ blocks a nested call while a gesture is running.
    if (tracking_ || !context) return;
    tracking_ = true;
    int32_t b = context->getMouseButtons();
    if (listenerVx_) listenerVx_->controlClicked(context, this, (b & kRButton) != 0);
    markReported();
    CFrame* frame = getFrame();
    const bool doubleClick = doubleClickEnabled_ && frame && frame->waitDoubleClick();
    // The location is read after the double-click wait, so the gesture starts where the mouse is
    // once that wait ends.
    const CPoint p = context->getMouseLocation();
    gestureStartPoint_ = lastPoint_ = p;
    startGesture();
    const int32_t tag = getTag();
    // In text mode no begin or end gesture is sent, so only clickAt decides whether the listener
    // hears anything.
    if (!textMode_) beginGesture(tag);
    if (textMode_) {
        if (clickAt(p)) {
            rightButton_ = (b & kRButton) != 0;
            tellListener(context);
        }
    } else if (b & kControl) {
        // A Control-click takes priority over a double-click, Alt and a drag. It sets entry 0 to
        // its default and raises reset_ for the listener.
        if (ValueEntry* e = entry(0)) e->edited = e->defaultValue;
        reset_ = true;
        rightButton_ = (b & kRButton) != 0;
        tellListener(context);
    } else if (doubleClick) {
        onDoubleClick();
        tellListener(context);
    } else if (b & kAlt) {
        stepWhileHeld(context, b, p);
    } else if (b & kAnyButton) {
        dragWhileHeld(context, b, p);
    }
    if (!textMode_) endGesture(tag);
    tracking_ = false;
}

// One step every 200 ms while a button is held: up above the middle, down below.
void CControlVx::stepWhileHeld(CDrawContext* context, int32_t& b, CPoint where) {
    // The half is chosen once, at the press, and kept while the button stays down.
    const bool upper = where.y < (size_.top + size_.bottom) / 2;
    while (b & kAnyButton) {
        increment_ = upper;
        decrement_ = !upper;
        rightButton_ = (b & kRButton) != 0;
        tellListener(context);
        b = idleSlicesWhileHeld(context, 5);
    }
}

// The first pass uses the press point. After that, each pass reads the buttons and location at the
// end, so the loop exits without a further value once every button is released.
void CControlVx::dragWhileHeld(CDrawContext* context, int32_t& b, CPoint p) {
    do {
        const float v = std::clamp(mouseToValue(p, (b & kShift) != 0), 0.0f, 1.0f);
        if (ValueEntry* e = entry(0)) {
            e->edited = shown(v);
            rightButton_ = (b & kRButton) != 0;
            // The listener is told only when the edited value differs from the last one reported,
            // or while a step flag is set.
            if (e->edited != e->reported || increment_ || decrement_) tellListener(context);
        }
        doIdleStuff();
        // If a step flag is set during the drag, each pass waits up to five hold slices, which
        // paces the steps.
        for (int i = 0; i < 5 && (increment_ || decrement_); ++i) {
            if (!(context->getMouseButtons() & kAnyButton)) break;
            sleep(kHoldSliceMs);
        }
        lastPoint_ = p;
        b = context->getMouseButtons();
        p = context->getMouseLocation();
    } while (b & kAnyButton);
}

// This always returns true. The None and Ignored modes take the wheel without effect. Otherwise
// the wheel becomes one step, told inside a begin and end gesture. A distance of 0 sets neither
// flag but still calls the listener.
bool CControlVx::onWheel(CDrawContext* context, const CPoint&, float distance) {
    if (wheelMode_ == kWheelNone || wheelMode_ == kWheelIgnored) return true;
    increment_ = distance > 0;
    decrement_ = distance < 0;
    const int32_t tag = getTag();
    beginGesture(tag);
    tellListener(context);
    doIdleStuff();
    endGesture(tag);
    return true;
}

}  // namespace vintrel::gui
