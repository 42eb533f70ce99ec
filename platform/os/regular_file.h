// Reading a whole small file that must be a regular file. Paths that come from
// projects and presets may name a pipe, a device or a folder; opening such a
// name must neither block nor read without end, so the file is opened without
// waiting, checked to be a regular file and read only up to a size limit.
#pragma once

#include <cstddef>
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

}  // namespace vintrel::os
