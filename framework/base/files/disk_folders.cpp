// Folder enumeration of Disk_c: filtered listings in file-system order, the
// case-free sort, and the first or neighbouring file of a folder in name order.
#include <algorithm>
#include <cstring>

#include "framework/base/files/disk.h"
#include "platform/os/file_system.h"

namespace {

// The text after the last dot of a name, empty without a dot.
const char* extensionOf(const char* name) {
    // "a.b.wav" gives "wav", ".hidden" gives "hidden", "noext" gives "".
    const char* dot = std::strrchr(name, '.');
    return dot == nullptr ? "" : dot + 1;
}

bool lessNoCase(const TextString& a, const TextString& b) {
    // A strict order without case; with stable_sort, names equal without case keep their listing
    // order.
    return a.compareTo(b, false) < 0;
}

// Which search folder a path may list: none for an empty or over-long path
// rather than the working folder.
bool isListable(const char* folder) {
    // The folder may hold at most 314 characters.
    return folder != nullptr && folder[0] != '\0' &&
           std::strlen(folder) + 3 <= static_cast<size_t>(Disk_c::kMaxJoinLength);
}

// Null-ended for matchesExtensionList, which compares without case, so "kit.ds3" matches too.
const char* const kKitExtensions[] = {"DS3", "DS4", "DSC", "KQ_V_Kit", nullptr};

// out becomes folder joined with name. A join too long for the buffer would leave the
// folder alone in out, which must not pass for the file found: out is emptied, false.
bool joinFound(char* out, const char* folder, const TextString& name) {
    copyBounded(out, folder, Disk_c::kPathSize);
    const size_t length = std::strlen(out);
    Disk_c::appendToPath(out, name.c_str());
    // appendToPath returns silently when the join is too long, so only a grown length proves the
    // name was added; an empty folder is never joined.
    if (length > 0 && std::strlen(out) > length) return true;
    out[0] = '\0';
    return false;
}

}  // namespace

bool Disk_c::matchesExtensionList(const char* const* list, const char* name) {
    // A null list matches everything; a name without a dot has the empty extension, which matches
    // only an empty entry.
    if (list == nullptr) return true;
    if (name == nullptr) return false;
    const TextString extension(extensionOf(name));
    for (; *list != nullptr; ++list) {
        // "Kick.WAV" matches a list holding "wav".
        if (extension.compareTo(*list, false) == 0) return true;
    }
    return false;
}

// The whole folder is read up front, so later changes to it are not seen by this search. The
// returned handle is an index into searches_; a closed slot is reused before the vector grows.
int Disk_c::startSearch(const char* folder) {
    if (!isListable(folder)) return -1;
    Search search;
    for (auto& entry : vintrel::os::readFolder(folder)) {
        search.entries.push_back({TextString(std::move(entry.name)), entry.isFolder});
    }
    search.open = true;
    auto freeSlot =
        std::find_if(searches_.begin(), searches_.end(), [](const Search& s) { return !s.open; });
    if (freeSlot != searches_.end()) {
        *freeSlot = std::move(search);
        return static_cast<int>(freeSlot - searches_.begin());
    }
    searches_.push_back(std::move(search));
    return static_cast<int>(searches_.size() - 1);
}

int Disk_c::nextMatch(int handle, Entry& entry, bool foldersMode, const char* const* list) {
    // The -1 of a failed startSearch lands here and is rejected.
    if (handle < 0 || handle >= static_cast<int>(searches_.size())) return -1;
    Search& search = searches_[static_cast<size_t>(handle)];
    while (search.open && search.next < search.entries.size()) {
        const Entry& candidate = search.entries[search.next++];
        // In folder mode, names beginning with '.' are skipped, which covers "." and "..".
        const bool matches = foldersMode ? candidate.isFolder && candidate.name[0] != '.'
                                         : matchesExtensionList(list, candidate.name.c_str());
        if (matches) {
            entry = candidate;
            return 0;
        }
    }
    // Resetting frees the entries and marks the slot reusable; further calls with this handle
    // return -1 until the slot is taken again.
    search = Search{};  // the entries ran out: the search is closed
    return -1;
}

int Disk_c::findFirstFile(const char* folder, Entry& entry, const char* const* list) {
    const int handle = startSearch(folder);
    // When nothing matches, nextMatch has already reset the slot, so no closeSearch is needed.
    return nextMatch(handle, entry, false, list) == 0 ? handle : -1;
}

