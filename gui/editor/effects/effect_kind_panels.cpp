// The kind panels as tables of controls, and the one builder that lays any of
// them out for an instance.
#include "gui/editor/effects/effect_kind_panels.h"

#include <iterator>

#include "gui/editor/knob_strips.h"
#include "gui/editor/sub_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/buttons/c_on_off_bar.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

using C = EffectPanelControl;

// Picture indices for editor.bitmap: the button that every kButton entry uses, the radio row that
// every kRadioRow entry uses, and the gate's step segments.
constexpr int32_t kFlangerButton = 8;
constexpr int32_t kFilterTypeRow = 34;
constexpr int32_t kStepSegments = 36;
constexpr int32_t kSteps = 16;
constexpr int32_t kRadioColumns = 4;
// The usual menu size; the gate's menu is narrower at 32.
constexpr int32_t kMenuWidth = 40;
constexpr int32_t kMenuHeight = 12;

// Each entry holds the control kind, the offset from the instance's first id, x and y in the
// frame, and then width and height, which only menus and step bars use. Offsets need not follow
// the listed order; ping pong lists 0, 2, 1.
constexpr C kDelay[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 1, 62, 31},
    {C::kLargeKnob, 2, 115, 44},
    {C::kLargeKnob, 3, 152, 13},
    {C::kMenu, 4, 40, 62, kMenuWidth, kMenuHeight},
};
constexpr C kPingPong[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 2, 62, 22},
    {C::kLargeKnob, 1, 107, 31},
    {C::kLargeKnob, 3, 152, 13},
    {C::kMenu, 4, 42, 50, kMenuWidth, kMenuHeight},
    {C::kMenu, 5, 86, 50, kMenuWidth, kMenuHeight},
    {C::kMenu, 6, 130, 50, kMenuWidth, kMenuHeight},
};
constexpr C kFlanger[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 1, 62, 31},
    {C::kMenu, 2, 85, 15, kMenuWidth, kMenuHeight},
    {C::kLargeKnob, 3, 115, 49},
    {C::kLargeKnob, 4, 152, 13},
    {C::kButton, 5, 143, 40},
};
constexpr C kFilter[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 1, 62, 31},
    {C::kMenu, 2, 85, 15, kMenuWidth, kMenuHeight},
    {C::kLargeKnob, 3, 115, 49},
    {C::kLargeKnob, 4, 152, 13},
    {C::kRadioRow, 5, 32, 64},
};
constexpr C kReverb[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 1, 62, 31},
    {C::kLargeKnob, 2, 115, 45},
    {C::kLargeKnob, 3, 152, 13},
    {C::kMenu, 4, 40, 62, kMenuWidth, kMenuHeight},
};
// The gate's two step patterns are texts of one '0' or '1' per step.
constexpr C kGator[] = {
    {C::kLargeKnob, 0, 152, 13},
    {C::kStepBar, 2, 9, 47, 160, 8},
    {C::kStepBar, 3, 9, 60, 160, 8},
    {C::kMenu, 1, 73, 15, 32, kMenuHeight},
};
constexpr C kWah[] = {
    {C::kLargeKnob, 0, 25, 31},  {C::kLargeKnob, 1, 62, 31},  {C::kSmallKnob, 2, 99, 19},
    {C::kSmallKnob, 3, 129, 52}, {C::kLargeKnob, 4, 152, 13},
};
constexpr C kCompressor[] = {
    {C::kLargeKnob, 0, 25, 31},
    {C::kLargeKnob, 1, 62, 31},
    {C::kLargeKnob, 2, 115, 45},
    {C::kLargeKnob, 3, 152, 13},
};
constexpr C kCrusher[] = {
    {C::kLargeKnob, 0, 25, 31},  {C::kLargeKnob, 1, 62, 31},  {C::kSmallKnob, 2, 99, 19},
    {C::kSmallKnob, 3, 129, 52}, {C::kLargeKnob, 4, 152, 13}, {C::kRadioRow, 5, 32, 64},
};

