// addKnobs and the equaliser's layout.
#include "gui/editor/knob_strips.h"

#include "gui/editor/vintrel_editor.h"

namespace vintrel::gui {

namespace {

// Both strips hold the same number of frames.
constexpr int32_t kKnobFrames = 91;

// The equaliser's knobs in id order, their centres from its origin.
constexpr PlacedKnob kEqualiser[] = {
    {0, kSmallKnobStrip, 29, 32},  {1, kSmallKnobStrip, 29, 63}, {2, kSmallKnobStrip, 60, 32},
    {3, kSmallKnobStrip, 60, 63},  {4, kSmallKnobStrip, 60, 94}, {5, kSmallKnobStrip, 91, 32},
    {6, kSmallKnobStrip, 91, 63},  {7, kSmallKnobStrip, 91, 94}, {8, kSmallKnobStrip, 122, 32},
    {9, kSmallKnobStrip, 122, 63},
};

}  // namespace

void addKnob(VintrelEditor_c& editor, CViewContainer* frame, const PlacedKnob& knob) {
    editor.addFilmstripKnob(frame, editor.bitmap(knob.strip), knob.id, knob.x, knob.y, kKnobFrames);
}

void addKnobs(VintrelEditor_c& editor, CViewContainer* frame, std::span<const PlacedKnob> knobs,
              int32_t first) {
    for (const PlacedKnob& k : knobs) addKnob(editor, frame, {first + k.id, k.strip, k.x, k.y});
}

void addEqualiserKnobs(VintrelEditor_c& editor, CViewContainer* frame, int32_t first, int32_t x,
                       int32_t y) {
    for (const PlacedKnob& k : kEqualiser)
        addKnob(editor, frame, {first + k.id, k.strip, x + k.x, y + k.y});
}

}  // namespace vintrel::gui
