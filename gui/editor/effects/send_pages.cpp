// A send page's bus rows. The bus equaliser has the sound equaliser's knob
// layout; only its on/off button sits 25 pixels left of the equaliser's
// origin instead of on it, clear of the third effect slot.
#include "gui/editor/effects/send_pages.h"

#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

// Bitmap of the on/off switch that every send slot and every bus equaliser draw with.
constexpr int32_t kOnOffButton = 25;
constexpr int32_t kSlotsPerBus = 3;
constexpr int32_t kFirstSlotLeft = 51;
// Slot s's switch and menu start at 51 + 180 s, so the three slots of a bus sit at x = 51, 231 and
// 411.
constexpr int32_t kSlotStep = 180;
constexpr int32_t kEqualiserLeft = 620;
// The equaliser's switch sits at 620 - 25 = 595, while its knobs stay laid out from 620.
constexpr int32_t kEqualiserButtonShift = 25;

void buildSendSlot(VintrelEditor_c& editor, CViewContainer* page, int32_t bus, int32_t slot) {
    // Send instance number, shared with the kind panels and the frame switches: bus 4, slot 2
    // gives 3 x 4 + 2 = 14.
    const int32_t i = kSlotsPerBus * bus + slot;
    const int32_t x = kFirstSlotLeft + kSlotStep * slot;
    const int32_t y = busRowTop(bus);
    // Switch and kind menu sit 21 pixels above the bus row's top, with the menu 20 pixels right of
    // the switch.
    editor.addMultiStateButton(page, param_id::kFirstSendEffectOn + i, x, y - 21,
                               editor.bitmap(kOnOffButton), false);
    editor.addMenu(page, editor.controlColor(), param_id::kFirstSendEffectKind + i, x + 20, y - 21,
                   80, 14, true, true, false, kCenterText);
    // All nine kind panels are built for every slot, each on its own kind frame; the slot's kind
    // menu only chooses which frame is shown.
    for (int32_t kind = 0; kind < kEffectKinds; ++kind)
        buildEffectPanel(editor, editor.getSubFrame(sendKindFrame(i, kind)), kind, i);
}

void buildBusEqualiser(VintrelEditor_c& editor, CViewContainer* page, int32_t bus) {
    // The equaliser starts 32 pixels above the row top, so bus 0 (row top 104) puts it at 72.
    const int32_t top = busRowTop(bus) - 32;
    editor.addMultiStateButton(page, param_id::kFirstSendEqOn + bus,
                               kEqualiserLeft - kEqualiserButtonShift, top,
                               editor.bitmap(kOnOffButton), false);
    // Each bus owns ten equaliser ids, so bus b's run starts at kFirstSendEq + 10 b.
    addEqualiserKnobs(editor, page, param_id::kFirstSendEq + 10 * bus, kEqualiserLeft, top);
}

}  // namespace

void buildSendBus(VintrelEditor_c& editor, int32_t bus) {
    CModulFrameVx* page = editor.getSubFrame(sendPageFrame(bus));
    // Without the page frame the whole bus is skipped, slots and equaliser included.
    if (!page) return;
    for (int32_t slot = 0; slot < kSlotsPerBus; ++slot) buildSendSlot(editor, page, bus, slot);
    const int32_t y = busRowTop(bus);
    // Three ids per bus: this one for the knob at the row top, the next for the menu 30 pixels
    // below, the third for the knob 63 pixels below.
    const int32_t level = param_id::kFirstSendStrip + 3 * bus;
    addKnob(editor, page, {level, kLargeKnobStrip, 828, y});
    editor.addMenu(page, editor.controlColor(), level + 1, 818, y + 30, 20, 10, true, true, false,
                   kCenterText);
    addKnob(editor, page, {level + 2, kLargeKnobStrip, 828, y + 63});
    buildBusEqualiser(editor, page, bus);
}

void buildSendPages(VintrelEditor_c& editor) {
    // Each bus finds its own page through sendPageFrame, so buses 0..2 land on frame 14 and buses
    // 18..20 on frame 20.
    for (int32_t bus = 0; bus < kSendBuses; ++bus) buildSendBus(editor, bus);
}

}  // namespace vintrel::gui
