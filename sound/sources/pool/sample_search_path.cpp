// Resolving a stored sample path against the pool's search folders.
#include "sound/sources/pool/sample_search_path.h"

#include <optional>
#include <string>

#include "framework/base/files/disk.h"
#include "platform/os/file_system.h"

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

// The file at `joined`, or one whose name differs from it only in case.
std::optional<Tool::Disk::Path_c> existingFile(const Tool::Disk::Path_c& joined) {
    if (joined.isFile()) return joined;
    // The case search works in a bounded buffer: a longer path would be cut.
    if (joined.getText().size() >= static_cast<size_t>(Disk_c::kPathSize)) return std::nullopt;
    char found[Disk_c::kPathSize];
    Disk_c::resolveNameCase(joined.c_str(), found);
    const Tool::Disk::Path_c candidate(found);
    if (candidate.isFile()) return candidate;
    return std::nullopt;
}

// `tail` joined under the first absolute folder where it names a file.
std::optional<Tool::Disk::Path_c> findUnder(const Tool::Disk::PathList& folders,
                                            const Tool::Disk::Path_c& tail) {
    for (const Tool::Disk::Path_c& folder : folders) {
        if (!folder.isAbsolute()) continue;
        if (auto found = existingFile(Tool::Disk::joinPaths(folder, tail))) return found;
    }
    return std::nullopt;
}

bool isAbsoluteFile(const char* text) {
    return text != nullptr && text[0] == '/' && vintrel::os::isRegularFile(text);
}

}  // namespace

std::string sampleNameAsGiven(const char* text) {
    if (isAbsoluteFile(text)) return text;
    return Tool::Disk::Path_c(text).getText();
}

Tool::Disk::Path_c resolveSamplePath(const Tool::Disk::Path_c& stored,
                                     const Tool::Disk::PathList& searchFolders) {
    if (stored.isEmpty() || (stored.isAbsolute() && stored.isFile())) return stored;
    Tool::Disk::Path_c tail(stored);
    if (Disk_c::hasDriveLetter(tail.c_str())) {
        tail = tail.withoutFirstComponent();
    } else {
        tail.stripRoot();
    }
    for (; !tail.isEmpty(); tail = tail.withoutFirstComponent()) {
        if (climbsOut(tail.c_str())) continue;
        if (auto found = findUnder(searchFolders, tail)) return *found;
    }
    return stored;
}

std::string sampleFileToOpen(const std::string& name, const Tool::Disk::PathList& searchFolders) {
    if (isAbsoluteFile(name.c_str())) return name;
    return resolveSamplePath(Tool::Disk::Path_c(name.c_str()), searchFolders).getText();
}
