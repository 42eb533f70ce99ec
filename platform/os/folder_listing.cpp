// POSIX implementation of the checked folder listing.
#include "platform/os/folder_listing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

namespace vintrel::os {
namespace {

EntryKind kindOfStat(const char* folder, const char* name) {
    const std::string full = std::string(folder) + "/" + name;
    struct stat info {};
    if (::stat(full.c_str(), &info) != 0) return EntryKind::kOther;
    if (S_ISREG(info.st_mode)) return EntryKind::kFile;
    return S_ISDIR(info.st_mode) ? EntryKind::kFolder : EntryKind::kOther;
}

// The directory entry's own type where the file system gives one; links and
// unknown types ask for what the name leads to.
EntryKind kindOf(const char* folder, const dirent* entry) {
    switch (entry->d_type) {
        case DT_REG:
            return EntryKind::kFile;
        case DT_DIR:
            return EntryKind::kFolder;
        case DT_LNK:
        case DT_UNKNOWN:
            return kindOfStat(folder, entry->d_name);
        default:
            return EntryKind::kOther;
    }
}

bool isDotEntry(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

bool listFolder(const char* path, std::vector<ListedEntry>& out) {
    out.clear();
    if (path == nullptr || path[0] == '\0') return false;
    DIR* folder = ::opendir(path);
    if (folder == nullptr) return false;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(folder);
        if (entry == nullptr) break;
        if (isDotEntry(entry->d_name)) continue;
        out.push_back({entry->d_name, kindOf(path, entry)});
    }
    const bool complete = errno == 0;
    ::closedir(folder);
    if (!complete) out.clear();
    return complete;
}

}  // namespace vintrel::os
