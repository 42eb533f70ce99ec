// The generator frames' build order: the synthesised kinds' panels, the
// sampler's layer table and sample display, and the cymbal's panel last.
#include "gui/editor/generators/generator_frames.h"

#include "gui/editor/vintrel_editor.h"

namespace vintrel::gui {

namespace {

constexpr int32_t kPanelsFirst[] = {40, 41, 42, 43, 44, 45, 46, 47, 49, 50, 51};
constexpr int32_t kPanelLast = 48;

}  // namespace

void buildGeneratorFrames(VintrelEditor_c& editor) {
    for (int32_t frame : kPanelsFirst) buildKnobPanel(editor, frame);
    buildLayerTable(editor);
    buildSampleDisplay(editor);
    buildKnobPanel(editor, kPanelLast);
}

}  // namespace vintrel::gui
