// VintrelLibraryFiles: the library saves' and loads' view of the instrument,
// forwarding to Vintrel_c's folders, loaders and writers with the options a
// library file is written with: samples copied into the pad library's type
// folders (pads, kits) or beside the file (loops), nothing converted or
// exported.
#pragma once

#include "gui/editor/librarian/library_load_host.h"
#include "gui/editor/librarian/library_save_host.h"

class Vintrel_c;

namespace GUI {

class VintrelLibraryFiles : public LibrarySaveHost_i, public LibraryLoadHost_i {
public:
    explicit VintrelLibraryFiles(Vintrel_c& instrument) : instrument_(instrument) {}

    // A kind's folder is usable while it is a folder.
    bool isLibraryUsable(LibrarianKind kind) const override;
    Tool::Disk::Path_c libraryFolder(LibrarianKind kind) const override;
    void updateSoundInfo(int sound) override;
    void updateLoopSampleInfo(int slot) override;
    bool savePadFile(int sound, const Tool::Disk::Path_c& path) override;
    bool saveLoopFile(int slot, const Tool::Disk::Path_c& path) override;
    bool saveKitFile(const Tool::Disk::Path_c& path) override;
    int readProgramFile(int sound, const Tool::Disk::Path_c& path) override;
    bool loadLoopFile(int slot, const Tool::Disk::Path_c& path) override;
    int loadKitFile(const Tool::Disk::Path_c& path) override;
    void refreshEditor() override;

private:
    Vintrel_c& instrument_;
};

}  // namespace GUI
