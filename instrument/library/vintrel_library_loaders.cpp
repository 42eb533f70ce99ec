// VintrelLibraryLoaders: the library loads' view, forwarding to Vintrel_c.
#include "instrument/library/vintrel_library_loaders.h"

#include "framework/engine/host/synth_hand_over_scope.h"
#include "instrument/content/content_folders.h"
#include "instrument/vintrel.h"

using Tool::Disk::Path_c;

Path_c VintrelLibraryLoaders::libraryFolder(LibrarianKind kind) const {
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

// A pad load holds rendering off until it is done: the loader rebuilds the
// sound, routes and zones that a block in progress reads. The loop and kit
// loaders hold it off themselves.
int VintrelLibraryLoaders::readProgramFile(int sound, const Path_c& path) {
    Synth::HandOverScope handOver(instrument_);
    if (!handOver.held()) return 0;
    return instrument_.loadPadFile(sound, path);
}

bool VintrelLibraryLoaders::loadLoopFile(int slot, const Path_c& path) {
    return instrument_.loadLoopFile(slot, path);
}

int VintrelLibraryLoaders::loadKitFile(const Path_c& path) {
    return instrument_.loadFile(path);
}

void VintrelLibraryLoaders::updateSoundInfo(int sound) {
    instrument_.updateSoundInfo(sound);
}

void VintrelLibraryLoaders::updateLoopSampleInfo(int slot) {
    instrument_.updateLoopSampleInfo(slot);
}

void VintrelLibraryLoaders::refreshEditor() {
    instrument_.refreshEditor();
}

Part_c& VintrelLibraryLoaders::soundPart() {
    return instrument_.soundSettings();
}

Part_c& VintrelLibraryLoaders::loopSlicer(int slot) {
    return instrument_.loopSlicer(slot);
}

Part_c& VintrelLibraryLoaders::kitPart() {
    return instrument_.kitSettings();
}

Part_c& VintrelLibraryLoaders::groovePlayer() {
    return instrument_.groovePlayer(0);
}
