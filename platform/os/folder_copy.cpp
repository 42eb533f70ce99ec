// The missing-files copy of a folder tree.
#include "platform/os/folder_copy.h"

#include <string>

#include "platform/os/file_system.h"

namespace vintrel::os {
namespace {

constexpr int kMaxDepth = 32;

// Makes the absolute folder and each missing folder on the way to it.
bool makeFolderWithParents(const std::string& path) {
    // The search starts at index 1, so the leading slash gives no empty level: "/a/b/c" makes
    // "/a", then "/a/b", then "/a/b/c".
    for (size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        if (pathStatus(level.c_str()) != kPathExists && !makeFolder(level.c_str())) return false;
    }
    return makeFolder(path.c_str());
}

bool copyLevel(const std::string& from, const std::string& to, int depth) {
    // Depth counts from 0 at the top, so a folder loop stops after 33 levels.
    if (depth > kMaxDepth || !makeFolder(to.c_str())) return false;
    bool whole = true;
    for (const FolderEntry& entry : readFolder(from.c_str())) {
        if (entry.name == "." || entry.name == "..") continue;
        const std::string source = from + "/" + entry.name;
        const std::string target = to + "/" + entry.name;
        if (entry.isFolder) {
            // The call comes before the "&& whole", so every entry is still tried after an earlier
            // failure.
            whole = copyLevel(source, target, depth + 1) && whole;
        } else if (pathStatus(target.c_str()) == kPathMissing) {
            whole = copyFileNoReplace(source.c_str(), target.c_str()) && whole;
        }
    }
    return whole;
}

}  // namespace

bool copyMissingFiles(const char* from, const char* to) {
    // Both paths must be absolute, as makeFolderWithParents walks from the root.
    if (from == nullptr || to == nullptr || from[0] != '/' || to[0] != '/') return false;
    bool isFolder = false;
    if (pathStatus(from, &isFolder) != kPathExists || !isFolder) return false;
    return makeFolderWithParents(to) && copyLevel(from, to, 0);
}

}  // namespace vintrel::os
