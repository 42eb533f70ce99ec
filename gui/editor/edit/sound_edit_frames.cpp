// The edit blocks' frames in the order the window builds them: the pad's
// envelope, matrix and LFO frames, its filter frame, then the loop's.
#include "gui/editor/edit/sound_edit_frames.h"

#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/params/parameter_ids.h"

namespace vintrel::gui {

namespace {

// The sub-frames of one block.
struct BlockFrames {
    int32_t envelope;
    int32_t matrix;
    int32_t firstLfo;
    int32_t filter;
};
constexpr BlockFrames kPadFrames{61, 62, 55, 63};
constexpr BlockFrames kLoopFrames{64, 65, 58, 66};
constexpr int32_t kLfos = 3;

void buildBlock(VintrelEditor_c& editor, const BlockFrames& frames, const EditBlock& block) {
    buildEnvelopeFrame(editor, editor.getSubFrame(frames.envelope), block);
    buildMatrixFrame(editor, editor.getSubFrame(frames.matrix), block);
    for (int32_t l = 0; l < kLfos; ++l)
        buildLfoFrame(editor, editor.getSubFrame(frames.firstLfo + l), block, l);
    buildFilterFrame(editor, editor.getSubFrame(frames.filter), block);
}

}  // namespace

void buildSoundEditFrames(VintrelEditor_c& editor) {
    buildBlock(editor, kPadFrames, {0, false});
    buildBlock(editor, kLoopFrames, {param_id::kSliceEditBlock, true});
}

}  // namespace vintrel::gui
