// The services the instrument asks of its editor object. Each works on a view
// of the window's librarian, browser or settings pages and does nothing while
// that view does not exist: with no window, nothing is shown or changed.
#include "gui/editor/vintrel_editor.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

void VintrelEditor_c::refresh() {
    requestFullRefresh();
}

void VintrelEditor_c::redrawFrame() {
    if (isEditorOpen() && frontFrame()) frontFrame()->setDirty();
}

void VintrelEditor_c::setSampleButton(int, bool) {}
void VintrelEditor_c::updateSampleFolderLists() {
    if (!vintrel_) return;
    const auto& folders = vintrel_->sampleFolders().userFolders();
    sampleBrowsers_.setFolders(folders);
    settingsPanels_.showFolders(folders);
}
void VintrelEditor_c::updateExternalEditorLabel() {
    if (vintrel_) settingsPanels_.showExternalEditor(*vintrel_);
}

// A page shown for a sound brings both its lists to that sound's slot.
void VintrelEditor_c::showPadSampleBrowser(int pad, bool active) {
    if (active) sampleBrowsers_.showPadSlot(pad, true);
}
void VintrelEditor_c::showLoopSampleBrowser(int loop, bool active) {
    if (active) sampleBrowsers_.showLoopSlot(loop, true);
}

namespace {

std::vector<std::string> selectedOf(const GUI::SampleBrowser_c* list) {
    return list ? list->selectedFiles() : std::vector<std::string>();
}

}  // namespace

std::vector<std::string> VintrelEditor_c::getSelectedPadSamples() {
    return selectedOf(sampleBrowsers_.padFiles());
}
std::vector<std::string> VintrelEditor_c::getSelectedLoopSamples() {
    return selectedOf(sampleBrowsers_.loopFiles());
}
void VintrelEditor_c::openQuickSampleDir(bool forPads) {
    if (vintrel_) sampleBrowsers_.openQuickFolder(forPads, vintrel_->quickSampleDir().getText());
}
void VintrelEditor_c::padSampleFolderUp() {
    sampleBrowsers_.padFolderUp();
}
void VintrelEditor_c::loopSampleFolderUp() {
    sampleBrowsers_.loopFolderUp();
}

}  // namespace vintrel::gui
