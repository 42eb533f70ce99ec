// Where a zone's stored file name is opened. Library saves store a pad's
// samples as paths relative to the pad library's parent ("KQ V Pads/1/x.wav"),
// so that a content folder can move as a whole; such a path is looked for
// under each search folder in turn. A stored name never reaches outside the
// folders it is joined under: a name with a ".." component is not resolved.
#pragma once

#include "framework/base/files/path.h"

// An absolute or empty path as it is. A relative one joined under the first
// absolute folder of the list where it names a file (a name differing only
// in case counts); the path as it is when none does or it holds "..".
Tool::Disk::Path_c resolveSamplePath(const Tool::Disk::Path_c& stored,
                                     const Tool::Disk::PathList& searchFolders);
