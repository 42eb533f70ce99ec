// LibraryKindInfo: what tells the pad, loop, kit and MIDI libraries apart in
// the scans: the file extensions, the listing cap, the scan's trace and the
// box shown when the library folder cannot be made.
#pragma once

#include "framework/base/files/path.h"

namespace Tool::Search {

struct LibraryKindInfo {
    const char* extensions;  // blank-separated words, compared without case
    int maxFiles;
    const char* scanTrace;
    const char* folderLine;
    const char* consequenceLine;
};

extern const LibraryKindInfo kPadLibrary;
extern const LibraryKindInfo kLoopLibrary;
extern const LibraryKindInfo kKitLibrary;
extern const LibraryKindInfo kMidiLibrary;

// The error box for a library folder that neither exists nor can be made.
void showFolderError(const LibraryKindInfo& info, const Tool::Disk::Path_c& folder);

// The folder is there, or was made now; a plain file in its place is neither.
bool folderIsUsable(const Tool::Disk::Path_c& folder);

}  // namespace Tool::Search
