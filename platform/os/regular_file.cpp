// Regular-file reading: the file is opened through RegularFileReader (without
// blocking, its kind checked on the open descriptor), then read in chunks up
// to the limit; or handed over as a C stream for readers that use one.
#include "platform/os/regular_file.h"

#include <unistd.h>

#include "platform/os/regular_file_reader.h"

namespace vintrel::os {

namespace {

int readAll(const RegularFileReader& file, size_t maxBytes, std::string& out) {
    char chunk[8192];
    for (;;) {
        const long long got = file.readAt(out.size(), chunk, sizeof chunk);
        if (got < 0) return kFileReadError;
        if (got == 0) return kFileRead;
        if (out.size() + static_cast<size_t>(got) > maxBytes) return kFileTooLarge;
        out.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace

int readRegularFile(const char* path, size_t maxBytes, std::string& out) {
    out.clear();
    RegularFileReader file;
    const int opened = file.open(path);
    if (opened != kFileRead) return opened;
    if (file.size() > maxBytes) return kFileTooLarge;
    const int result = readAll(file, maxBytes, out);
    if (result != kFileRead) out.clear();
    return result;
}

FILE* openRegularStream(const char* path, const char* mode) {
    const int fd = openRegularFile(path);
    if (fd < 0) return nullptr;
    FILE* stream = ::fdopen(fd, mode);
    if (stream == nullptr) ::close(fd);
    return stream;
}

}  // namespace vintrel::os
