// LibraryScanState: what the scans of one process remember of each library
// folder: whether a first instance scanned it in full (later instances then
// only read its cache) and whether it exists or could be made (which allows
// its cache write and saving to it). Kept per folder, not per process, so that
// after the content root changes the first instance on the new root scans it
// in full. Read and written by the scans under their scan locks and by saves
// on other threads, so each access takes the state's own lock.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "framework/base/files/path.h"
#include "framework/base/threads/lock.h"

namespace Tool::Search {

class LibraryScanState {
public:
    bool isScanned(const Tool::Disk::Path_c& folder) const;
    void markScanned(const Tool::Disk::Path_c& folder);
    bool isUsable(const Tool::Disk::Path_c& folder) const;
    void markUsable(const Tool::Disk::Path_c& folder);

private:
    struct Flags {
        bool scanned = false;
        bool usable = false;
    };
    Flags flagsOf(const Tool::Disk::Path_c& folder) const;

    mutable std::mutex mutex_;
    std::map<std::string, Flags> folders_;
};

// The scans' shared state and their two locks, one process-wide set in the
// plug-in, a private set in tests.
struct LibraryScanShared {
    Lock_c& contentScanLock;
    Lock_c& midiScanLock;
    LibraryScanState& state;
};

// The plug-in library's set: its scan locks and one state for its lifetime.
LibraryScanShared processLibraryScanShared();

}  // namespace Tool::Search
