// Where a zone's stored file name is opened. Library saves store a pad's
// samples as paths relative to the pad library's parent ("KQ V Pads/1/x.wav"),
// so that a content folder can move as a whole; such a path is looked for
// under each search folder in turn. A file that is not where a kit says (a
// moved folder, another machine's drive-letter path) is looked for by the
// tails of its path, its name last, in the search folders. A stored name never reaches outside the
// folders it is joined under: a name with a ".." component is not joined.
#pragma once

#include <string>

#include "framework/base/files/path.h"

// The name a zone keeps for a name it is given: an absolute name of an
// existing file as it stands, uncleaned (a file may be named with '?', '*',
// '|', '"' or ':', which cleaning would drop and so name another file); any
// other name cleaned as every outside path is, so that a stored Windows path
// is still looked for under the search folders.
std::string sampleNameAsGiven(const char* text);

// An empty path, and an absolute one that names a file, as they are. Else
// the first file found joined under an absolute search folder: the path as
// stored (without its root or drive), then ever shorter tails of it down to
// its file name, each under every folder in turn, tails holding ".." passed
// over; a name differing only in case counts. The path as it is when nothing
// is found.
Tool::Disk::Path_c resolveSamplePath(const Tool::Disk::Path_c& stored,
                                     const Tool::Disk::PathList& searchFolders);

// The file to open for a name a zone keeps: an absolute name of an existing
// file as it stands, any other as resolveSamplePath finds its cleaned path.
std::string sampleFileToOpen(const std::string& name, const Tool::Disk::PathList& searchFolders);
