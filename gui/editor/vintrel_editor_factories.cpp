// The drum machine editor's own control factories, beside the framework
// editor's: filmstrip, curve and step knobs, the level bar, the rating strip,
// the plus/minus displays and the loop slice selector.
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_plus_minus_display.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

// Each knob kind's range value goes to CMIKnob unchanged. Only the curve knob also passes a
// non-zero start value (kCurveStart); the filmstrip and step knobs pass 0.
constexpr float kFilmstripRange = 330;
constexpr float kCurveRange = 270;
constexpr float kCurveStart = -15;
constexpr int32_t kCurveFrames = 27;
// The curve knob's two strips, 27 frames of 20 x 20 each.
constexpr int32_t kCurveStripAsked = 51;
constexpr int32_t kCurveStripOtherwise = 52;
constexpr float kStepRange = 300;
// The step knob reads bitmap 5 as a strip of 11 frames.
constexpr int32_t kStepStrip = 5;
constexpr int32_t kStepFrames = 11;
// The rect slider's two bar colours, passed to setColors in this order.
constexpr CColor kBarAtZero{215, 219, 219, 255};
constexpr CColor kBarAtOne{175, 33, 31, 255};
// The slice selector's strip and marker bitmaps. kSlices is handed to the selector as its slice
// count, and kLoops bounds the loop index derived from its binding.
constexpr int32_t kSliceMarker = 46;
constexpr int32_t kSliceStrip = 64;
constexpr int32_t kSlices = 64;
constexpr int32_t kLoops = 6;

// Turns a top-left corner and a size into a rectangle; at(10, 20, 72, 10) gives {10, 20, 82, 30}.
CRect at(int32_t x, int32_t y, int32_t width, int32_t height) {
    return {x, y, x + width, y + height};
}

// A knob whose dragging is linear whatever the knob mode.
void keepLinear(CControlVx* knob) {
    knob->setCircularDrag(false);
    knob->lockDragMode(true);
}

}  // namespace

// One frame of the strip is the whole bitmap width by its height divided by `frames`, and the knob
// is centred on (x, y). For example, a 40 x 1200 strip with 30 frames gives a 40 x 40 knob at (x -
// 20, y - 20). The frames < 1 check keeps the division off zero.
void VintrelEditor_c::addFilmstripKnob(CViewContainer* frame, CBitmap* filmstrip, int32_t binding,
                                       int32_t x, int32_t y, int32_t frames) {
    if (!frame || !filmstrip || frames < 1) return;
    const int32_t width = filmstrip->getWidth();
    // Integer division: any rows left over beyond frames * height are not part of a frame.
    const int32_t height = filmstrip->getHeight() / frames;
    auto* knob = new CMIKnob(at(x - width / 2, y - height / 2, width, height), this, binding,
                             nullptr, filmstrip, frames, kFilmstripRange, 0, true);
    attachControl(knob, binding, frame);
}

// The box is a fixed 20 x 20 at (x - 7, y - 9) whatever the strip's size, so (x, y) is not its
// centre.
void VintrelEditor_c::addCurveKnob(CViewContainer* frame, int32_t binding, int32_t x, int32_t y,
                                   bool second) {
    CBitmap* strip = bitmap(second ? kCurveStripAsked : kCurveStripOtherwise);
    if (!frame || !strip) return;
    auto* knob = new CMIKnob(at(x - 7, y - 9, 20, 20), this, binding, nullptr, strip, kCurveFrames,
                             kCurveRange, kCurveStart, true);
    attachKnob(knob, binding, frame);
    // Runs after attachment, on the knob now held by the frame.
    keepLinear(knob);
}

// A fixed 15 x 9 box spanning x - 7 to x + 8 and y - 4 to y + 5, so roughly centred on (x, y).
void VintrelEditor_c::addStepKnob(CViewContainer* frame, int32_t binding, int32_t x, int32_t y) {
    CBitmap* strip = bitmap(kStepStrip);
    if (!frame || !strip) return;
    auto* knob = new CMIKnob(at(x - 7, y - 4, 15, 9), this, binding, nullptr, strip, kStepFrames,
                             kStepRange, 0, true);
    attachControl(knob, binding, frame);
    keepLinear(knob);
}

