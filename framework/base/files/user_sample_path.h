// UserSamplePath_c: one user sample folder as the instrument lists it, a path
// and the name shown for it. The process-wide list of these lets every
// instance in the host see the folders another instance added.
#pragma once

#include "framework/base/files/path.h"
#include "framework/base/text/text_string.h"

struct UserSamplePath_c {
    Tool::Disk::Path_c path;
    TextString name;

    // The entry's line in the user's folder list: path, '|', name, each a
    // single blank when empty (a name of blanks counts as empty). Nothing is
    // escaped, so a bar inside a path or name makes a line that will not parse.
    TextString formatConfigLine() const;
    // Fills the entry from a line of exactly two bar-separated runs (the path
    // as written when that folder exists, else cleaned; the name trimmed);
    // otherwise empties it and answers false.
    bool parseConfigLine(const TextString& line);

    bool operator==(const UserSamplePath_c& other) const {
        return path == other.path && name == other.name;
    }
};
