// POSIX implementation of ReplacingFile: mkostemp beside the target, fchmod,
// write everything, fsync, close, rename.
#include "platform/os/replacing_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/os/file_system.h"

namespace vintrel::os {

ReplacingFile::~ReplacingFile() {
    abandon();
}

bool ReplacingFile::open(const std::string& path, unsigned mode) {
    // Dropping any earlier attempt first means reopening never leaves a stale temporary file or
    // descriptor behind.
    abandon();
    bool isFolder = false;
    if (path.empty() || (pathStatus(path.c_str(), &isFolder) == kPathExists && isFolder)) {
        return false;
    }
    // mkostemp fills in the six X's and creates the file exclusively; keeping it in the target's
    // folder lets the final rename stay within one file system.
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // The fields are set before fchmod so that abandon, on its failure, knows which temporary file
    // to remove.
    path_ = path;
    temporary_ = temporary;
    fd_ = fd;
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        abandon();
        return false;
    }
    return true;
}

bool ReplacingFile::write(const void* data, size_t count) {
    if (fd_ < 0 || failed_) return false;
    failed_ = !writeAll(fd_, data, count);
    return !failed_;
}

FILE* ReplacingFile::stream() {
    if (stream_ != nullptr || fd_ < 0) return stream_;
    // The stream gets a duplicate descriptor, so fclose in closeStream leaves fd_ open for the
    // fsync in commit.
    const int copy = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return nullptr;
    stream_ = ::fdopen(copy, "wb");
    if (stream_ == nullptr) ::close(copy);
    return stream_;
}

// The stream's buffered bytes reach the file before it is synced; a stream
// that saw an error fails the commit.
bool ReplacingFile::closeStream() {
    if (stream_ == nullptr) return true;
    bool ok = std::fflush(stream_) == 0 && std::ferror(stream_) == 0;
    ok = std::fclose(stream_) == 0 && ok;
    stream_ = nullptr;
    return ok;
}

bool ReplacingFile::commit() {
    if (fd_ < 0) return false;
    // The stream is flushed before fsync so that its buffered bytes are part of what is synced.
    failed_ = !closeStream() || failed_;
    bool ok = !failed_ && ::fsync(fd_) == 0;
    // close can report a write error too, so its result counts; fd_ is cleared either way.
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && ::rename(temporary_.c_str(), path_.c_str()) == 0;
    // Any failure removes the temporary file; the target is touched only by a successful rename.
    if (!ok) ::unlink(temporary_.c_str());
    temporary_.clear();
    return ok;
}

void ReplacingFile::abandon() {
    closeStream();
    if (fd_ >= 0) ::close(fd_);
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    fd_ = -1;
    temporary_.clear();
    // Clearing failed_ lets a later open on the same object start with writes allowed again.
    failed_ = false;
}

}  // namespace vintrel::os
