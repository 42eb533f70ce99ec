// Resolving a stored sample path against the pool's search folders.
#include "sound/sources/pool/sample_search_path.h"

#include <string>

#include "framework/base/files/disk.h"

namespace {

bool climbsOut(const std::string& text) {
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('/', start);
        if (end == std::string::npos) end = text.size();
        if (text.compare(start, end - start, "..") == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace

Tool::Disk::Path_c resolveSamplePath(const Tool::Disk::Path_c& stored,
                                     const Tool::Disk::PathList& searchFolders) {
    if (stored.isEmpty() || stored.isAbsolute() || climbsOut(stored.c_str())) return stored;
    for (const Tool::Disk::Path_c& folder : searchFolders) {
        if (!folder.isAbsolute()) continue;
        const Tool::Disk::Path_c joined = Tool::Disk::joinPaths(folder, stored);
        if (joined.isFile()) return joined;
        // The case search works in a bounded buffer: a longer path would be cut.
        if (joined.getText().size() >= static_cast<size_t>(Disk_c::kPathSize)) continue;
        char found[Disk_c::kPathSize];
        Disk_c::resolveNameCase(joined.c_str(), found);
        const Tool::Disk::Path_c candidate(found);
        if (candidate.isFile()) return candidate;
    }
    return stored;
}
