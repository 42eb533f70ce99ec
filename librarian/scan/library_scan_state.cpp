// Per-folder scan flags and the process-wide set.
#include "librarian/scan/library_scan_state.h"

#include "framework/base/threads/process_globals.h"

namespace Tool::Search {

// A folder never marked gets default Flags, both false, and no entry is added; the copy is taken
// under the lock and read after its release.
LibraryScanState::Flags LibraryScanState::flagsOf(const Tool::Disk::Path_c& folder) const {
    std::lock_guard<std::mutex> hold(mutex_);
    const auto found = folders_.find(folder.getText());
    return found == folders_.end() ? Flags{} : found->second;
}

bool LibraryScanState::isScanned(const Tool::Disk::Path_c& folder) const {
    return flagsOf(folder).scanned;
}

bool LibraryScanState::isUsable(const Tool::Disk::Path_c& folder) const {
    return flagsOf(folder).usable;
}

void LibraryScanState::markScanned(const Tool::Disk::Path_c& folder) {
    std::lock_guard<std::mutex> hold(mutex_);
    // operator[] makes the folder's entry on the first mark; the other flag keeps its value, so
    // scanned and usable are set independently.
    folders_[folder.getText()].scanned = true;
}

void LibraryScanState::markUsable(const Tool::Disk::Path_c& folder) {
    std::lock_guard<std::mutex> hold(mutex_);
    folders_[folder.getText()].usable = true;
}

LibraryScanShared processLibraryScanShared() {
    // A function-local static, built on the first call and shared by every later caller in the
    // process, while both locks come from the process globals.
    static LibraryScanState state;
    ProcessGlobals& globals = processGlobals();
    return {globals.contentScanLock, globals.midiScanLock, state};
}

}  // namespace Tool::Search
