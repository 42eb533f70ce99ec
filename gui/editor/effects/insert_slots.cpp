// Insert slots: the slot's own controls on its slot frame, and the nine kind
// panels of its instance on the kind frames its kind menu switches between.
#include "gui/editor/effects/insert_slots.h"

#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_param_display.h"
#include "platform/gui/kit_constants.h"

namespace vintrel::gui {

namespace {

// The slot's on switch, whose picture leaves clear the rows the kind frame's
// edge covers.
constexpr int32_t kSlotOnButton = 131;
// Where the kind frame's edge begins, under the switch and the kind menu.
constexpr int32_t kKindFrameTop = 17;
constexpr int32_t kSlotsPerSound = 3;

}  // namespace

void buildInsertSlot(VintrelEditor_c& editor, int32_t slot) {
    CModulFrameVx* frame = editor.getSubFrame(insertSlotFrame(slot));
    if (!frame) return;
    editor.addMultiStateButton(frame, param_id::kFirstInsertOnAlias + slot, 7, 4,
                               editor.bitmap(kSlotOnButton), false);
    // The switch takes presses and shows its word above the kind frame,
    // which covers its last rows, and is drawn over what lies under it.
    if (CView* on = frame->getView(frame->getNbViews() - 1)) {
        CRect shown = on->getViewSize();
        shown.bottom = kKindFrameTop;
        on->setMouseableArea(shown);
        on->setTransparency(true);
    }
    editor.addMenu(frame, editor.controlColor(), param_id::kFirstInsertKind + slot, 20, 4, 80, 14,
                   true, true, false, kCenterText);
    // The kind's name in the small font keeps clear of the switch beside it
    // and of the kind frame's edge under it.
    if (auto* menu = dynamic_cast<CParamDisplay*>(frame->getView(frame->getNbViews() - 1)))
        menu->setFont(kNormalFontVerySmall);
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
