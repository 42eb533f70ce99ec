// A zone row's file name: the zone's "Filename" display text, left aligned
// in the control colour. The row takes no click, only sample files dropped
// from the file manager, and shows the selected row image while they hover.
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/displays/sample_drop_area.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kHoverImage = 71;
constexpr int32_t kLeft = 68;
constexpr int32_t kRight = 223;
constexpr int32_t kFirstTop = 19;
constexpr int32_t kRowStep = 16;
constexpr int32_t kHeight = 13;
constexpr int32_t kRowFont = 4;
constexpr int32_t kLeftAligned = 0;

}  // namespace

void addLayerRowName(VintrelEditor_c& editor, CViewContainer* frame, int32_t binding, int32_t row) {
    if (!frame) return;
    const int32_t top = kFirstTop + kRowStep * row;
    auto* area = new SampleDropArea(CRect(kLeft, top, kRight, top + kHeight), &editor, binding,
                                    kRowFont, editor.controlColor(), kLeftAligned);
    area->setHighlightBitmap(editor.bitmap(kHoverImage));
    area->setMouseEnabled(false);
    editor.attachControl(area, binding, frame);
}

}  // namespace vintrel::gui
