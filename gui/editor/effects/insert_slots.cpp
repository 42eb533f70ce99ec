// Insert slots: the slot's own controls on its slot frame, and the nine kind
// panels of its instance on the kind frames its kind menu switches between.
#include "gui/editor/effects/insert_slots.h"

#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kOnOffButton = 25;
constexpr int32_t kSlotsPerSound = 3;

}  // namespace

void buildInsertSlot(VintrelEditor_c& editor, int32_t slot) {
    CModulFrameVx* frame = editor.getSubFrame(insertSlotFrame(slot));
    if (!frame) return;
    editor.addMultiStateButton(frame, param_id::kFirstInsertOnAlias + slot, 7, 4,
                               editor.bitmap(kOnOffButton), false);
    editor.addMenu(frame, editor.controlColor(), param_id::kFirstInsertKind + slot, 20, 4, 80, 14,
                   true, true, false, kCenterText);
    for (int32_t kind = 0; kind < kEffectKinds; ++kind)
        buildEffectPanel(editor, editor.getSubFrame(insertKindFrame(slot, kind)), kind,
                         kFirstInsertInstance + slot);
}

void buildInsertSlots(VintrelEditor_c& editor) {
    for (int32_t s = 0; s < kSlotsPerSound; ++s) {
        buildInsertSlot(editor, s);
        buildInsertSlot(editor, kSlotsPerSound + s);
    }
}

}  // namespace vintrel::gui
