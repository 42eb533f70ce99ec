// Scanning, naming and locating of FileList_c.
#include "framework/base/files/file_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Answered by getName for a slot inside the capacity that the last scan did not fill.
const char kPlaceholder[] = "uninitialized";
const char kLayerEntry[] = "Layer";
const char kSkippedEntry[] = "z patterns arp";

}  // namespace

// A negative capacity becomes 0, which gives a list with no storage that answers as empty.
// maxNameLength is kept at least 1, so addName's limit of maxNameLength_ - 1 never goes below
// zero.
FileList_c::FileList_c(int capacity, int maxNameLength)
    : capacity_(std::max(capacity, 0)), maxNameLength_(std::max(maxNameLength, 1)) {
    names_.resize(static_cast<size_t>(capacity_));
}

void FileList_c::setExtensions(const char* const* extensions) {
    extensions_.clear();
    // Copying stops at the first null entry or after kMaxExtensions entries; a null list leaves no
    // extensions.
    for (int i = 0; extensions != nullptr && extensions[i] != nullptr && i < kMaxExtensions; ++i) {
        extensions_.emplace_back(extensions[i]);
    }
    // The pointer list is rebuilt only after extensions_ is complete, because the pointers point
    // into its strings. It always ends with a null entry, so with no extensions it holds just that
    // null.
    extensionPointers_.clear();
    for (const TextString& extension : extensions_) extensionPointers_.push_back(extension.c_str());
    extensionPointers_.push_back(nullptr);
}

void FileList_c::clear() {
    for (TextString& name : names_) name.clear();
    count_ = 0;
}

void FileList_c::addName(const TextString& name) {
    // The caller must keep count_ below capacity_; fill does this through its limit. Names are cut
    // to maxNameLength_ - 1 characters, so 32 keeps 31.
    names_[static_cast<size_t>(count_++)] = name.left(static_cast<unsigned>(maxNameLength_ - 1));
}

void FileList_c::fill(bool foldersMode) {
    clear();
    // One slot is held back for the "Layer" entry: a capacity of 10 leaves at most 9 scanned
    // entries.
    const int limit = extraLayerEntry_ ? capacity_ - 1 : capacity_;
    Disk_c::Entry entry;
    int visited = 0;
    int search = foldersMode ? disk_.findFirstFolder(folder_, entry)
                             : disk_.findFirstFile(folder_, entry, extensionList());
    // A negative search handle means nothing was found, and the loop does not run. visited also
    // counts a skipped entry, so a skipped entry still uses up one turn of the limit.
    for (int more = search >= 0 ? 0 : -1; more == 0 && visited < limit; ++visited) {
        if (entry.name.compareTo(kSkippedEntry, false) != 0) addName(entry.name);
        more = foldersMode ? disk_.findNextFolder(search, entry)
                           : disk_.findNextFile(search, entry, extensionList());
    }
    disk_.closeSearch(search);
    // The slot held back above means this check passes whenever the extra entry is on.
    if (extraLayerEntry_ && count_ < capacity_) addName(kLayerEntry);
}

// Cuts from the last dot, so "Bass.fxp" becomes "Bass". A dot at index 0 is kept, so a name such
// as ".x" stays whole.
void FileList_c::cutExtensions() {
    for (int i = 0; i < count_; ++i) {
        TextString& name = names_[static_cast<size_t>(i)];
        const size_t dot = name.rfind('.');
        if (dot != TextString::npos && dot > 0) name.erase(dot);
    }
}

void FileList_c::scanFolder(const char* folder, bool foldersMode) {
    // A null folder, or no storage, leaves the previous list as it was.
    if (!hasStorage() || folder == nullptr) return;
    copyBounded(folder_, folder, Disk_c::kPathSize);
    fill(foldersMode);
    // The stable sort keeps names that are equal without case in file-system order. The sort runs
    // on the full names, before the extensions are cut.
    if (count_ >= 2 && count_ <= kMaxSortedNames) {
        std::stable_sort(
            names_.begin(), names_.begin() + count_,
            [](const TextString& a, const TextString& b) { return a.compareTo(b, false) < 0; });
    }
    if (!extensions_.empty()) cutExtensions();
}

const char* FileList_c::getName(int index) const {
    if (!hasStorage()) return "";
    if (index < 0 || index >= capacity_) return nullptr;
    // Indexes from count_ up to capacity_ - 1 get the placeholder, not null.
    return index < count_ ? names_[static_cast<size_t>(index)].c_str() : kPlaceholder;
}

const char* FileList_c::getPath(int index) {
    if (index < 0 || index >= capacity_ || index >= count_ || folder_[0] == '\0') return nullptr;
    // The root folder already ends in the separator: the result keeps a single one.
    const bool isRoot = std::strcmp(folder_, "/") == 0;
    // In the folder "/" the name "Bass" gives "/Bass"; in "/p" it gives "/p/Bass".
    const char* separator = isRoot ? "" : "/";
    const char* name = names_[static_cast<size_t>(index)].c_str();
    // With extensions set, the scanned names have lost theirs, so the first extension is added
    // back: "/p", "Bass" and "fxp" give "/p/Bass.fxp".
    const int written =
        extensions_.empty()
            ? std::snprintf(pathBuffer_, sizeof(pathBuffer_), "%s%s%s", folder_, separator, name)
            : std::snprintf(pathBuffer_, sizeof(pathBuffer_), "%s%s%s.%s", folder_, separator, name,
                            extensions_.front().c_str());
    // A cut path would name another file.
    if (written < 0 || written >= static_cast<int>(sizeof(pathBuffer_))) return nullptr;
    return pathBuffer_;
}

int FileList_c::lastIndexOf(const TextString& name) const {
    // Searching from the end makes the last of several matches win.
    for (int i = count_ - 1; i >= 0; --i) {
        if (names_[static_cast<size_t>(i)].compareTo(name, false) == 0) return i;
    }
    return kNotFound;
}

int FileList_c::locate(const char* path, bool foldersMode) {
    if (path == nullptr) return kNoPath;
    if (!hasStorage()) return kNoStorage;
    // The list is emptied before the empty-path check, so an empty path leaves no names behind.
    clear();
    if (path[0] == '\0') return kEmptyPath;
    char folder[Disk_c::kPathSize];
    char sought[Disk_c::kPathSize];
    Disk_c::getDirectory(path, folder);
    // In folder mode the folder part of the path is itself the one sought. For "/a/b/x" the folder
    // is "/a/b", the sought name is "b", and "/a" is scanned.
    if (foldersMode) {
        char parent[Disk_c::kPathSize];
        Disk_c::getFileName(folder, sought);
        Disk_c::getDirectory(folder, parent);
        scanFolder(parent, true);
    } else {
        Disk_c::getBaseName(path, sought);
        scanFolder(folder, false);
    }
    return lastIndexOf(sought);
}
