// LibrarySaveHost_i: what the library saves need of the instrument: whether
// a kind's library folder could be used at all, where it is, the info
// refreshes before a write and the three file writers, each answering
// whether the file was written (a writer shows its own error box).
#pragma once

#include "framework/base/files/path.h"
#include "framework/base/threads/process_globals.h"

namespace GUI {

class LibrarySaveHost_i {
public:
    virtual ~LibrarySaveHost_i() = default;
    // Set once the first content scan of the process found or made the folder.
    virtual bool isLibraryUsable(LibrarianKind kind) const = 0;
    virtual Tool::Disk::Path_c libraryFolder(LibrarianKind kind) const = 0;
    virtual void updateSoundInfo(int sound) = 0;
    virtual void updateLoopSampleInfo(int slot) = 0;
    virtual bool savePadFile(int sound, const Tool::Disk::Path_c& path) = 0;
    virtual bool saveLoopFile(int slot, const Tool::Disk::Path_c& path) = 0;
    virtual bool saveKitFile(const Tool::Disk::Path_c& path) = 0;
};

}  // namespace GUI
