// The slice inspector: the small frame that follows the selected slice of a
// loop's slice selector with the slice's edited flag, file menu, group,
// name, pan, trigger key, output, tuning, level and sends, and a pad that
// plays the slice.
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kSliceInspectorFrame = 38;
constexpr int32_t kEditedButton = 13;
constexpr int32_t kPanHandle = 28;
constexpr int32_t kSlicePad = 17;

constexpr int32_t kEdited = 4478;
constexpr int32_t kFileMenu = 5575;
constexpr int32_t kGroup = 4479;
constexpr int32_t kName = 5000;
constexpr int32_t kPan = 4480;
constexpr int32_t kTrigger = 4481;
constexpr int32_t kOutput = 4482;
constexpr int32_t kPlay = 4489;

// Tuning, level and the two send amounts.
constexpr PlacedKnob kKnobs[] = {{4483, kLargeKnobStrip, 137, 34},
                                 {4484, kLargeKnobStrip, 24, 34},
                                 {4485, kSmallKnobStrip, 178, 18},
                                 {4486, kSmallKnobStrip, 200, 18}};

// The two send routes.
constexpr struct {
    int32_t id;
    int32_t x;
} kRoutes[] = {{4487, 168}, {4488, 190}};

}  // namespace

void buildSliceInspector(VintrelEditor_c& editor) {
    CViewContainer* frame = editor.getSubFrame(kSliceInspectorFrame);
    if (!frame) return;
    const CColor text = editor.controlColor();
    editor.addMultiStateButton(frame, kEdited, 53, 3, editor.bitmap(kEditedButton), false);
    editor.addMenu(frame, text, kFileMenu, 65, 3, 13, 7, false, false, false, kCenterText);
    editor.addStepKnob(frame, kGroup, 101, 6);
    editor.addTextEdit(frame, kName, 53, 12, 54, 10, text, 0, kCenterText, false, false);
    editor.enableBinding(kName, false);
    editor.addSlider(kPan, 57, 21, 45, 12, 61, 26, 39, 2, frame->getBackground(),
                     editor.bitmap(kPanHandle), frame);
    editor.addValueDisplay(frame, kTrigger, 59, 50, 20, 10, editor.nameColor());
    editor.addMenu(frame, text, kOutput, 87, 50, 20, 10, true, true, false, kCenterText);
    addKnobs(editor, frame, kKnobs);
    for (const auto& route : kRoutes)
        editor.addMenu(frame, text, route.id, route.x, 28, 22, 10, true, true, false, kCenterText);
    if (CBitmap* pad = editor.bitmap(kSlicePad))
        editor.attachControl(
            new CTriggerPad(CRect(169, 39, 210, 63), &editor, kPlay, pad, editor.instrument()),
            kPlay, frame);
}

}  // namespace vintrel::gui
