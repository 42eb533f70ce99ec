// The editor's bindings that own their control.
#include "gui/widgets/editor/edit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "framework/base/data/psu_data.h"
#include "gui/widgets/base/c_control_vx.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "gui/widgets/displays/c_mod_depth_disp.h"
#include "gui/widgets/editor/editor_synth.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_view_container.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {

// Sets kind to plain bound, takes the index and the pointers, and drops any previous value
// control. It then caches the parameter's min, max, default and curve from the instrument. With a
// null instrument it returns early, so the range fields keep whatever they held before.
void Edit::setup(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth,
                 CViewContainer* parent) {
    kind_ = kBound;
    index_ = index;
    parent_ = parent;
    editor_ = editor;
    synth_ = synth;
    valueControl_ = nullptr;
    if (!synth_) return;
    minimum_ = synth_->getParameterMin(index);
    maximum_ = synth_->getParameterMax(index);
    default_ = synth_->getParameterDefault(index);
    curve_ = synth_->getParameterCurve(index);
}

void Edit::setupRadioButtons(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth,
                             CViewContainer* parent, int32_t x, int32_t y, int32_t columns,
                             int32_t rows, CBitmap* bitmap, bool rowMajor) {
    // Only zero rows are refused; negative rows are allowed because they mean one image per cell.
    // A bad argument returns before setup, so the edit keeps its earlier kind and index.
    if (columns <= 0 || rows == 0 || !synth || !editor || !bitmap || !parent) return;
    setup(index, editor, synth, parent);
    kind_ = kRadioButtons;
    // Negative rows give columns times |rows| images, e.g. 3 columns and rows -2 give 6. Otherwise
    // the bitmap is split into 2 images.
    const int32_t images = rows < 0 ? -(columns * rows) : 2;
    // The control's box is the bitmap's full width and one image's height, placed at (x, y).
    const CRect size(x, y, x + bitmap->getWidth(), y + bitmap->getHeight() / images);
    attachValueControl(
        new CRadioButtonVx(size, this, index, columns, rows, rowMajor, bitmap, false));
}

namespace {

// The widest text a depth display shows: a full negative plain depth.
constexpr std::string_view kWidestDepth = "-1.0000";

// The largest small font in which every depth shows all its digits.
int32_t depthFont(const CRect& size) {
    // Tries the small font and then the smaller one, returning the first in which the widest depth
    // text fits the box. If neither fits, it falls back to the very small font without measuring
    // it.
    for (int32_t font : {kNormalFontSmall, kNormalFontSmaller})
        if (TextPainter::width(kWidestDepth, {font}) <= size.width()) return font;
    return kNormalFontVerySmall;
}

}  // namespace

void Edit::setupModDepthDisplay(int32_t index, SynthEditor_c* editor, EditorSynth_i* synth,
                                CViewContainer* parent, const CRect& size, CColor controlColor) {
    if (!synth || !editor || !parent) return;
    setup(index, editor, synth, parent);
    kind_ = kModDepthDisplay;
    // The display is given the parent's background to draw over.
    auto* display = new CModDepthDisp(size, this, index, synth, parent->getBackground());
    attachValueControl(display);
    // The font is picked after the control is attached, so its size follows only the box width.
    display->setFont(depthFont(size));
    display->setColor(controlColor);
    display->setHoriAlign(kCenterText);
}

void Edit::attachValueControl(CControlVx* control) {
    valueControl_ = control;
    // The default is placed linearly in the range and then bent by the curve, e.g. min 0, max 200,
    // default 50 gives 0.25. An empty or inverted range (min >= max) uses 0.5.
    const float position =
        minimum_ < maximum_ ? float(default_ - minimum_) / float(maximum_ - minimum_) : 0.5f;
    control->setDefaultValue(curveValue(position));
    // This shows the current value at once. It only works because both callers set kind_ before
    // attaching, since refreshValue ignores other kinds.
    refreshValue(synth_->getNormalizedParameter(index_));
    parent_->addView(control);
}

float Edit::curveValue(float x) const {
    // A curve within ±0.01 counts as linear, which avoids dividing by a near-zero c. With c = 1, x
    // = 0.5 gives ln(1.859) ≈ 0.620, and the ends 0 and 1 map to themselves.
    if (curve_ >= -0.01f && curve_ <= 0.01f) return x;
    return std::log((std::exp(curve_) - 1) * x + 1) / curve_;
}

void Edit::setDepthRange(int32_t semitones) {
    // Only a modulation-depth edit passes the range on; the dynamic_cast skips a control of any
    // other type.
    if (kind_ != kModDepthDisplay) return;
    if (auto* display = dynamic_cast<CModDepthDisp*>(valueControl_))
        display->setSemitoneRange(semitones);
}

void Edit::refresh() {
    // Does nothing before setup (index -1) or without an instrument.
    if (synth_ && index_ >= 0) refreshValue(synth_->getNormalizedParameter(index_));
}

void Edit::refreshValue(float value) {
    // A plain bound edit has no control of its own, so it shows nothing.
    if ((kind_ != kRadioButtons && kind_ != kModDepthDisplay) || !valueControl_ || !synth_) return;
    // The buffer starts zeroed, so the control gets empty text if the instrument writes none.
    char text[320] = {};
    {
        // The busy counter is held only around the instrument's text call and is released before
        // the control is touched.
        EditorCallScope scope(synth_);
        synth_->getParameterDisplayText(index_, text, 320);
    }
    valueControl_->setValue(value);
    valueControl_->setText(text);
    valueControl_->setDirty();
}

void Edit::applyValue(float value) {
    if (!synth_ || (kind_ != kRadioButtons && kind_ != kModDepthDisplay)) return;
    EditorCallScope scope(synth_);
    const float old = synth_->getNormalizedParameter(index_);
    // An increment or decrement gesture on a depth display steps the parameter. Radio buttons and
    // other gestures write the value, clamped to 0..1.
    const bool stepped = kind_ == kModDepthDisplay && valueControl_ &&
                         (valueControl_->isIncrement() || valueControl_->isDecrement());
    if (stepped)
        synth_->stepParameter(index_, valueControl_->isIncrement());
    else
        synth_->setParameterAutomated(index_, std::clamp(value, 0.0f, 1.0f));
    // Old was read before the write, so the group receives the real change, e.g. 0.40 to 0.55
    // sends +0.15.
    notifyGroupDelta(old);
}

void Edit::notifyGroupDelta(float old) {
    // Only right-button gestures reach the group. A reset gesture sends a null payload instead of
    // a delta.
    if (!valueControl_ || !valueControl_->isRightButtonGesture()) return;
    if (valueControl_->isResetGesture()) {
        synth_->handleEditorData(index_, nullptr);
        return;
    }
    GroupDeltaValue_c delta(synth_->getNormalizedParameter(index_) - old);
    synth_->handleEditorData(index_, &delta);
}

void Edit::valueChanged(CDrawContext*, CControl* control) {
    if (!control) return;
    applyValue(control->getValue());
    if (valueControl_) valueControl_->setDirty();
}

void Edit::controlClicked(CDrawContext*, CControl*, bool rightButton) {
    // Forwards to learn with the button flag, whatever the edit's kind.
    if (synth_) synth_->learnParameter(index_, rightButton);
}

}  // namespace vintrel::gui
