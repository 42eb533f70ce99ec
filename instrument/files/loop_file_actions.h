// LoopFileActions: the loop-file save and load that the loop slots' text
// parameters ask for. The instrument's loop files provide both with these
// signatures; without them a save or load answers false and changes nothing.
#pragma once

#include "framework/base/files/path.h"

class LoopFileActions {
public:
    virtual ~LoopFileActions() = default;
    // Writes loop slot k (0..5) to the file at path; true when it was written.
    virtual bool saveLoopFile(int /*k*/, const char* /*path*/, bool /*copySample*/,
                              bool /*asD4T*/) {
        return false;
    }
    // Reads the loop file at path into slot k (0..5); true when it was loaded.
    virtual bool loadLoopFile(int /*k*/, Tool::Disk::Path_c /*path*/) { return false; }
};
