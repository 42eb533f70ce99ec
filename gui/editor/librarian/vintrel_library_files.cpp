#include "gui/editor/librarian/vintrel_library_files.h"

#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/content/content_folders.h"
#include "instrument/vintrel.h"

namespace GUI {

using Tool::Disk::Path_c;

bool VintrelLibraryFiles::isLibraryUsable(LibrarianKind kind) const {
    const Path_c folder = libraryFolder(kind);
    return !folder.isEmpty() && folder.isDirectory();
}

Path_c VintrelLibraryFiles::libraryFolder(LibrarianKind kind) const {
    switch (kind) {
        case LibrarianKind::kPad:
            return instrument_.folders().path(ContentFolders::kPads);
        case LibrarianKind::kLoop:
            return instrument_.folders().path(ContentFolders::kLoops);
        case LibrarianKind::kKit:
            return instrument_.folders().path(ContentFolders::kKits);
        case LibrarianKind::kMidiGroove:
            return instrument_.folders().path(ContentFolders::kMidi);
    }
    return Path_c();
}

void VintrelLibraryFiles::updateSoundInfo(int sound) {
    instrument_.updateSoundInfo(sound);
}

void VintrelLibraryFiles::updateLoopSampleInfo(int slot) {
    instrument_.updateLoopSampleInfo(slot);
}

bool VintrelLibraryFiles::savePadFile(int sound, const Path_c& path) {
    return instrument_.savePadFile(sound, path, true, false, false);
}

bool VintrelLibraryFiles::saveLoopFile(int slot, const Path_c& path) {
    return instrument_.saveLoopFile(slot, path.c_str(), true, false);
}

bool VintrelLibraryFiles::saveKitFile(const Path_c& path) {
    return instrument_.saveKitFile(path.c_str(), true, false);
}

// A pad or loop load holds rendering off until it is done: the loaders
// rebuild the sounds, routes and zones that a block in progress reads. The
// kit loader holds it off itself.
int VintrelLibraryFiles::readProgramFile(int sound, const Path_c& path) {
    Synth::HandOverScope handOver(instrument_);
    if (!handOver.held()) return 0;
    return instrument_.loadPadFile(sound, path);
}

bool VintrelLibraryFiles::loadLoopFile(int slot, const Path_c& path) {
    Synth::HandOverScope handOver(instrument_);
    if (!handOver.held()) return false;
    return instrument_.loadLoopFile(slot, path);
}

int VintrelLibraryFiles::loadKitFile(const Path_c& path) {
    return instrument_.loadFile(path);
}

void VintrelLibraryFiles::refreshEditor() {
    instrument_.refreshEditor();
}

}  // namespace GUI
