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
void VintrelEditor_c::refreshPerformanceSetView() {}
void VintrelEditor_c::updateSampleFolderLists() {}
void VintrelEditor_c::updateExternalEditorLabel() {}

void VintrelEditor_c::showPadList(int, bool) {}
void VintrelEditor_c::showLoopList(int, bool) {}
void VintrelEditor_c::showPadSampleBrowser(int, bool) {}
void VintrelEditor_c::showLoopSampleBrowser(int, bool) {}
void VintrelEditor_c::setLoopSearchHelperTarget(int) {}
void VintrelEditor_c::sendListSwitchEvents(int) {}
std::vector<Tool::Disk::Path_c> VintrelEditor_c::getSelectedPadSamples() {
    return {};
}
std::vector<Tool::Disk::Path_c> VintrelEditor_c::getSelectedLoopSamples() {
    return {};
}
void VintrelEditor_c::openQuickSampleDir(bool) {}
void VintrelEditor_c::padSampleFolderUp() {}
void VintrelEditor_c::loopSampleFolderUp() {}

void VintrelEditor_c::searchPads(int, bool) {}
void VintrelEditor_c::searchLoops(int, bool) {}
void VintrelEditor_c::searchKits() {}
void VintrelEditor_c::searchMidiGrooves() {}
void VintrelEditor_c::resetPadSearch(int) {}
void VintrelEditor_c::resetLoopSearch(int) {}
void VintrelEditor_c::resetKitSearch() {}
void VintrelEditor_c::resetMidiSearch() {}
void VintrelEditor_c::stepKit(const std::string&, bool) {}
void VintrelEditor_c::stepMidiGroove(const std::string&, bool) {}

void VintrelEditor_c::scanContent() {}
void VintrelEditor_c::loadKitFromLibrary(const Tool::Disk::Path_c&) {}
void VintrelEditor_c::loadLoopFromLibrary(int, const Tool::Disk::Path_c&) {}
void VintrelEditor_c::loadPadFromLibrary(int, const Tool::Disk::Path_c&) {}
void VintrelEditor_c::savePadToLibrary(int, const Tool::Disk::Path_c&) {}
void VintrelEditor_c::saveLoopToLibrary(int, const Tool::Disk::Path_c&) {}
void VintrelEditor_c::saveKitToLibrary(const Tool::Disk::Path_c&) {}

void VintrelEditor_c::putKitIntoPerformanceSet(bool) {}
void VintrelEditor_c::putKitResultsIntoPerformanceSet() {}
void VintrelEditor_c::clearPerformanceSet() {}
void VintrelEditor_c::clearPerformanceSetEntry() {}

}  // namespace vintrel::gui
