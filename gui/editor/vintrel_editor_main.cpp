// The controls of the parts of the window that belong to the kit as a whole.
#include "gui/editor/vintrel_editor.h"

namespace vintrel::gui {

void VintrelEditor_c::buildMainFrame() {}
void VintrelEditor_c::buildPerformanceFrame() {}
void VintrelEditor_c::buildKitFileFrame() {}
void VintrelEditor_c::buildPadCells() {}
void VintrelEditor_c::buildPadEditTopRow() {}

}  // namespace vintrel::gui
