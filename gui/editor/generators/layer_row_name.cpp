// A zone row's file name: the zone's "Filename" display text, left aligned
// in the control colour on the row image. It takes no click.
#include "gui/editor/generators/generator_frames.h"
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/displays/c_label_vx.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kRowImage = 71;
constexpr int32_t kLeft = 68;
constexpr int32_t kRight = 223;
constexpr int32_t kFirstTop = 19;
constexpr int32_t kRowStep = 16;
constexpr int32_t kHeight = 13;

}  // namespace

void addLayerRowName(VintrelEditor_c& editor, CViewContainer* frame, int32_t binding, int32_t row) {
    if (!frame) return;
    const int32_t top = kFirstTop + kRowStep * row;
    auto* name =
        new CLabelVx(CRect(kLeft, top, kRight, top + kHeight), &editor, binding,
                     editor.bitmap(kRowImage), kNormalFontSmall, editor.controlColor(), kLeftText);
    editor.attachControl(name, binding, frame);
}

}  // namespace vintrel::gui
