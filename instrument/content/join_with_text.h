// joinWithText: a text made a path (cleaned, its absolute flag set) and
// joined to a base path, as the editor's messages and commands and the
// content-root reaction build paths from texts.
#pragma once

#include "framework/base/files/path.h"

inline Tool::Disk::Path_c joinWithText(const Tool::Disk::Path_c& base, const char* text) {
    return Tool::Disk::joinPaths(base, Tool::Disk::Path_c(text));
}
