// The filter frame of an edit block: equaliser, then filter with drive,
// crusher and its envelope, then hum; and the insert-slot selector at its
// bottom left, which switches the insert slot frames of that block.
#include "gui/editor/edit/envelope_controls.h"
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kSmallKnob = 40;
constexpr int32_t kLargeKnob = 41;
constexpr int32_t kKnobFrames = 91;
constexpr int32_t kOnButton = 25;
constexpr int32_t kInverseButton = 8;
constexpr int32_t kSlotSelectorButtons = 18;
constexpr int32_t kSlotOnButton = 15;

// Per block: pad first, loop second.
constexpr int32_t kEqualiserOnIds[] = {4516, 4517};
constexpr int32_t kSlotSelectorIds[] = {5237, 5238};
constexpr int32_t kFirstSlotOnIds[] = {4539, 4542};
constexpr int32_t kFilterFrames[] = {63, 66};
constexpr int32_t kSlotsPerBlock = 3;

// Offsets from the block's first id.
constexpr int32_t kFilterOperation = 45;
constexpr int32_t kFilterType = 48;
constexpr int32_t kFilterInverse = 49;
constexpr int32_t kFirstFilterStage = 51;
constexpr int32_t kHumOn = 76;

struct Knob {
    int32_t offset;
    int32_t strip;
    int32_t x;
    int32_t y;
};

constexpr Knob kEqualiserKnobs[] = {
    {60, kSmallKnob, 305, 32}, {61, kSmallKnob, 305, 63}, {62, kSmallKnob, 336, 32},
    {63, kSmallKnob, 336, 63}, {64, kSmallKnob, 336, 94}, {65, kSmallKnob, 367, 32},
    {66, kSmallKnob, 367, 63}, {67, kSmallKnob, 367, 94}, {68, kSmallKnob, 398, 32},
    {69, kSmallKnob, 398, 63},
};
// Drive and crusher, cutoff, resonance and envelope depth.
constexpr Knob kFilterKnobs[] = {
    {70, kSmallKnob, 25, 36},  {71, kSmallKnob, 25, 82},  {46, kLargeKnob, 72, 68},
    {47, kSmallKnob, 119, 36}, {50, kSmallKnob, 119, 82},
};
constexpr Knob kHumKnobs[] = {
    {77, kLargeKnob, 256, 158}, {78, kLargeKnob, 309, 172}, {79, kLargeKnob, 346, 140}};

template <size_t N>
void addKnobs(VintrelEditor_c& editor, CViewContainer* frame, int32_t first,
              const Knob (&knobs)[N]) {
    for (const Knob& k : knobs)
        editor.addFilmstripKnob(frame, editor.bitmap(k.strip), first + k.offset, k.x, k.y,
                                kKnobFrames);
}

int32_t blockIndex(const EditBlock& block) {
    return block.loop ? 1 : 0;
}

}  // namespace

void buildFilterFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block) {
    if (!frame) return;
    const int32_t a = block.first;
    editor.addMultiStateButton(frame, kEqualiserOnIds[blockIndex(block)], 276, 0,
                               editor.bitmap(kOnButton), false);
    addKnobs(editor, frame, a, kEqualiserKnobs);
    editor.addMultiStateButton(frame, a + kFilterOperation, 43, 0, editor.bitmap(kOnButton), false);
    editor.addMenu(frame, editor.controlColor(), a + kFilterType, 44, 21, 55, 10, true, true, false,
                   kCenterText);
    addKnobs(editor, frame, a, kFilterKnobs);
    editor.addMultiStateButton(frame, a + kFilterInverse, 111, 97, editor.bitmap(kInverseButton),
                               false);
    addEnvelopeControls(editor, frame, a + kFirstFilterStage, 146, 41);
    editor.addMultiStateButton(frame, a + kHumOn, 230, 114, editor.bitmap(kOnButton), false);
    addKnobs(editor, frame, a, kHumKnobs);
}

void buildInsertSlotSelectors(VintrelEditor_c& editor) {
    for (int32_t k = 0; k < 2; ++k) {
        CViewContainer* frame = editor.getSubFrame(kFilterFrames[k]);
        if (!frame) continue;
        editor.addRadioButtons(frame, kSlotSelectorIds[k], 9, 142, 1, 3,
                               editor.bitmap(kSlotSelectorButtons), true);
        for (int32_t s = 0; s < kSlotsPerBlock; ++s)
            editor.addMultiStateButton(frame, kFirstSlotOnIds[k] + s, 29, 144 + 15 * s,
                                       editor.bitmap(kSlotOnButton), false);
    }
}

}  // namespace vintrel::gui
