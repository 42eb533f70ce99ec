// The sampler's sample display: the zone the instrument shows
// (`VintrelPlainState::displayedZoneSample`, which the instrument keeps
// current) drawn with the sound's envelopes and the zone's play range, the
// zoom display under it and the scroll bar, then the strip that edits that
// zone.
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/sample_display_views.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kDisplayFrame = 54;
constexpr int32_t kLeft = 30;
constexpr int32_t kTop = 32;
constexpr int32_t kHeight = 71;
constexpr int32_t kPadSound = 0;
constexpr int32_t kOverlay = 107;

void addWaveform(VintrelEditor_c& editor, CViewContainer* frame) {
    Vintrel_c* vintrel = editor.vintrel();
    if (!vintrel) return;
    const int32_t width = Vintrel_c::getSampleDisplayWidth(kPadSound);
    addSampleWaveform(editor, frame, CRect(kLeft, kTop, kLeft + width, kTop + kHeight),
                      param_id::kPadSampleDisplay, &vintrel->plainState().displayedZoneSample,
                      kOverlay, "No sample");
}

}  // namespace

void buildSampleDisplay(VintrelEditor_c& editor) {
    CModulFrameVx* frame = editor.getSubFrame(kDisplayFrame);
    if (!frame) return;
    addWaveform(editor, frame);
    editor.addPlusMinusNarrow(frame, param_id::padSampleDisplay(param_id::kDisplayZoom), 343, 104);
    addSampleScrollBar(editor, frame, CRect(31, 106, 341, 115),
                       param_id::padSampleDisplay(param_id::kDisplayScroll));
    buildLayerRows(editor, frame, LayerRowsVariant::kStrip);
}

}  // namespace vintrel::gui
