// Reads of the built window for layout tables: the control a frame holds
// under a tag, the skin image a button or pad draws, the view that shows a
// binding, whichever factory made it, and the check of one table row.
#pragma once

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "gui/editor/skin_bitmaps.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_button_vx.h"
#include "gui/widgets/buttons/c_trigger_pad.h"
#include "platform/gui/c_control.h"

namespace editor_test {

constexpr int kAnyBitmap = -1;
constexpr int kAnySize = -1;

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
    for (int id = SkinBitmaps::kFirst; shown && id <= SkinBitmaps::kLast; ++id)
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

// One control as a layout table lists it: the frame holding it, its tag, its
// type, its place and size (kAnySize where any will do) and the skin image a
// button or pad draws (kAnyBitmap where any will do).
struct LayoutRow {
    int frame;
    int tag;
    std::type_index type;
    int left, top, width, height;
    int bitmap = kAnyBitmap;
};

// The control the row names is there, of its type, place, size and image.
inline void expectLayout(vintrel::gui::VintrelEditor_c& editor, const LayoutRow& row) {
    vintrel::gui::CControl* c = controlIn(editor, row.frame, row.tag);
    ASSERT_NE(c, nullptr) << row.frame << " " << row.tag;
    EXPECT_EQ(std::type_index(typeid(*c)), row.type) << row.tag;
    const vintrel::gui::CRect r = c->getViewSize();
    const int got[] = {r.left, r.top, r.width(), r.height()};
    const int want[] = {row.left, row.top, row.width, row.height};
    for (int i = 0; i < 4; ++i)
        if (want[i] != kAnySize) EXPECT_EQ(got[i], want[i]) << row.tag << " field " << i;
    if (row.bitmap != kAnyBitmap) EXPECT_EQ(skinIdOf(editor, c), row.bitmap) << row.tag;
}

}  // namespace editor_test
