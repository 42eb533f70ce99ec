// VintrelLibraryFiles: the library writers over the instrument, and the
// answers the saves share with the loads.
#include "gui/editor/librarian/vintrel_library_files.h"

#include "instrument/vintrel.h"

namespace GUI {

using Tool::Disk::Path_c;

bool VintrelLibraryFiles::isLibraryUsable(LibrarianKind kind) const {
    const Path_c folder = libraryFolder(kind);
    // An unset folder counts as unusable without asking the disk.
    return !folder.isEmpty() && folder.isDirectory();
}

Path_c VintrelLibraryFiles::libraryFolder(LibrarianKind kind) const {
    // Saves and loads resolve a kind's folder through one call, so both work in the same folder.
    return VintrelLibraryLoaders::libraryFolder(kind);
}

void VintrelLibraryFiles::updateSoundInfo(int sound) {
    VintrelLibraryLoaders::updateSoundInfo(sound);
}

void VintrelLibraryFiles::updateLoopSampleInfo(int slot) {
    VintrelLibraryLoaders::updateLoopSampleInfo(slot);
}

bool VintrelLibraryFiles::savePadFile(int sound, const Path_c& path) {
    // The writer's boolean result goes back to the saves, which use it to leave the library
    // unchanged when a write fails.
    return instrument().savePadFile(sound, path, true, false, false);
}

bool VintrelLibraryFiles::saveLoopFile(int slot, const Path_c& path) {
    return instrument().saveLoopFile(slot, path.c_str(), true, false);
}

bool VintrelLibraryFiles::saveKitFile(const Path_c& path) {
    return instrument().saveKitFile(path.c_str(), true, false);
}

}  // namespace GUI
