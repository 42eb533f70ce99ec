// The modulation matrix of an edit block, four rows of source, depth and
// destination paged by the matrix screen selector, and its three LFO frames.
// The loop block differs only in its selectors' images and in its LFO page
// selector sitting one pixel further right.
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kRetriggerButton = 26;
constexpr int32_t kLfoPageButtons = 45;

// Per block: pad first, loop second.
constexpr int32_t kScreenButtons[] = {33, 47};
constexpr int32_t kVelocityButtons[] = {108, 109};
constexpr int32_t kLfoPageIds[] = {param_id::kPadLfoPage, param_id::kSliceLfoPage};
constexpr int32_t kLfoPageLeft[] = {359, 360};

constexpr int32_t kRows = 4;

// Offsets from the LFO's first id: speed, then depth.
constexpr PlacedKnob kLfoKnobs[] = {{1, kLargeKnobStrip, 24, 24}, {0, kLargeKnobStrip, 57, 51}};

}  // namespace

void buildMatrixFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block) {
    if (!frame) return;
    const int32_t a = block.first;
    const int32_t k = block.index();
    editor.addRadioButtons(frame, a + param_id::kMatrixScreen, 208, 0, 3, -1,
                           editor.bitmap(kScreenButtons[k]), true);
    editor.addMultiStateButton(frame, a + param_id::kVelocityVolume, 162, 2,
                               editor.bitmap(kVelocityButtons[k]), false);
    for (int32_t m = 0; m < kRows; ++m) {
        const int32_t amount = a + param_id::kFirstModAmount + param_id::kModRowStride * m;
        const int32_t y = 33 + 14 * m;
        editor.addMenu(frame, editor.controlColor(), amount + 1, 7, y, 102, 11, true, true, false,
                       kCenterText);
        editor.addModDepthDisplay(frame, amount, 115, y - 1, 36, 13);
        editor.addMenu(frame, editor.controlColor(), amount + 2, 153, y, 102, 11, true, true, false,
                       kCenterText);
    }
    editor.addRadioButtons(frame, kLfoPageIds[k], kLfoPageLeft[k], 0, 3, 1,
                           editor.bitmap(kLfoPageButtons), false);
}

void buildLfoFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block,
                   int32_t lfo) {
    if (!frame) return;
    const int32_t b = block.first + param_id::kFirstLfo + param_id::kLfoStride * lfo;
    addKnobs(editor, frame, kLfoKnobs, b);
    editor.addMenu(frame, editor.controlColor(), b + 2, 48, 15, 40, 12, true, true, false,
                   kCenterText);
    editor.addMenu(frame, editor.controlColor(), b + 3, 81, 43, 40, 12, true, true, false,
                   kCenterText);
    editor.addMultiStateButton(frame, b + 4, 104, 19, editor.bitmap(kRetriggerButton), false);
}

}  // namespace vintrel::gui
