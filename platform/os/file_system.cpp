// POSIX implementation of the file-system calls.
#include "platform/os/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/os/regular_file.h"
#include "platform/os/replacing_file.h"

namespace vintrel::os {
namespace {

// A null or empty path counts as no path at all, and each public call below checks it before
// asking the system anything.
bool isEmpty(const char* path) {
    return path == nullptr || path[0] == '\0';
}

bool entryIsFolder(const char* folder, const dirent* entry) {
    if (entry->d_type == DT_DIR) return true;
    if (entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK) return false;
    // The file system did not say, or the entry is a link: ask for what it names.
    bool isFolder = false;
    // The entry's name is relative to the folder being read, so the full path is built; pathStatus
    // follows links, so a link to a folder counts as a folder.
    const std::string full = std::string(folder) + "/" + entry->d_name;
    return pathStatus(full.c_str(), &isFolder) == kPathExists && isFolder;
}

// The folder part of a path: "." without a slash, "/" for one at the root.
std::string folderPart(const std::string& path) {
    // For "/a/b" this answers "/a", for "/b" it answers "/", and for "b" it answers ".".
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The folder with its links and dot entries resolved; empty when it cannot be.
std::string resolvedFolder(const std::string& folder) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

// True when the folder holding `path` is `folder` or lies below it.
bool liesWithin(const std::string& path, const std::string& folder) {
    // Both folders are resolved, so a link or ".." in either is judged by the real folder it
    // reaches; when either cannot be resolved (a missing folder, say), the answer is false.
    const std::string base = resolvedFolder(folder);
    const std::string holder = resolvedFolder(folderPart(path));
    if (base.empty() || holder.empty()) return false;
    if (holder == base) return true;
    // The added slash keeps "/data/kits2" from passing as lying within "/data/kits"; the root
    // already ends in one, so it is kept as it is.
    const std::string prefix = base == "/" ? base : base + "/";
    return holder.compare(0, prefix.size(), prefix) == 0;
}

// Copies every byte from one descriptor to the other.
bool copyBytes(int in, int out) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(in, block, sizeof(block));
        // A read cut short by a signal is retried; a read of 0 bytes is the end of the file.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!writeAll(out, block, static_cast<size_t>(got))) return false;
    }
}

// Moves `from` to `to` only when nothing exists at `to`.
bool renameNoReplace(const char* from, const char* to) {
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    // EINVAL (the file system lacks the flag) and ENOSYS (the call is missing) fall through to the
    // fallback; any other error, EEXIST included, is final.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without that rename: a hard link also refuses an existing target.
    if (::link(from, to) == 0) {
        ::unlink(from);
        return true;
    }
    // When the link failed for any other reason, a plain rename is the last try, and only when
    // nothing is found at the target.
    if (errno == EEXIST || pathStatus(to) != kPathMissing) return false;
    return ::rename(from, to) == 0;
}

std::string tempNameBeside(const char* target) {
    std::string name(target);
    const size_t slash = name.rfind('/');
    const size_t cut = slash == std::string::npos ? 0 : slash + 1;
    // "/a/kit.wav" becomes "/a/.kit.wav.part-XXXXXX", and mkostemp replaces the six X's. The file
    // lies in the target's own folder, so the later rename stays on one file system.
    return name.substr(0, cut) + "." + name.substr(cut) + ".part-XXXXXX";
}

}  // namespace

bool writeAll(int fd, const void* data, size_t count) {
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes while bytes remain counts as failure, so the loop cannot spin
        // forever.
        if (written <= 0) return false;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
    return true;
}

int pathStatus(const char* path, bool* isFolder) {
    // isFolder is cleared first, so the caller reads false for every answer other than
    // kPathExists.
    if (isFolder) *isFolder = false;
    if (isEmpty(path)) return kPathMissing;
    struct stat info {};
    if (::stat(path, &info) == 0) {
        if (isFolder) *isFolder = S_ISDIR(info.st_mode);
        return kPathExists;
    }
    switch (errno) {
        case ENOENT:
        // ENOTDIR means a part of the path on the way is not a folder, so the path counts as
        // missing.
        case ENOTDIR:
            return kPathMissing;
        case EACCES:
        case EPERM:
            return kPathDenied;
        default:
            return kPathError;
    }
}

std::vector<FolderEntry> readFolder(const char* path) {
    std::vector<FolderEntry> entries;
    if (isEmpty(path)) return entries;
    DIR* folder = ::opendir(path);
    if (folder == nullptr) return entries;
    // readdir answers null both at the end and on an error, so a failed read ends the list the
    // same way its end does.
    while (const dirent* entry = ::readdir(folder)) {
        entries.push_back({entry->d_name, entryIsFolder(path, entry)});
    }
    ::closedir(folder);
    return entries;
}

bool makeFolder(const char* path) {
    if (isEmpty(path)) return false;
    if (::mkdir(path, 0777) == 0) return true;
    bool isFolder = false;
    // An existing folder counts as made; an existing file or other entry of that name does not.
    return errno == EEXIST && pathStatus(path, &isFolder) == kPathExists && isFolder;
}

