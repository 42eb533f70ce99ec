// Reads of the built window for layout tables: the control a frame holds
// under a tag, the skin image a button or pad draws, and the view that shows
// a binding, whichever factory made it.
#pragma once

#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "platform/gui/c_control.h"

namespace editor_test {

constexpr int kAnyBitmap = -1;

// The control with the tag among the frame's own children; null for none.
inline vintrel::gui::CControl* controlIn(const vintrel::gui::VintrelEditor_c& editor, int frame,
                                         int tag) {
    vintrel::gui::CModulFrameVx* f = editor.getSubFrame(frame);
    for (int i = 0; f && i < f->getNbViews(); ++i) {
        auto* c = dynamic_cast<vintrel::gui::CControl*>(f->getView(i));
        if (c && c->getTag() == tag) return c;
    }
    return nullptr;
}

// The skin id of a button's or trigger pad's image; kAnyBitmap for others.
inline int skinIdOf(vintrel::gui::VintrelEditor_c& editor, const vintrel::gui::CView* view) {
    using namespace vintrel::gui;
    CBitmap* shown = nullptr;
    if (auto* button = dynamic_cast<const COnOffButtonVx*>(view)) shown = button->getBitmap();
    if (auto* pad = dynamic_cast<const CTriggerPad*>(view)) shown = pad->getBitmap();
    for (int id = 2; shown && id <= 128; ++id)
        if (shown == editor.bitmap(id)) return id;
    return kAnyBitmap;
}

// The view showing a binding: its control, value control or edit's control.
inline vintrel::gui::CControl* viewOfBinding(vintrel::gui::VintrelEditor_c& editor, int binding) {
    const vintrel::gui::ControlSlot& slot = editor.controlSlot(binding);
    if (slot.control) return slot.control;
    if (slot.valueControl) return slot.valueControl;
    return editor.edit(binding).valueControl();
}

}  // namespace editor_test
