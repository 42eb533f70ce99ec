// The slice inspector: the small frame that follows the selected slice of a
// loop's slice selector with the slice's edited flag, file menu, group,
// name, pan, trigger key, output, tuning, level and sends, and a pad that
// plays the slice.
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kSliceInspectorFrame = 38;
constexpr int32_t kEditedButton = 13;
constexpr int32_t kPanHandle = 28;
constexpr int32_t kSlicePad = 17;

// Tuning, level and the two send amounts, whose pictures end two rows over
// their route words.
constexpr PlacedKnob kKnobs[] = {{param_id::kSliceTuning, kLargeKnobStrip, 137, 34},
                                 {param_id::kSliceLevel, kLargeKnobStrip, 24, 34},
                                 {param_id::kSliceSend1Amount, kSmallKnobStrip, 178, 17},
                                 {param_id::kSliceSend2Amount, kSmallKnobStrip, 200, 17}};

// The two send routes.
constexpr struct {
    int32_t id;
    int32_t x;
} kRoutes[] = {{param_id::kSliceSend1Routing, 168}, {param_id::kSliceSend2Routing, 190}};

}  // namespace

void buildSliceInspector(VintrelEditor_c& editor) {
    CViewContainer* frame = editor.getSubFrame(kSliceInspectorFrame);
    if (!frame) return;
    const CColor text = editor.controlColor();
    editor.addMultiStateButton(frame, param_id::kSliceEdited, 53, 3, editor.bitmap(kEditedButton),
                               false);
    editor.addMenu(frame, text, param_id::kCurrentSoundFileMenu, 65, 3, 13, 7, false, false, false,
                   kCenterText);
    editor.addStepKnob(frame, param_id::kCurrentSliceGroup, 101, 6);
    editor.addTextEdit(frame, param_id::kCurrentSoundName, 53, 12, 54, 10, text, 0, kCenterText,
                       false, false);
    editor.enableBinding(param_id::kCurrentSoundName, false);
    editor.addSlider(param_id::kSlicePan, 57, 21, 45, 12, 61, 26, 39, 2, frame->getBackground(),
                     editor.bitmap(kPanHandle), frame);
    editor.addValueDisplay(frame, param_id::kSliceTrigger, 59, 50, 20, 10, editor.nameColor());
    editor.addMenu(frame, text, param_id::kSliceOutput, 87, 50, 20, 10, true, true, false,
                   kCenterText);
    addKnobs(editor, frame, kKnobs);
    for (const auto& route : kRoutes) {
        editor.addMenu(frame, text, route.id, route.x, 28, 22, 10, true, true, false, kCenterText);
        // As in the pad cells, the route word a row lower names the send knob
        // over it, two rows clear of it and of the trigger pad under it.
        if (auto* word = dynamic_cast<CParamDisplay*>(editor.controlSlot(route.id).valueControl))
            word->setTextShift(1);
    }
    if (CBitmap* pad = editor.bitmap(kSlicePad))
        editor.attachControl(
            new CTriggerPad(CRect(169, 39, 210, 63), &editor, param_id::kCurrentSoundNotesOn, pad,
                            editor.instrument()),
            param_id::kCurrentSoundNotesOn, frame);
}

}  // namespace vintrel::gui
