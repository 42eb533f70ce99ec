// The nine effect kind panels. One panel layout per kind serves all 69
// effect instances - the 63 send slots (instance 3 x bus + slot) and the six
// insert slots (instance 63 + slot) - each instance reading its own block of
// parameter ids: kind K's block starts at its first id and gives every
// instance its own run of ids, one per control.
#pragma once

#include <cstdint>
#include <span>

namespace vintrel::gui {

class CViewContainer;
class VintrelEditor_c;

constexpr int32_t kFirstInsertInstance = 63;

// One control of a kind panel: what it is, which id of the instance's run it
// shows, and where it sits in the 179 x 78 kind frame (knobs by their centre).
struct EffectPanelControl {
    enum Kind : int32_t { kLargeKnob, kSmallKnob, kMenu, kButton, kRadioRow, kStepBar };
    Kind kind;
    int32_t offset;
    int32_t x;
    int32_t y;
    int32_t width = 0;
    int32_t height = 0;
};

struct EffectKind {
    const char* name;
    int32_t firstId;
    int32_t idsPerInstance;
    std::span<const EffectPanelControl> controls;
};

// Kinds 0..8: delay, ping pong, flanger, filter, reverb, gator, wah,
// compressor, crusher.
std::span<const EffectKind> effectKinds();

// The first id of an instance's run for a kind.
int32_t effectFirstId(int32_t kind, int32_t instance);

// The kind's controls for the instance, on the kind's frame.
void buildEffectPanel(VintrelEditor_c& editor, CViewContainer* frame, int32_t kind,
                      int32_t instance);

}  // namespace vintrel::gui
