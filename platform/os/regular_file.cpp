// Regular-file reading: open without blocking (a FIFO without a writer would
// otherwise hold the caller), fstat the open descriptor (so the check and the
// read concern the same file), then read in chunks up to the limit.
#include "platform/os/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vintrel::os {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

int readAll(int fd, size_t maxBytes, std::string& out) {
    char chunk[8192];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return kFileReadError;
        if (got == 0) return kFileRead;
        if (out.size() + static_cast<size_t>(got) > maxBytes) return kFileTooLarge;
        out.append(chunk, static_cast<size_t>(got));
    }
}

}  // namespace

int readRegularFile(const char* path, size_t maxBytes, std::string& out) {
    out.clear();
    if (path == nullptr || path[0] == '\0') return kFileMissing;
    const Descriptor file(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return kFileMissing;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) return kFileReadError;
    if (!S_ISREG(info.st_mode)) return kFileNotRegular;
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes) {
        return kFileTooLarge;
    }
    const int result = readAll(file.get(), maxBytes, out);
    if (result != kFileRead) out.clear();
    return result;
}

}  // namespace vintrel::os
