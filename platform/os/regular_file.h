// Reading a whole small file that must be a regular file. Paths that come from
// projects and presets may name a pipe, a device or a folder; opening such a
// name must neither block nor read without end, so the file is opened without
// waiting, checked to be a regular file and read only up to a size limit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace vintrel::os {

// Result codes of readRegularFile.
inline constexpr int kFileRead = 0;
inline constexpr int kFileMissing = -1;     // cannot be opened
inline constexpr int kFileNotRegular = -2;  // a folder, pipe, device or socket
inline constexpr int kFileTooLarge = -3;    // more than maxBytes
inline constexpr int kFileReadError = -4;

// Replaces out with the file's bytes and answers kFileRead, or answers one of
// the negative codes and leaves out empty.
int readRegularFile(const char* path, size_t maxBytes, std::string& out);

// Opens the file for reading only when it is a regular file: opened without
// waiting, its kind checked on the open descriptor, then set back to ordinary
// blocking reads. The descriptor (size receives the file's size), or
// kFileMissing, kFileNotRegular or kFileReadError.
int openRegularFile(const char* path, uint64_t* size = nullptr);

// The same as a C stream opened in a reading mode ("rb", "r"); null when the
// path is refused or does not open.
FILE* openRegularStream(const char* path, const char* mode);

}  // namespace vintrel::os
