// The loop display's geometry differs from the pad display's only in its
// size, in a zoom control and scroll bar one pixel lower, and in a scroll bar
// two pixels shorter on the right.
#include "gui/editor/loops/loop_sample_display.h"

#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/continuous/c_scrollbar_vx.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "instrument/vintrel.h"
#include "platform/gui/c_view_container.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kLeft = 14;
constexpr int32_t kTop = 47;
constexpr int32_t kHeight = 168;
constexpr int32_t kFirstLoopSound = 64;
constexpr int32_t kStartMarker = 46;
constexpr int32_t kEndMarker = 48;
constexpr int32_t kBackground = 105;
constexpr int32_t kScrollBorder = 10;
constexpr CColor kMask{63, 71, 20, 255};
constexpr CColor kWave{224, 244, 244, 255};
constexpr CColor kFilterLine{50, 50, 170, 255};

}  // namespace

void buildLoopSampleDisplay(VintrelEditor_c& editor, CViewContainer* frame, int32_t loop) {
    Vintrel_c* vintrel = editor.vintrel();
    if (!frame || !vintrel || !editor.instrument()) return;
    const int32_t width = Vintrel_c::getSampleDisplayWidth(kFirstLoopSound);
    const int32_t first = loopDisplayTag(loop);
    const int32_t bottom = kTop + kHeight;
    auto* display = new CSampleDisplayKQ_c(
        CRect(kLeft, kTop, kLeft + width, bottom), &editor, first, editor.bitmap(kStartMarker),
        editor.bitmap(kEndMarker), CSampleDisplayKQ_c::kEntryCount, editor.instrument());
    display->setSource(&vintrel->sliceDisplay().sample, kMask, kWave, kFilterLine,
                       editor.bitmap(kBackground));
    editor.attachControlToBindingRange(display, first, CSampleDisplayKQ_c::kEntryCount, frame);
    const int32_t zoom = first + CSampleDisplayKQ_c::kEntryCount;
    editor.addPlusMinusNarrow(frame, zoom, kLeft + width - 49, bottom + 2);
    auto* scroll =
        new CScrollbarVx(CRect(kLeft + 1, bottom + 4, kLeft + width - 53, bottom + 13), &editor,
                         zoom + 1, frame->getBackground(), kScrollBorder, editor.scrollBarColor());
    editor.attachControlToBindingRange(scroll, zoom + 1, 2, frame);
}

}  // namespace vintrel::gui
