// POSIX implementation of RegularFileReader and of the regular-file open it
// shares with the stream and copy users: open without blocking (a FIFO without
// a writer would otherwise hold the caller), fstat the open descriptor (so the
// check and the reads concern the same file), then pread.
#include "platform/os/regular_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/os/regular_file.h"

namespace vintrel::os {

RegularFileReader::~RegularFileReader() {
    close();
}

int openRegularFile(const char* path, uint64_t* size) {
    if (path == nullptr || path[0] == '\0') return kFileMissing;
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return kFileMissing;
    struct stat info {};
    const int result = ::fstat(fd, &info) != 0  ? kFileReadError
                       : !S_ISREG(info.st_mode) ? kFileNotRegular
                       : info.st_size < 0       ? kFileReadError
                                                : kFileRead;
    const int flags = result == kFileRead ? ::fcntl(fd, F_GETFL) : -1;
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return result != kFileRead ? result : kFileReadError;
    }
    if (size != nullptr) *size = static_cast<uint64_t>(info.st_size);
    return fd;
}

int RegularFileReader::open(const char* path) {
    close();
    uint64_t size = 0;
    const int fd = openRegularFile(path, &size);
    if (fd < 0) return fd;
    fd_ = fd;
    size_ = size;
    return kFileRead;
}

void RegularFileReader::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    size_ = 0;
}

long long RegularFileReader::readAt(uint64_t offset, void* out, size_t count) const {
    if (fd_ < 0 || (out == nullptr && count > 0)) return -1;
    char* bytes = static_cast<char*>(out);
    size_t done = 0;
    while (done < count) {
        const uint64_t at = offset + done;
        if (at > static_cast<uint64_t>(INT64_MAX)) break;
        const ssize_t got = ::pread(fd_, bytes + done, count - done, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<size_t>(got);
    }
    return static_cast<long long>(done);
}

}  // namespace vintrel::os