bool removeFile(const char* path) {
    bool isFolder = true;
    // pathStatus follows links, so a link to a folder is refused, while for a link to a file
    // unlink removes the link itself.
    if (pathStatus(path, &isFolder) != kPathExists || isFolder) return false;
    return ::unlink(path) == 0;
}

bool isRegularFile(const char* path) {
    struct stat info {};
    return !isEmpty(path) && ::stat(path, &info) == 0 && S_ISREG(info.st_mode);
}

unsigned permissionsOr(const char* path, unsigned fallback) {
    struct stat info {};
    if (isEmpty(path) || ::stat(path, &info) != 0 || !S_ISREG(info.st_mode)) return fallback;
    // 07777 keeps the permission bits along with setuid, setgid and sticky, and drops the
    // file-type bits.
    return static_cast<unsigned>(info.st_mode & 07777);
}

long writeNewFile(const char* path, const void* data, size_t count) {
    // A null buffer is accepted only with a count of 0, which leaves an empty file.
    if (isEmpty(path) || (data == nullptr && count > 0)) return -1;
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link; 0600
    // applies only when the file is newly created.
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    const char* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < count) {
        const ssize_t written = ::write(fd, bytes + done, count - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) break;
        done += static_cast<size_t>(written);
    }
    // Only a whole file stays: a short one, or one whose close reports an
    // error (the data may never reach the disk), is removed.
    const bool closed = ::close(fd) == 0;
    if (closed && done == count) return static_cast<long>(done);
    ::unlink(path);
    // Asked for 100 bytes with only 60 written and a good close, this answers 60 and the file is
    // removed.
    return closed ? static_cast<long>(done) : -1;
}

bool createNewFile(const char* path) {
    if (isEmpty(path)) return false;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    if (::close(fd) == 0) return true;
    ::unlink(path);
    return false;
}

bool copyFileNoReplace(const char* from, const char* to) {
    if (isEmpty(from) || isEmpty(to)) return false;
    const int in = openRegularFile(from);
    if (in < 0) return false;
    std::string tempName = tempNameBeside(to);
    // mkostemp fills in the X's of tempName in place, which is why tempName is a mutable string.
    const int out = ::mkostemp(tempName.data(), O_CLOEXEC);
    if (out < 0) {
        ::close(in);
        return false;
    }
    // Mode 0644 replaces mkostemp's owner-only mode, so the copy is readable like an ordinary
    // file.
    bool copied = copyBytes(in, out) && ::fchmod(out, 0644) == 0;
    // The close comes first in the condition, so the descriptor is closed even when the copy
    // failed.
    copied = (::close(out) == 0) && copied;
    ::close(in);
    // On any failure, including a refusal because the target already exists, the temporary file is
    // removed.
    if (copied && renameNoReplace(tempName.c_str(), to)) return true;
    ::unlink(tempName.c_str());
    return false;
}

std::string linkTarget(const std::string& path) {
    constexpr int kMaxLinks = 40;  // as the system's own limit on a path's links
    std::string current = path;
    for (int followed = 0; followed < kMaxLinks; ++followed) {
        struct stat info {};
        // When lstat fails (nothing there), the path reached so far is answered, so a dangling
        // link yields its target path.
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        // A length that fills the buffer may be cut short, so the current path is answered
        // instead.
        if (length <= 0 || static_cast<size_t>(length) >= target.size()) return current;
        target.resize(static_cast<size_t>(length));
        if (target[0] != '/') {
            const size_t slash = current.rfind('/');
            // A relative target is joined to the link's folder: a link "/k/a" holding "b/c" leads
            // to "/k/b/c".
            if (slash != std::string::npos) target = current.substr(0, slash + 1) + target;
        }
        current = target;
    }
    // After 40 links the path reached is answered even if it is still a link; isRegularFileOrFree
    // then rejects it.
    return current;
}

bool isRegularFileOrFree(const std::string& path) {
    struct stat info {};
    // Only ENOENT counts as free; any other lstat error, such as denied access, counts as not
    // free.
    if (::lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

std::string replaceableWithin(const std::string& path, const std::string& folder) {
    const std::string target = linkTarget(path);
    if (!isRegularFileOrFree(target)) return {};
    // When path is no link, no folder check is made. A link "/u/kits/a" leading to "/etc/x" fails
    // liesWithin against "/u/kits", so the answer is empty.
    return target == path || liesWithin(target, folder) ? target : std::string();
}

std::string makeTempFileBeside(const char* target) {
    if (isEmpty(target)) return {};
    std::string name = tempNameBeside(target);
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {};
    ::close(fd);
    return name;
}

bool moveFileNoReplace(const char* from, const char* to) {
    return !isEmpty(from) && !isEmpty(to) && renameNoReplace(from, to);
}

std::string currentFolder() {
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof(buffer)) == nullptr) return {};
    return buffer;
}

bool replaceFile(const std::string& path, const std::string& content, unsigned mode) {
    ReplacingFile file;
    // commit runs only after open and write have both succeeded.
    return file.open(path, mode) && file.write(content.data(), content.size()) && file.commit();
}

}  // namespace vintrel::os
