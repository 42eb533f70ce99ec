// LibraryLoadHost_i: what the library loads need of the instrument: its
// library folders, its three loaders (each telling whether the file loaded),
// the info refreshes after a load and the editor refresh.
#pragma once

#include "framework/base/files/path.h"
#include "framework/base/threads/process_globals.h"

class LibraryLoadHost_i {
public:
    virtual ~LibraryLoadHost_i() = default;
    virtual Tool::Disk::Path_c libraryFolder(LibrarianKind kind) const = 0;
    // The pad-file reader into sound 0..50: 0 when the program stayed as it
    // was, which an error box naming the file reports.
    virtual int readProgramFile(int sound, const Tool::Disk::Path_c& path) = 0;
    virtual bool loadLoopFile(int slot, const Tool::Disk::Path_c& path) = 0;
    // The kit loader: non-zero when the kit was loaded.
    virtual int loadKitFile(const Tool::Disk::Path_c& path) = 0;
    virtual void updateSoundInfo(int sound) = 0;
    virtual void updateLoopSampleInfo(int slot) = 0;
    virtual void refreshEditor() = 0;
};
