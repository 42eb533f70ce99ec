// addSampleWaveform and addSampleScrollBar.
#include "gui/editor/sample_display_views.h"

#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

// These are the editor's bitmap ids for the start and end markers, used by both displays built
// here.
constexpr int32_t kStartMarker = 46;
constexpr int32_t kEndMarker = 48;
constexpr int32_t kScrollBorder = 10;
constexpr CColor kMask{63, 71, 20, 255};
constexpr CColor kWave{224, 244, 244, 255};
constexpr CColor kFilterLine{50, 50, 170, 255};

}  // namespace

void addSampleWaveform(VintrelEditor_c& editor, CViewContainer* frame, const CRect& size,
                       int32_t first, WaveSample_c* const* source, int32_t overlay,
                       const char* emptyText) {
    // A missing frame returns before anything is allocated.
    if (!frame) return;
    auto* display = new CSampleDisplayKQ_c(size, &editor, first, editor.bitmap(kStartMarker),
                                           editor.bitmap(kEndMarker),
                                           CSampleDisplayKQ_c::kEntryCount, editor.instrument());
    // The display gets the address of the source pointer rather than a sample, and draws over the
    // `overlay` bitmap.
    display->setSource(source, kMask, kWave, kFilterLine, editor.bitmap(overlay));
    display->setEmptyText(emptyText);
    // The display takes kEntryCount bindings starting at `first`, so the next free binding is
    // first + kEntryCount.
    editor.attachControlToBindingRange(display, first, CSampleDisplayKQ_c::kEntryCount, frame);
}

void addSampleScrollBar(VintrelEditor_c& editor, CViewContainer* frame, const CRect& size,
                        int32_t binding) {
    if (!frame) return;
    // The bar is drawn on the frame's own background, with kScrollBorder as its border.
    auto* bar = new CScrollbarVx(size, &editor, binding, frame->getBackground(), kScrollBorder,
                                 editor.scrollBarColor());
    editor.attachControlToBindingRange(bar, binding, 2, frame);
}

}  // namespace vintrel::gui
