// UserSamplePath_c: one user sample folder as the instrument lists it, a path
// and the name shown for it. The process-wide list of these lets every
// instance in the host see the folders another instance added.
#pragma once

#include "framework/base/files/path.h"
#include "framework/base/text/text_string.h"

struct UserSamplePath_c {
    Tool::Disk::Path_c path;
    TextString name;

    bool operator==(const UserSamplePath_c& other) const {
        return path == other.path && name == other.name;
    }
};
