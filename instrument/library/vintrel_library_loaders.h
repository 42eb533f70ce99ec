// VintrelLibraryLoaders: the library loads' view of the instrument: its
// library folders, its pad, loop and kit loaders, the info refreshes after a
// load and the parts that hold the search fields and the names a load sets.
// The window editor's librarian and the editor object without a window load
// through this one view, so a load is the same with or without a window.
#pragma once

#include "instrument/library/library_load_host.h"
#include "instrument/library/library_search_parts.h"

class Vintrel_c;

class VintrelLibraryLoaders : public LibraryLoadHost_i, public LibrarySearchParts_i {
public:
    explicit VintrelLibraryLoaders(Vintrel_c& instrument) : instrument_(instrument) {}

    Tool::Disk::Path_c libraryFolder(LibrarianKind kind) const override;
    int readProgramFile(int sound, const Tool::Disk::Path_c& path) override;
    bool loadLoopFile(int slot, const Tool::Disk::Path_c& path) override;
    int loadKitFile(const Tool::Disk::Path_c& path) override;
    void updateSoundInfo(int sound) override;
    void updateLoopSampleInfo(int slot) override;
    void refreshEditor() override;

    Part_c& soundPart() override;
    Part_c& loopSlicer(int slot) override;
    Part_c& kitPart() override;
    Part_c& groovePlayer() override;

protected:
    Vintrel_c& instrument() const { return instrument_; }

private:
    Vintrel_c& instrument_;
};
