// listFolder: the entries of one folder with their kinds, telling a folder
// that cannot be read from an empty one. Library folders are listed with it:
// a listing that failed must not pass for "every file is gone", or the files'
// catalogue entries would be dropped.
#pragma once

#include <string>
#include <vector>

namespace vintrel::os {

// What an entry names, links followed: a regular file, a folder, or anything
// else (a pipe, a device, a socket, a dangling link).
enum class EntryKind { kOther, kFile, kFolder };

struct ListedEntry {
    std::string name;
    EntryKind kind = EntryKind::kOther;
};

// Replaces `out` with the folder's entries in the order the file system
// returns them, "." and ".." left out. False, `out` emptied, when the folder
// cannot be opened or its reading fails part way.
bool listFolder(const char* path, std::vector<ListedEntry>& out);

}  // namespace vintrel::os
