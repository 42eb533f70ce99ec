// File access of Disk_c: the open modes, line reading, the temporary file, the
// current and module folders.
#include "framework/base/files/disk.h"

#include <cstring>

#include "platform/os/file_system.h"
#include "platform/os/module_path.h"
#include "platform/os/regular_file.h"
#include "platform/os/temp_folder.h"

namespace {

// True only for a non-null, non-empty path of at most kMaxOpenPath (318) characters, so the path
// and its terminator fit a kPathSize buffer.
bool isUsablePath(const char* path) {
    return path != nullptr && path[0] != '\0' && std::strlen(path) <= Disk_c::kMaxOpenPath;
}

// A new file gets the permissions such files usually get; a replaced one keeps its own.
constexpr unsigned kNewFileMode = 0644;

// A temporary file's name may not lead out of the private folder.
TextString safeTempName(const char* name) {
    // The caller's text is only read; the cleaning works on this copy.
    TextString clean(name);
    // Separators go before the dot pairs, because removing them can join dots: "x.\.y" becomes
    // "x..y", which the loop then turns into "xy".
    clean.replaceAll("/", "").replaceAll("\\", "");
    while (clean.contains("..", true)) clean.replaceAll("..", "");
    return clean;
}

// Drops one trailing end character and shortens length to match; an empty buffer is left alone.
void dropLineEnd(char* buffer, size_t& length, char end) {
    if (length > 0 && buffer[length - 1] == end) buffer[--length] = '\0';
}

}  // namespace

Disk_c::~Disk_c() {
    // Discarding rather than closing means a half-written file never replaces its target when the
    // object goes away.
    discard();
}

// Probes with the case-resolved path and closes the stream at once; the file held in file_ is not
// touched.
bool Disk_c::canOpen(const char* path) const {
    if (!isUsablePath(path)) return false;
    char resolved[kPathSize];
    resolveNameCase(path, resolved);
    FILE* probe = vintrel::os::openRegularStream(resolved, "rb");
    if (probe == nullptr) return false;
    std::fclose(probe);
    return true;
}

bool Disk_c::openForReading(const char* path, const char* mode) {
    if (!isUsablePath(path)) return false;
    // Closed before the open is tried, so a valid path that then fails to open still leaves no
    // file open.
    close();
    char resolved[kPathSize];
    resolveNameCase(path, resolved);
    file_ = vintrel::os::openRegularStream(resolved, mode);
    return file_ != nullptr;
}

bool Disk_c::openRead(const char* path) {
    return openForReading(path, "rb");
}

bool Disk_c::openReadText(const char* path) {
    return openForReading(path, "r");
}

bool Disk_c::openWrite(const char* path) {
    if (!isUsablePath(path)) return false;
    close();
    // The mode is the existing target's permissions, or 0644 for a new file.
    if (!writing_.open(path, vintrel::os::permissionsOr(path, kNewFileMode))) return false;
    file_ = writing_.stream();
    // Abandoning here keeps an opened temporary file without a stream from ever being put in
    // place.
    if (file_ == nullptr) {
        writing_.abandon();
        return false;
    }
    // Makes close commit the file instead of calling fclose on its stream.
    isWriting_ = true;
    return true;
}

void Disk_c::resolveNameCase(const char* path, char* out) {
    if (out == nullptr) return;
    // out gets the path as given first, so every early return below leaves that copy; only a path
    // reported missing is looked up.
    copyBounded(out, path, kPathSize);
    if (path == nullptr || vintrel::os::pathStatus(path) != vintrel::os::kPathMissing) return;
    char folder[kPathSize];
    char name[kPathSize];
    getDirectory(path, folder);
    getFileName(path, name);
    // A path ending in a separator has no name, and one without a separator gives itself as
    // folder; neither is searched.
    if (name[0] == '\0' || std::strcmp(folder, path) == 0) return;
    const TextString wanted(name);
    for (const auto& entry : vintrel::os::readFolder(folder)) {
        // Folders are skipped, and the first entry in file-system order wins when several differ
        // only in case.
        if (!entry.isFolder && wanted.compareTo(entry.name, false) == 0) {
            char joined[kPathSize];
            copyBounded(joined, folder, kPathSize);
            appendToPath(joined, entry.name.c_str());
            copyBounded(out, joined, kPathSize);
            return;
        }
    }
}

bool Disk_c::close() {
    bool ok = true;
    if (isWriting_) {
        // Only a write can fail to close; closing a file being read always gives true.
        ok = writing_.commit();  // the stream belongs to the file being written
    } else if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = nullptr;
    isWriting_ = false;
    return ok;
}

void Disk_c::discard() {
    if (isWriting_) {
        writing_.abandon();
        file_ = nullptr;
        isWriting_ = false;
    }
    // After abandoning, close finds nothing to commit and just clears the state.
    close();
}

int Disk_c::readLine(char* buffer, int size) {
    if (file_ == nullptr) return -1;
    // fgets needs room for at least one character and the terminator.
    if (buffer == nullptr || size < 2) return -2;
    if (std::fgets(buffer, size, file_) == nullptr) return -2;
    size_t length = std::strlen(buffer);
    // fgets stops behind the first LF, so a line holds at most one, at its end.
    dropLineEnd(buffer, length, '\n');
    // The CR goes only after any LF, so "ab\r\n" gives 2; a last line "ab\r" without LF also loses
    // its CR. A line longer than the buffer comes back without its end and the rest arrives on the
    // next call.
    dropLineEnd(buffer, length, '\r');
    return static_cast<int>(length);
}

int Disk_c::writeTempFile(const void* data, int count, char* name) {
    // A count of 0 may come with null data.
    if (name == nullptr || count < 0 || (data == nullptr && count > 0)) return -1;
    const TextString cleanName = safeTempName(name);
    const std::string folder = vintrel::os::privateTempFolder();
    // A name that cleans to nothing, such as "..", is refused.
    if (cleanName.empty() || folder.empty()) return -1;
    const std::string full = folder + "/" + cleanName;
    // The full path must fit the caller's buffer whole: a cut path would name another file.
    if (full.size() > static_cast<size_t>(kPathSize - 1)) return -1;
    // name receives the full path before writing, so it is set even when the write then fails.
    copyBounded(name, full.c_str(), kPathSize);
    return static_cast<int>(
        vintrel::os::writeNewFile(full.c_str(), data, static_cast<size_t>(count)));
}

int Disk_c::getCurrentDirectory(char* out) {
    if (out == nullptr) return 0;
    const std::string folder = vintrel::os::currentFolder();
    // An unknown folder or one longer than 318 characters gives an empty text and 0, never a cut
    // path.
    if (folder.empty() || folder.size() > static_cast<size_t>(kPathSize - 2)) {
        out[0] = '\0';
        return 0;
    }
    copyBounded(out, folder.c_str(), kPathSize);
    return static_cast<int>(folder.size());
}

TextString Disk_c::getModuleDirectory() {
    return TextString(vintrel::os::moduleFolder());
}
