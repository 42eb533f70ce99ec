// A send page's bus rows. The bus equaliser has the sound equaliser's knob
// layout; only its on/off button sits 25 pixels left of the equaliser's
// origin instead of on it, clear of the third effect slot.
#include "gui/editor/effects/send_pages.h"

#include <iterator>

#include "gui/editor/effects/effect_kind_panels.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kOnOffButton = 25;
constexpr int32_t kLargeKnobStrip = 41;
constexpr int32_t kSmallKnobStrip = 40;
constexpr int32_t kKnobFrames = 91;
constexpr int32_t kSlotsPerBus = 3;
constexpr int32_t kFirstSlotLeft = 51;
constexpr int32_t kSlotStep = 180;
constexpr int32_t kEqualiserLeft = 620;
constexpr int32_t kEqualiserButtonShift = 25;

struct Point {
    int32_t x;
    int32_t y;
};

// The equaliser's ten knob centres from its origin, in id order: low shelf
// frequency and gain, low-mid frequency, gain and Q, high-mid frequency, gain
// and Q, high shelf frequency and gain.
constexpr Point kEqualiserKnobs[] = {{29, 32}, {29, 63}, {60, 32}, {60, 63},  {60, 94},
                                     {91, 32}, {91, 63}, {91, 94}, {122, 32}, {122, 63}};

void buildSendSlot(VintrelEditor_c& editor, CViewContainer* page, int32_t bus, int32_t slot) {
    const int32_t i = kSlotsPerBus * bus + slot;
    const int32_t x = kFirstSlotLeft + kSlotStep * slot;
    const int32_t y = busRowTop(bus);
    editor.addMultiStateButton(page, kFirstSendOnOff + i, x, y - 21, editor.bitmap(kOnOffButton),
                               false);
    editor.addMenu(page, editor.controlColor(), kFirstSendKindMenu + i, x + 20, y - 21, 80, 14,
                   true, true, false, kCenterText);
    for (int32_t kind = 0; kind < kEffectKinds; ++kind)
        buildEffectPanel(editor, editor.getSubFrame(sendKindFrame(i, kind)), kind, i);
}

void buildBusEqualiser(VintrelEditor_c& editor, CViewContainer* page, int32_t bus) {
    const Point origin{kEqualiserLeft, busRowTop(bus) - 32};
    editor.addMultiStateButton(page, kFirstBusEqualiserOn + bus, origin.x - kEqualiserButtonShift,
                               origin.y, editor.bitmap(kOnOffButton), false);
    const int32_t first = kFirstBusEqualiser + 10 * bus;
    for (int32_t k = 0; k < int32_t(std::size(kEqualiserKnobs)); ++k)
        editor.addFilmstripKnob(page, editor.bitmap(kSmallKnobStrip), first + k,
                                origin.x + kEqualiserKnobs[k].x, origin.y + kEqualiserKnobs[k].y,
                                kKnobFrames);
}

}  // namespace

void buildSendBus(VintrelEditor_c& editor, int32_t bus) {
    CModulFrameVx* page = editor.getSubFrame(sendPageFrame(bus));
    if (!page) return;
    for (int32_t slot = 0; slot < kSlotsPerBus; ++slot) buildSendSlot(editor, page, bus, slot);
    const int32_t y = busRowTop(bus);
    const int32_t level = kFirstBusLevel + 3 * bus;
    editor.addFilmstripKnob(page, editor.bitmap(kLargeKnobStrip), level, 828, y, kKnobFrames);
    editor.addMenu(page, editor.controlColor(), level + 1, 818, y + 30, 20, 10, true, true, false,
                   kCenterText);
    editor.addFilmstripKnob(page, editor.bitmap(kLargeKnobStrip), level + 2, 828, y + 63,
                            kKnobFrames);
    buildBusEqualiser(editor, page, bus);
}

void buildSendPages(VintrelEditor_c& editor) {
    for (int32_t bus = 0; bus < kSendBuses; ++bus) buildSendBus(editor, bus);
}

}  // namespace vintrel::gui
