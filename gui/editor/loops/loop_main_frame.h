// The main frame of each loop page ("FrameLoopMain0" .. "FrameLoopMain5"):
// the loop's name and file, its librarian, sample browser and unload
// buttons, its groove player switches and drag source, the slicing controls,
// the slice selector and the loop's sample display. Loop k's ids follow fixed
// strides: 1 for its own parts' single ids, 9 for the slicer and groove player
// block from 5419, 22 for its sample display from 5261.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class VintrelEditor_c;

constexpr int32_t kLoopPageCount = 6;
constexpr int32_t kFirstLoopMainFrame = 26;
constexpr int32_t kLoopBlockStride = 9;
constexpr int32_t kFirstSliceSelectorId = 5423;
constexpr int32_t kFirstLoopLengthId = 5424;
// One menu on every loop page: the external sample editor.
constexpr int32_t kExternalEditorMenu = 5574;

void buildLoopMainFrames(VintrelEditor_c& editor);
// The editor's slot of a binding refreshes one control; the external editor
// menu stands on all six pages, so all six take the parameter's value.
void refreshExternalEditorMenus(VintrelEditor_c& editor);
void buildLoopMainFrame(VintrelEditor_c& editor, int32_t loop);

}  // namespace vintrel::gui
