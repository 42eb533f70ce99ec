// The filter frame of an edit block: equaliser, then filter with drive,
// crusher and its envelope, then hum; and the insert-slot selector at its
// bottom left, which switches the insert slot frames of that block.
#include "gui/editor/edit/envelope_controls.h"
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kOnButton = 25;
constexpr int32_t kInverseButton = 130;
constexpr int32_t kSlotSelectorButtons = 18;
constexpr int32_t kSlotOnButton = 15;

// Per block: pad first, loop second.
constexpr int32_t kEqualiserOnIds[] = {param_id::kPadEqOn, param_id::kSliceEqOn};
constexpr int32_t kSlotSelectorIds[] = {param_id::kPadInsertSelector,
                                        param_id::kSliceInsertSelector};
constexpr int32_t kFirstSlotOnIds[] = {param_id::kFirstInsertOn, param_id::kFirstInsertOn + 3};
constexpr int32_t kFilterFrames[] = {63, 66};
constexpr int32_t kSlotsPerBlock = 3;

// The equaliser's origin, where its on button sits.
constexpr int32_t kEqualiserLeft = 276;
constexpr int32_t kEqualiserTop = 0;

// Drive and crusher, cutoff, resonance and envelope depth.
constexpr PlacedKnob kFilterKnobs[] = {
    {70, kSmallKnobStrip, 25, 36},  {71, kSmallKnobStrip, 25, 82},  {46, kLargeKnobStrip, 72, 68},
    {47, kSmallKnobStrip, 119, 36}, {50, kSmallKnobStrip, 119, 82},
};
constexpr PlacedKnob kHumKnobs[] = {{77, kLargeKnobStrip, 256, 158},
                                    {78, kLargeKnobStrip, 309, 172},
                                    {79, kLargeKnobStrip, 346, 140}};

}  // namespace

void buildFilterFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block) {
    if (!frame) return;
    const int32_t a = block.first;
    editor.addMultiStateButton(frame, kEqualiserOnIds[block.index()], kEqualiserLeft, kEqualiserTop,
                               editor.bitmap(kOnButton), false);
    addEqualiserKnobs(editor, frame, a + param_id::kFirstEq, kEqualiserLeft, kEqualiserTop);
    editor.addMultiStateButton(frame, a + param_id::kFilterOperation, 43, 0,
                               editor.bitmap(kOnButton), false);
    editor.addMenu(frame, editor.controlColor(), a + param_id::kFilterType, 44, 21, 55, 10, true,
                   true, false, kCenterText);
    addKnobs(editor, frame, kFilterKnobs, a);
    editor.addMultiStateButton(frame, a + param_id::kFilterEnvInverse, 111, 97,
                               editor.bitmap(kInverseButton), false);
    // Its picture leaves clear the rows the insert frame's edge covers.
    if (CView* added = frame->getView(frame->getNbViews() - 1)) added->setTransparency(true);
    addEnvelopeControls(editor, frame, a + param_id::kFirstEnvFil, 146, 41);
    editor.addMultiStateButton(frame, a + param_id::kHumOn, 230, 114, editor.bitmap(kOnButton),
                               false);
    addKnobs(editor, frame, kHumKnobs, a);
}

void buildInsertSlotSelectors(VintrelEditor_c& editor) {
    for (int32_t k = 0; k < 2; ++k) {
        CViewContainer* frame = editor.getSubFrame(kFilterFrames[k]);
        if (!frame) continue;
        editor.addRadioButtons(frame, kSlotSelectorIds[k], 9, 142, 1, 3,
                               editor.bitmap(kSlotSelectorButtons), true);
        for (int32_t s = 0; s < kSlotsPerBlock; ++s) {
            editor.addMultiStateButton(frame, kFirstSlotOnIds[k] + s, 29, 144 + 15 * s,
                                       editor.bitmap(kSlotOnButton), false);
            // Each picture leaves clear the rows the next switch covers:
            // under the last, the panel shows through them.
            if (CView* added = frame->getView(frame->getNbViews() - 1))
                added->setTransparency(true);
        }
    }
}

}  // namespace vintrel::gui
