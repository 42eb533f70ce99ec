// File-system calls the framework's file and folder layer needs: the status of a
// path, folder listings, folder creation, removal, a file written without following
// links, and a copy that never leaves a partial file behind. Everything reports
// through return values; nothing here shows a message.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vintrel::os {

// Result codes of pathStatus.
inline constexpr int kPathExists = 1;
inline constexpr int kPathMissing = 0;
inline constexpr int kPathDenied = -1;
inline constexpr int kPathError = -2;

// 1 when the path exists (isFolder then tells its kind; links are followed),
// 0 when it or a folder on the way is missing, -1 when access is denied,
// -2 for any other error (an empty or null path counts as missing).
int pathStatus(const char* path, bool* isFolder = nullptr);

struct FolderEntry {
    std::string name;
    bool isFolder = false;
};

// The entries of a folder in the order the file system returns them, "." and
// ".." included; empty when the folder cannot be read.
std::vector<FolderEntry> readFolder(const char* path);

// True when the path names a regular file (links followed): not a folder,
// pipe, device or socket.
bool isRegularFile(const char* path);

// The permission bits of the regular file at `path`, or `fallback` when there
// is none (a new file).
unsigned permissionsOr(const char* path, unsigned fallback);

// Creates one folder level; true when it was made or already is a folder.
bool makeFolder(const char* path);

// Removes a file (not a folder); true on success.
bool removeFile(const char* path);

// Creates the file anew (replacing a file of that name) with owner-only access,
// refusing to follow a link at that name, and writes the bytes. The number of
// bytes written, or -1 when it cannot be created or its close fails. A short
// write answers the smaller count and, like a failed close, leaves no file.
long writeNewFile(const char* path, const void* data, size_t count);

// Creates an empty file with owner-only access where nothing exists yet: the
// test for a free name and the creation are one step, so no other writer can
// take the name in between. False when anything is there or it fails.
bool createNewFile(const char* path);

// Writes every byte to an open descriptor, resuming after signals; false when
// any could not be written.
bool writeAll(int fd, const void* data, size_t count);

// Replaces the file at `path` whole: the bytes go to a temporary file beside it
// (created exclusively, given `mode`, synced) which is then renamed over it, so
// readers see the old file or the new one, never a truncated one. On failure
// the old file is untouched and the temporary file removed.
bool replaceFile(const std::string& path, const std::string& content, unsigned mode);

// The path a symbolic link at `path` finally leads to (links followed one by one,
// relative ones against the folder of the link, at most 40), even when nothing
// exists there yet; `path` itself when it is no link.
std::string linkTarget(const std::string& path);

// True when a regular file is at `path` or nothing is there yet; a link at
// `path` is not followed (it counts as neither).
bool isRegularFileOrFree(const std::string& path);

// The file a replacing write of `path`, a file that belongs in `folder`,
// replaces: where `path`'s links lead, when that lies inside `folder` (links
// resolved), or `path` itself when it is no link; either only when a regular
// file is there or nothing yet. Empty for anything else: a link leading out of
// `folder`, a folder, pipe or device is never replaced.
std::string replaceableWithin(const std::string& path, const std::string& folder);

// Copies a regular file (never a pipe or device, opened without waiting) to a
// path where nothing exists yet: the bytes go to a hidden temporary file beside
// the target which is then renamed, never over an existing entry. On any
// failure nothing is left at the target or beside it.
bool copyFileNoReplace(const char* from, const char* to);

// Creates an empty hidden file with a unique name beside `target`
// (".<name>.part-XXXXXX", owner-only access) and answers its path, or empty
// when it cannot be made. For a file that is written in full before it is
// put in place with moveFileNoReplace.
std::string makeTempFileBeside(const char* target);
// Renames a file to a path where nothing exists yet; false, with both left
// as they were, when something is there or the rename fails.
bool moveFileNoReplace(const char* from, const char* to);

// The process's current folder, or empty on failure. It is only read: the
// working folder of the host process is never changed.
std::string currentFolder();

}  // namespace vintrel::os
