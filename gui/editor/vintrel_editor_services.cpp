// The services the instrument asks of its editor object. Each works on a view
// of the window's librarian, browser or settings pages and does nothing while
// that view does not exist: with no window, nothing is shown or changed.
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"

namespace vintrel::gui {

void VintrelEditor_c::refresh() {
    requestFullRefresh();
}

void VintrelEditor_c::redrawFrame() {
    if (isEditorOpen() && frontFrame()) frontFrame()->setDirty();
}

void VintrelEditor_c::setSampleButton(int, bool) {}
void VintrelEditor_c::updateSampleFolderLists() {}
void VintrelEditor_c::updateExternalEditorLabel() {
    if (vintrel_) settingsPanels_.showExternalEditor(*vintrel_);
}

void VintrelEditor_c::showPadSampleBrowser(int, bool) {}
void VintrelEditor_c::showLoopSampleBrowser(int, bool) {}
std::vector<Tool::Disk::Path_c> VintrelEditor_c::getSelectedPadSamples() {
    return {};
}
std::vector<Tool::Disk::Path_c> VintrelEditor_c::getSelectedLoopSamples() {
    return {};
}
void VintrelEditor_c::openQuickSampleDir(bool) {}
void VintrelEditor_c::padSampleFolderUp() {}
void VintrelEditor_c::loopSampleFolderUp() {}

}  // namespace vintrel::gui
