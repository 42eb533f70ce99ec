// RegularFileReader: an open regular file read piece by piece at any offset.
// Sample files are too large to read whole, yet their paths come from kits and
// projects and may name a pipe, a device or a folder; such a name must be
// refused at once instead of blocking or reading without end, so the file is
// opened without waiting and its kind checked on the open descriptor.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vintrel::os {

class RegularFileReader {
public:
    RegularFileReader() = default;
    ~RegularFileReader();
    RegularFileReader(const RegularFileReader&) = delete;
    RegularFileReader& operator=(const RegularFileReader&) = delete;

    // Opens the file (closing one still open) and answers kFileRead, or
    // kFileMissing, kFileNotRegular or kFileReadError of regular_file.h.
    int open(const char* path);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // The size the file had when it was opened.
    uint64_t size() const { return size_; }
    // Reads up to count bytes from offset, resuming after signals and short
    // reads: the number read (fewer only at the end of the file), or -1 on a
    // read error or without an open file.
    long long readAt(uint64_t offset, void* out, size_t count) const;

private:
    int fd_ = -1;
    uint64_t size_ = 0;
};

}  // namespace vintrel::os
