// The envelope frame of an edit block, and the envelope shape the amplitude
// and filter envelopes share: six stage sliders side by side with the three
// curve knobs over the attack, decay and release sliders.
#include "gui/editor/edit/envelope_controls.h"
#include "gui/editor/edit/sound_edit_frames.h"
#include "gui/editor/knob_strips.h"
#include "gui/editor/vintrel_editor.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kSliderHandle = 29;
constexpr int32_t kStages = 6;
constexpr int32_t kStageStep = 21;
constexpr int32_t kTrackWidth = 18;
constexpr int32_t kTrackHeight = 60;
constexpr int32_t kHandleFromLeft = 8;
constexpr int32_t kHandleFromTop = 6;
constexpr int32_t kHandleMarginX = 2;
constexpr int32_t kHandleMarginY = 48;
constexpr int32_t kCurveTop = 23;

// Each curve knob's place right of the first slider's track, and its strip.
struct Curve {
    int32_t fromTrack;
    bool second;
};
constexpr Curve kCurves[] = {{6, true}, {48, false}, {111, false}};

// Pitch envelope offsets from the block's first id.
constexpr PlacedKnob kPitchKnobs[] = {{0, kLargeKnobStrip, 55, 74},
                                      {1, kLargeKnobStrip, 95, 74},
                                      {2, kLargeKnobStrip, 135, 74},
                                      {3, kLargeKnobStrip, 175, 74}};

}  // namespace

void addEnvelopeControls(VintrelEditor_c& editor, CViewContainer* frame, int32_t firstStage,
                         int32_t trackLeft, int32_t trackTop) {
    if (!frame) return;
    for (int32_t i = 0; i < kStages; ++i) {
        const int32_t x = trackLeft + kStageStep * i;
        editor.addSlider(firstStage + i, x, trackTop, kTrackWidth, kTrackHeight,
                         x + kHandleFromLeft, trackTop + kHandleFromTop, kHandleMarginX,
                         kHandleMarginY, frame->getBackground(), editor.bitmap(kSliderHandle),
                         frame);
    }
    for (int32_t c = 0; c < 3; ++c)
        editor.addCurveKnob(frame, firstStage + kStages + c, trackLeft + kCurves[c].fromTrack,
                            kCurveTop, kCurves[c].second);
}

void buildEnvelopeFrame(VintrelEditor_c& editor, CViewContainer* frame, const EditBlock& block) {
    if (!frame) return;
    const int32_t a = block.first;
    addKnobs(editor, frame, kPitchKnobs, a);
    editor.addCurveKnob(frame, a + param_id::kEnvPitCurve, 92, 23, false);
    editor.addCurveKnob(frame, a + param_id::kEnvPitCurve + 1, 172, 23, false);
    addEnvelopeControls(editor, frame, a + param_id::kEnvAmpAttack, 259, 40);
}

}  // namespace vintrel::gui
