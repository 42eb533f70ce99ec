// The main frame of each loop page ("FrameLoopMain0" .. "FrameLoopMain5"):
// the loop's name and file, its librarian, sample browser and unload
// buttons, its groove player switches and drag source, the slicing controls,
// the slice selector and the loop's sample display. Loop k's ids are its row
// of the loops' ids, its own single ids and its sample display.
#pragma once

#include <cstdint>

namespace vintrel::gui {

class VintrelEditor_c;

constexpr int32_t kLoopPageCount = 6;
constexpr int32_t kFirstLoopMainFrame = 26;

void buildLoopMainFrames(VintrelEditor_c& editor);
// The editor's slot of a binding refreshes one control; the external editor
// menu stands on all six pages, so all six take the parameter's value.
void refreshExternalEditorMenus(VintrelEditor_c& editor);
void buildLoopMainFrame(VintrelEditor_c& editor, int32_t loop);

}  // namespace vintrel::gui
