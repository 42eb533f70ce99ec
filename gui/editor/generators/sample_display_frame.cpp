// The sampler's sample display: the zone the instrument shows
// (`VintrelPlainState::displayedZoneSample`, which the instrument keeps
// current) drawn with the sound's envelopes and the zone's play range, the
// zoom display under it and the scroll bar, then the strip that edits that
// zone.
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kDisplayFrame = 54;
constexpr int32_t kLeft = 30;
constexpr int32_t kTop = 32;
constexpr int32_t kHeight = 71;
constexpr int32_t kPadSound = 0;
constexpr int32_t kFirstEntry = 5239;
constexpr int32_t kZoom = 5258;
constexpr int32_t kScroll = 5259;
constexpr int32_t kScrollBarSize = 5260;
constexpr int32_t kScrollBorder = 10;
constexpr int32_t kStartMarker = 46;
constexpr int32_t kEndMarker = 48;
constexpr int32_t kOverlay = 107;
constexpr CColor kMask{63, 71, 20, 255};
constexpr CColor kWave{224, 244, 244, 255};
constexpr CColor kFilterLine{50, 50, 170, 255};

void addWaveform(VintrelEditor_c& editor, CViewContainer* frame) {
    Vintrel_c* vintrel = editor.vintrel();
    if (!vintrel) return;
    const int32_t width = Vintrel_c::getSampleDisplayWidth(kPadSound);
    auto* display =
        new CSampleDisplayKQ_c(CRect(kLeft, kTop, kLeft + width, kTop + kHeight), &editor,
                               kFirstEntry, editor.bitmap(kStartMarker), editor.bitmap(kEndMarker),
                               CSampleDisplayKQ_c::kEntryCount, editor.instrument());
    display->setSource(&vintrel->plainState().displayedZoneSample, kMask, kWave, kFilterLine,
                       editor.bitmap(kOverlay));
    editor.attachControlToBindingRange(display, kFirstEntry, CSampleDisplayKQ_c::kEntryCount,
                                       frame);
}

void addScrollBar(VintrelEditor_c& editor, CViewContainer* frame) {
    auto* bar = new CScrollbarVx(CRect(31, 106, 341, 115), &editor, kScroll, frame->getBackground(),
                                 kScrollBorder, editor.scrollBarColor());
    const int32_t bindings[] = {kScroll, kScrollBarSize};
    editor.attachControlToBindings(bar, bindings, 2, frame);
}

}  // namespace

void buildSampleDisplay(VintrelEditor_c& editor) {
    CModulFrameVx* frame = editor.getSubFrame(kDisplayFrame);
    if (!frame) return;
    addWaveform(editor, frame);
    editor.addPlusMinusNarrow(frame, kZoom, 343, 104);
    addScrollBar(editor, frame);
    buildLayerRows(editor, frame, LayerRowsVariant::kStrip);
}

}  // namespace vintrel::gui