int Disk_c::findNextFile(int search, Entry& entry, const char* const* list) {
    return nextMatch(search, entry, false, list);
}

int Disk_c::findFirstFolder(const char* folder, Entry& entry) {
    const int handle = startSearch(folder);
    return nextMatch(handle, entry, true, nullptr) == 0 ? handle : -1;
}

int Disk_c::findNextFolder(int search, Entry& entry) {
    return nextMatch(search, entry, true, nullptr);
}

void Disk_c::closeSearch(int search) {
    if (search >= 0 && search < static_cast<int>(searches_.size())) {
        searches_[static_cast<size_t>(search)] = Search{};
    }
}

bool Disk_c::getNthEntry(const char* folder, char* out, int n, bool foldersMode,
                         const char* const* list) {
    if (n < 0 || out == nullptr) return false;
    Entry entry;
    int handle = startSearch(folder);
    // n counts matching entries from 0; a -1 handle ends the loop at once, and running out closes
    // the search by itself.
    for (int index = 0; nextMatch(handle, entry, foldersMode, list) == 0; ++index) {
        if (index == n) {
            // kMaxEntryName + 1 equals kPathSize, so the name fits out.
            copyBounded(out, entry.name.c_str(), kMaxEntryName + 1);
            // Stopping early leaves the search open, so it is closed here.
            closeSearch(handle);
            return true;
        }
    }
    return false;
}

int Disk_c::collectNames(const char* folder, StringList& names, int max, bool foldersMode,
                         const char* const* list) {
    names.clear();
    Entry entry;
    const int handle = startSearch(folder);
    // The size test comes first so no entry is taken past max; a max of 0 or less gives an empty
    // list.
    while (static_cast<int>(names.size()) < max &&
           nextMatch(handle, entry, foldersMode, list) == 0) {
        names.push_back(entry.name);
    }
    // Needed when max stopped the listing before the entries ran out.
    closeSearch(handle);
    return static_cast<int>(names.size());
}

void Disk_c::listFileNames(const char* folder, StringList& names, int& count,
                           const char* const* list, int max) {
    count = collectNames(folder, names, max, false, list);
}

int Disk_c::listFolderNames(const char* folder, StringList& names, int max) {
    return collectNames(folder, names, max, true, nullptr);
}

void Disk_c::sortNames(StringList& names) {
    std::stable_sort(names.begin(), names.end(), lessNoCase);
}

bool Disk_c::findAdjacentFile(bool next, const char* path, char* out, const char* const* list,
                              int max) {
    if (path == nullptr || path[0] == '\0' || out == nullptr) return false;
    out[0] = '\0';
    // Unlike listing, a null or empty extension list finds nothing here.
    if (list == nullptr || list[0] == nullptr) return false;
    char folder[kPathSize];
    char reference[kPathSize];
    getDirectory(path, folder);
    getFileName(path, reference);
    StringList names;
    int count = 0;
    // max limits the listing in file-system order before sorting, so a neighbour is sought only
    // among those names.
    listFileNames(folder, names, count, list, max);
    sortNames(names);
    const TextString referenceName(reference);
    // No wrap-around: past the last name, before the first, or a previous name
    // asked for a reference behind every listed name, there is no candidate.
    const TextString* candidate = nullptr;
    const TextString* remembered = nullptr;
    // With sorted names {a, b, c} and reference "b": next stops at "c"; previous stops at "b" and
    // takes the remembered "a". The reference need not exist: "bb" gives "c" or "b".
    for (const TextString& name : names) {
        const int order = name.compareTo(referenceName, false);
        if (next && order > 0) {
            candidate = &name;
            break;
        }
        if (!next && order >= 0) {
            candidate = remembered;
            break;
        }
        remembered = &name;
    }
    return candidate != nullptr && joinFound(out, folder, *candidate);
}

bool Disk_c::findFirstFileInOrder(const char* folder, char* out, const char* const* list, int max) {
    if (folder == nullptr || folder[0] == '\0' || out == nullptr) return false;
    StringList names;
    int count = 0;
    listFileNames(folder, names, count, list, max);
    if (names.empty()) {
        out[0] = '\0';
        return false;
    }
    sortNames(names);
    // The first name in case-free order, joined with the folder.
    return joinFound(out, folder, names.front());
}

bool Disk_c::findFirstKitFile(const char* folder, char* out, int max) {
    // Only names whose extension is one of kKitExtensions, compared without case.
    return findFirstFileInOrder(folder, out, kKitExtensions, max);
}
