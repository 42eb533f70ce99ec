// VintrelLibraryFiles: the library saves' and loads' view of the instrument:
// the loads' view of the instrument layer, and the writers with the options
// a library file is written with: samples copied into the pad library's
// type folders (pads, kits) or beside the file (loops), nothing converted or
// exported.
#pragma once

#include "gui/editor/librarian/library_save_host.h"
#include "instrument/library/vintrel_library_loaders.h"

class Vintrel_c;

namespace GUI {

class VintrelLibraryFiles : public VintrelLibraryLoaders, public LibrarySaveHost_i {
public:
    explicit VintrelLibraryFiles(Vintrel_c& instrument) : VintrelLibraryLoaders(instrument) {}

    // A kind's folder is usable while it is a folder.
    bool isLibraryUsable(LibrarianKind kind) const override;
    // The saves ask what the loads ask: the loads' answers.
    Tool::Disk::Path_c libraryFolder(LibrarianKind kind) const override;
    void updateSoundInfo(int sound) override;
    void updateLoopSampleInfo(int slot) override;
    bool savePadFile(int sound, const Tool::Disk::Path_c& path) override;
    bool saveLoopFile(int slot, const Tool::Disk::Path_c& path) override;
    bool saveKitFile(const Tool::Disk::Path_c& path) override;
};

}  // namespace GUI
