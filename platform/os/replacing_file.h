// ReplacingFile: a file written beside its target and put in its place only
// when every byte was written and synced. A reader sees the old file or the
// new one, never a truncated one; on any failure the old file is untouched and
// nothing of the attempt is left behind. For files written in pieces, such as
// sample files too large to build in memory first.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace vintrel::os {

class ReplacingFile {
public:
    ReplacingFile() = default;
    // Abandons a file that was opened but not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file beside `path` (exclusively, given `mode`).
    // False when the folder does not allow it or `path` names a folder.
    bool open(const std::string& path, unsigned mode);
    // Writes every byte; false on failure, and every later write and the
    // commit fail too, so a caller may check once at the end.
    bool write(const void* data, size_t count);
    // A C stream over the temporary file, for writers that use one (instead
    // of write); owned here: commit flushes it and fails on its errors,
    // abandon drops it. Null when nothing is open.
    FILE* stream();
    // Syncs and closes the temporary file and renames it over the target (a
    // link there is replaced, not written through).
    // False on any failure, after removing the temporary file.
    bool commit();
    // Closes and removes the temporary file; the target stays as it was.
    void abandon();

private:
    bool closeStream();

    std::string path_;
    std::string temporary_;
    int fd_ = -1;
    FILE* stream_ = nullptr;
    bool failed_ = false;
};

}  // namespace vintrel::os