// Contiguous blocks: each kind's first id is the last kind's first id plus
// its ids for all 69 instances.
constexpr EffectKind kKinds[] = {
    {"Delay", 878, 5, kDelay},    {"Ping Pong", 1223, 7, kPingPong}, {"Flanger", 1706, 6, kFlanger},
    {"Filter", 2120, 6, kFilter}, {"Reverb", 2534, 5, kReverb},      {"Gator", 2879, 4, kGator},
    {"WahWah", 3155, 5, kWah},    {"Compr.", 3500, 4, kCompressor},  {"Crusher", 3776, 6, kCrusher},
};
// Fails the build if kEffectKinds and this table disagree in length. The blocks check out: delay's
// 878 plus 5 ids times 69 instances is 1223, ping pong's first id.
static_assert(std::size(kKinds) == kEffectKinds, "every effect kind has its panel");

// Builds a gate pattern bar of 16 segments, with its starting text read from the parameter's
// display text into a zeroed buffer. Nothing is built without a frame or the segments picture.
void addStepBar(VintrelEditor_c& editor, CViewContainer* frame, int32_t id, const C& c) {
    CBitmap* segments = editor.bitmap(kStepSegments);
    if (!frame || !segments) return;
    auto* bar = new COnOffBar(CRect(c.x, c.y, c.x + c.width, c.y + c.height), &editor, id, segments,
                              kSteps);
    char text[320] = {};
    editor.instrument()->getParameterDisplayText(id, text, int(sizeof text));
    bar->setText(text);
    editor.attachControl(bar, id, frame);
    editor.setSlotKind(id, ControlSlot::kMultiState);
}

// Turns one table entry into a control on frame, with id first plus the entry's offset.
void addControl(VintrelEditor_c& editor, CViewContainer* frame, int32_t first, const C& c) {
    const int32_t id = first + c.offset;
    switch (c.kind) {
        case C::kLargeKnob:
            addKnob(editor, frame, {id, kLargeKnobStrip, c.x, c.y});
            break;
        case C::kSmallKnob:
            addKnob(editor, frame, {id, kSmallKnobStrip, c.x, c.y});
            break;
        case C::kMenu:
            editor.addMenu(frame, editor.controlColor(), id, c.x, c.y, c.width, c.height, true,
                           true, false, kCenterText);
            break;
        case C::kButton:
            editor.addMultiStateButton(frame, id, c.x, c.y, editor.bitmap(kFlangerButton), false);
            break;
        // Four radio buttons laid out in a single row.
        case C::kRadioRow:
            editor.addRadioButtons(frame, id, c.x, c.y, kRadioColumns, 1,
                                   editor.bitmap(kFilterTypeRow), false);
            break;
        case C::kStepBar:
            addStepBar(editor, frame, id, c);
            break;
    }
}

}  // namespace

// A view over the static table, valid for the whole run of the program.
std::span<const EffectKind> effectKinds() {
    return kKinds;
}

// kind must index kKinds; nothing here checks it. For example, ping pong (kind 1), instance 2:
// 1223 + 7 × 2 = 1237.
int32_t effectFirstId(int32_t kind, int32_t instance) {
    const EffectKind& k = kKinds[kind];
    return k.firstId + k.idsPerInstance * instance;
}

void buildEffectPanel(VintrelEditor_c& editor, CViewContainer* frame, int32_t kind,
                      int32_t instance) {
    // Builds nothing without a frame or an instrument (step bars read their text from the
    // instrument), or for a kind outside the table.
    if (!frame || !editor.instrument() || kind < 0 || kind >= int32_t(std::size(kKinds))) return;
    const int32_t first = effectFirstId(kind, instance);
    // Controls are attached in table order, so the frame's new children follow that order.
    for (const C& c : kKinds[kind].controls) addControl(editor, frame, first, c);
}

}  // namespace vintrel::gui
