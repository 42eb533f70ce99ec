// The editor object's librarian services: the instrument's searches, list
// shows, loads, saves, previews' ends, performance-set fills and content
// scan, each handed to the librarian the editor owns. An editor without an
// instrument has none, and then they do nothing.
#include "gui/editor/vintrel_editor.h"
#include "instrument/vintrel.h"

namespace vintrel::gui {

// Runs from librarian_'s member initializer, after vintrel_ is set. A null instrument leaves
// librarian_ empty, so every service below does nothing. The engines are handed over in the order
// pad, loop, kit, MIDI.
std::unique_ptr<GUI::VintrelLibrarian> VintrelEditor_c::makeLibrarian() {
    if (vintrel_ == nullptr) return nullptr;
    return std::make_unique<GUI::VintrelLibrarian>(
        *vintrel_,
        GUI::LibrarianSearches::Engines{padEngine_, loopEngine_, kitEngine_, midiEngine_}, *this);
}

// The pointers are passed on as given, null ones included; nothing happens without a librarian.
void VintrelEditor_c::setLibrarianLists(const GUI::LibrarianSearches::Browsers& browsers,
                                        GUI::PerformanceSetRecord_i* performanceSet) {
    if (librarian_) librarian_->setLists(browsers, performanceSet);
}

// The librarian list is shown even while the window is closed; the sample browser slot is touched
// only when the editor is open.
void VintrelEditor_c::showPadList(int pad, bool withSampleBrowser) {
    if (librarian_) librarian_->searches().showPadList(pad, withSampleBrowser);
    if (withSampleBrowser && isEditorOpen()) sampleBrowsers_.showPadSlot(pad, false);
}

void VintrelEditor_c::showLoopList(int loop, bool withSampleBrowser) {
    if (librarian_) librarian_->searches().showLoopList(loop, withSampleBrowser);
    if (withSampleBrowser && isEditorOpen()) sampleBrowsers_.showLoopSlot(loop, false);
}

// The loop menus write into the slicer of the loop whose page is shown.
void VintrelEditor_c::setLoopSearchHelperTarget(int loop) {
    // vintrel_ is used unchecked here, since librarian_ exists only when an instrument was given
    // at construction. Loops outside 0 to kLoopSlots - 1 are ignored.
    if (!librarian_ || loop < 0 || loop >= Vintrel_c::kLoopSlots) return;
    GUI::SearchHelpers& helpers = librarian_->helpers();
    WaveSlicer_c& slicer = vintrel_->loopSlicer(loop);
    helpers.loopDescription.setTarget(&slicer, WaveSlicer_c::kSLoopDescription, 0);
    helpers.loopUser1.setTarget(&slicer, WaveSlicer_c::kSUser1, 0);
}

void VintrelEditor_c::sendListSwitchEvents(int state) {
    if (librarian_) librarian_->sendListSwitchEvents(state);
}

// Every search runs with the selection cleared, as the page buttons need.
void VintrelEditor_c::searchPads(int pad, bool) {
    if (librarian_) librarian_->searches().searchPads(pad);
}

void VintrelEditor_c::searchLoops(int loop, bool) {
    if (librarian_) librarian_->searches().searchLoops(loop);
}

void VintrelEditor_c::searchKits() {
    if (librarian_) librarian_->searches().searchKits();
}

void VintrelEditor_c::searchMidiGrooves() {
    if (librarian_) librarian_->searches().searchMidiGrooves();
}

void VintrelEditor_c::resetPadSearch(int pad) {
    if (librarian_) librarian_->searches().resetPadSearch(pad);
}

void VintrelEditor_c::resetLoopSearch(int loop) {
    if (librarian_) librarian_->searches().resetLoopSearch(loop);
}

void VintrelEditor_c::resetKitSearch() {
    if (librarian_) librarian_->searches().resetKitSearch();
}

void VintrelEditor_c::resetMidiSearch() {
    if (librarian_) librarian_->searches().resetMidiSearch();
}

// The kit name is converted through its C string into a TextString before stepping.
void VintrelEditor_c::stepKit(const std::string& kitName, bool next) {
    if (librarian_) librarian_->loads().stepKit(TextString(kitName.c_str()), next);
}

void VintrelEditor_c::stepMidiGroove(const std::string& groovePath, bool next) {
    if (librarian_) librarian_->loads().stepMidiGroove(TextString(groovePath.c_str()), next);
}

void VintrelEditor_c::scanContent() {
    if (librarian_) librarian_->scanContent();
}

void VintrelEditor_c::fillSearchHelpers() {
    if (librarian_) librarian_->fillSearchHelpers();
}

void VintrelEditor_c::loadKitFromLibrary(const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->loads().loadKitFromLibrary(path);
}

void VintrelEditor_c::loadLoopFromLibrary(int loop, const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->loads().loadLoopFromLibrary(loop, path);
}

void VintrelEditor_c::loadPadFromLibrary(int pad, const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->loads().loadPadFromLibrary(pad, path);
}

// Unlike the other loads, this runs inside an EditorCallScope over the instrument, which lasts
// until the function returns.
void VintrelEditor_c::loadSelectedPadRow(int pad) {
    if (!librarian_) return;
    EditorCallScope scope(instrument());
    librarian_->loadSelectedPadRow(pad);
}

void VintrelEditor_c::savePadToLibrary(int pad, const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->saves().savePadToLibrary(pad, path);
}

void VintrelEditor_c::saveLoopToLibrary(int loop, const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->saves().saveLoopToLibrary(loop, path);
}

void VintrelEditor_c::saveKitToLibrary(const Tool::Disk::Path_c& path) {
    if (librarian_) librarian_->saves().saveKitToLibrary(path);
}

// Every performance-set call reads the librarian's performanceSetShown flag at the time of the
// call.
void VintrelEditor_c::refreshPerformanceSetView() {
    if (librarian_) librarian_->performanceSet().refresh(librarian_->performanceSetShown());
}

void VintrelEditor_c::putKitIntoPerformanceSet(bool advance) {
    if (librarian_) librarian_->performanceSet().putKit(advance, librarian_->performanceSetShown());
}

void VintrelEditor_c::putKitResultsIntoPerformanceSet() {
    if (librarian_) librarian_->performanceSet().putKitResults(librarian_->performanceSetShown());
}

// The list widget, which outlives windows once built, is refilled from the instrument's set even
// with the window closed. It exists only after a build, which needs an instrument, so vintrel_ is
// not null here.
void VintrelEditor_c::clearPerformanceSet() {
    if (librarian_) librarian_->performanceSet().clearAll(librarian_->performanceSetShown());
    if (performanceList_) performanceList_->replaceEntries(vintrel_->performanceSet(), true);
}

// Unlike clearPerformanceSet, this does not refill performanceList_.
void VintrelEditor_c::clearPerformanceSetEntry() {
    if (librarian_) librarian_->performanceSet().clearEntry(librarian_->performanceSetShown());
}

}  // namespace vintrel::gui
