// The loop display's geometry differs from the pad display's only in its
// size, in a zoom control and scroll bar one pixel lower, and in a scroll bar
// two pixels shorter on the right.
#include "gui/editor/loops/loop_sample_display.h"

#include "gui/editor/sample_display_views.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kLeft = 14;
constexpr int32_t kTop = 47;
constexpr int32_t kHeight = 168;
constexpr int32_t kFirstLoopSound = 64;
constexpr int32_t kBackground = 105;

}  // namespace

void buildLoopSampleDisplay(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop) {
    Vintrel_c* vintrel = editor.vintrel();
    if (!frame || !vintrel || !editor.instrument()) return;
    const int32_t width = Vintrel_c::getSampleDisplayWidth(kFirstLoopSound);
    const int32_t first = loopDisplayTag(loop);
    const int32_t bottom = kTop + kHeight;
    addSampleWaveform(editor, frame, CRect(kLeft, kTop, kLeft + width, bottom), first,
                      &vintrel->sliceDisplay().sample, kBackground, "No loop");
    const int32_t zoom = first + CSampleDisplayKQ_c::kEntryCount;
    editor.addPlusMinusNarrow(frame, zoom, kLeft + width - 49, bottom + 2);
    addSampleScrollBar(editor, frame, CRect(kLeft + 1, bottom + 4, kLeft + width - 53, bottom + 13),
                       zoom + 1);
}

}  // namespace vintrel::gui
