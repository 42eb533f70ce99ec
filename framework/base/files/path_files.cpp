// File-system operations of Tool::Disk::Path_c: existence, kind, deletion,
// folder trees, copying, comparison by digest and folder listings.
#include <cstdio>
#include <memory>

#include "framework/base/data/md5.h"
#include "framework/base/files/disk.h"
#include "framework/base/files/path.h"
#include "platform/os/file_system.h"
#include "platform/os/regular_file.h"

namespace Tool::Disk {
namespace {

struct FileCloser {
    // The deleter closes a stream when its FileHandle goes out of scope, so filesEqual closes both
    // streams on every return.
    void operator()(FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// The size of an open file: its end position minus its start; -1 on failure.
long fileSize(FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(file);
    // Rewinding to the start is needed, because digestOf reads from the current position.
    return std::fseek(file, 0, SEEK_SET) == 0 ? size : -1;
}

TextString digestOf(FILE* file) {
    computeMD5 digest;
    unsigned char chunk[1024];
    size_t got = 0;
    // The file is read in 1024-byte chunks until fread returns 0, at end of file or on error.
    while ((got = std::fread(chunk, 1, sizeof(chunk), file)) > 0) {
        digest.update(chunk, static_cast<uint32_t>(got));
    }
    // A read error yields no digest, so two unreadable files never compare equal.
    return std::ferror(file) ? TextString() : digest.hexDigest();
}

}  // namespace

Path_c Path_c::existingFolderAsGiven(const TextString& text) {
    Path_c given;
    // The raw text is set directly so that setText's cleaning is skipped. If no folder exists
    // there, the constructor's cleaned text is used instead.
    given.text_ = text;
    given.updateAbsolute();
    return given.isDirectory() ? given : Path_c(text);
}

int Path_c::exists() const {
    return vintrel::os::pathStatus(text_.c_str());
}

// Regular files only: a pipe or device is nothing the program can read or copy.
bool Path_c::isFile() const {
    return vintrel::os::isRegularFile(text_.c_str());
}

bool Path_c::isDirectory() const {
    bool folder = false;
    // True only when the path exists and is reported as a folder; an access or other error gives
    // false.
    return vintrel::os::pathStatus(text_.c_str(), &folder) == vintrel::os::kPathExists && folder;
}

bool Path_c::deleteFile() const {
    // Only a regular file is removed; a folder or a missing path gives false.
    return isFile() && vintrel::os::removeFile(text_.c_str());
}

bool Path_c::createDirectoryTree() const {
    if (isDriveRoot() || !absolute_) return false;
    StringList components;
    text_.split(components, '/');
    TextString level;
    // Each level is built by adding '/' and the next component. Levels that already exist are
    // skipped, and the first level that cannot be made stops the loop. The final isDirectory call
    // checks the result.
    for (const TextString& component : components) {
        level += "/";
        level += component;
        if (vintrel::os::pathStatus(level.c_str()) == vintrel::os::kPathExists) continue;
        if (!vintrel::os::makeFolder(level.c_str())) return false;
    }
    return isDirectory();
}

bool Path_c::copyFileTo(const Path_c& target) const {
    // The copy is refused unless the target is reported missing (not denied or in error) and the
    // source exists.
    if (target.exists() != vintrel::os::kPathMissing || exists() != vintrel::os::kPathExists) {
        return false;
    }
    return vintrel::os::copyFileNoReplace(text_.c_str(), target.text_.c_str());
}

bool Path_c::filesEqual(const Path_c& other) const {
    if (!isFile() || !other.isFile()) return false;
    FileHandle mine(vintrel::os::openRegularStream(text_.c_str(), "rb"));
    FileHandle theirs(vintrel::os::openRegularStream(other.text_.c_str(), "rb"));
    if (!mine || !theirs) return false;
    const long size = fileSize(mine.get());
    // Sizes are compared first, so files of different lengths are never digested.
    if (size < 0 || size != fileSize(theirs.get())) return false;
    const TextString digest = digestOf(mine.get());
    // An empty digest marks a read error, so it never counts as a match.
    return !digest.empty() && digest.compareTo(digestOf(theirs.get()), false) == 0;
}

bool Path_c::listFiles(const StringList& extensions, PathList& out, int max) const {
    out.clear();
    // A negative max answers false and leaves out empty. Otherwise the extensions are passed on as
    // a pointer array that ends with null.
    if (max < 0) return false;
    std::vector<const char*> list;
    list.reserve(extensions.size() + 1);
    for (const TextString& extension : extensions) list.push_back(extension.c_str());
    list.push_back(nullptr);
    Disk_c disk;
    StringList names;
    int count = 0;
    disk.listFileNames(text_.c_str(), names, count, list.data(), max);
    // Each name goes through the Path_c constructor and is cleaned.
    for (const TextString& name : names) out.emplace_back(name);
    return true;
}

bool Path_c::listSubfolders(PathList& out, int max) const {
    out.clear();
    if (max < 0) return false;
    Disk_c disk;
    StringList names;
    disk.listFolderNames(text_.c_str(), names, max);
    for (const TextString& name : names) out.emplace_back(name);
    return true;
}

}  // namespace Tool::Disk