// Unlike the knobs, (x, y) is the bar's top-left corner. The slot kind is recorded under the
// binding so later handling of that binding can tell it is a rect slider.
void VintrelEditor_c::addRectSlider(CViewContainer* frame, int32_t binding, int32_t x, int32_t y) {
    if (!frame) return;
    auto* bar = new CSliderRect(at(x, y, 72, 10), 1, this, binding, frame->getBackground());
    bar->setColors(kBarAtZero, kBarAtOne);
    bar->setInverted(true);
    attachControl(bar, binding, frame);
    setSlotKind(binding, ControlSlot::kRectSlider);
    bar->setWheelMode(kWheelSlider);
}

// Sized and centred from the filmstrip exactly as addFilmstripKnob does; leftMargin passes through
// unchanged.
void VintrelEditor_c::addRatingSlider(CViewContainer* frame, int32_t binding, int32_t x, int32_t y,
                                      CBitmap* filmstrip, int32_t frames, int32_t leftMargin) {
    if (!frame || !filmstrip || frames < 1) return;
    const int32_t width = filmstrip->getWidth();
    const int32_t height = filmstrip->getHeight() / frames;
    auto* strip = new AniSliderH(at(x - width / 2, y - height / 2, width, height), this, binding,
                                 nullptr, filmstrip, frames, leftMargin);
    attachControl(strip, binding, frame);
    keepLinear(strip);
}

// A 60 x 12 display from (x, y): a 34-wide field on the left, then 12 x 12 boxes at x + 34 and x +
// 48. The box at x + 48 is passed first.
void VintrelEditor_c::addPlusMinusWide(CViewContainer* frame, int32_t binding, int32_t x,
                                       int32_t y) {
    if (!frame) return;
    auto* display = new CPlusMinusDisplay(at(x, y, 60, 12), this, binding, at(x, y, 34, 12),
                                          at(x + 48, y, 12, 12), at(x + 34, y, 12, 12),
                                          frame->getBackground(), kNormalFontSmall, controlColor());
    attachControl(display, binding, frame);
    display->setWheelMode(kWheelPlusMinus);
}

// A 49 x 12 display: 11 x 12 boxes at x and x + 38 with a 25-wide field between them at x + 12. As
// in the wide display, the right-hand box is passed first.
void VintrelEditor_c::addPlusMinusNarrow(CViewContainer* frame, int32_t binding, int32_t x,
                                         int32_t y) {
    if (!frame) return;
    auto* display = new CPlusMinusDisplay(at(x, y, 49, 12), this, binding, at(x + 12, y, 25, 12),
                                          at(x + 38, y, 11, 12), at(x, y, 11, 12),
                                          frame->getBackground(), kNormalFontSmall, controlColor());
    attachControl(display, binding, frame);
    display->setWheelMode(kWheelPlusMinus);
}

// The binding is read as an edited-slice parameter of loop row n. For example, the row-0 id plus 2
// * kLoopRowStride gives loop 2. The lower-bound check is needed because truncating division maps
// ids just below row 0 to loop 0. Loops 6 and up are rejected, as is a missing instrument, whose
// slice display the selector takes.
void VintrelEditor_c::addSliceSelector(CViewContainer* frame, int32_t binding, int32_t x,
                                       int32_t y) {
    CBitmap* strip = bitmap(kSliceStrip);
    const int32_t loop =
        (binding - param_id::loopRow(0, param_id::kLoopEditedSlice)) / param_id::kLoopRowStride;
    if (!frame || !strip || !vintrel_ ||
        binding < param_id::loopRow(0, param_id::kLoopEditedSlice) || loop >= kLoops)
        return;
    // The selector takes the strip bitmap's full size, with the marker bitmap and 64 slices.
    auto* selector =
        new CSliceSelector(at(x, y, strip->getWidth(), strip->getHeight()), this, binding, strip,
                           bitmap(kSliceMarker), kSlices, &vintrel_->sliceDisplay(), instrument());
    attachControl(selector, binding, frame);
}

}  // namespace vintrel::gui
