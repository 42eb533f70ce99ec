// Sorted, capped and cleaned folder listings for the library scans.
#include "librarian/scan/folder_names.h"

#include <algorithm>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "platform/os/file_system.h"

namespace Tool::Search {
namespace {

bool hasExtension(const TextString& name, const StringList& extensions) {
    const size_t dot = name.rfind('.');
    if (dot == TextString::npos) return false;
    const TextString extension = name.substr(dot + 1);
    return std::any_of(extensions.begin(), extensions.end(), [&](const TextString& wanted) {
        return extension.compareTo(wanted, false) == 0;
    });
}

// A name the catalogue could not store or find again as it stands.
bool isUnusableName(const TextString& name) {
    return name.find_first_of("\r\n") != TextString::npos || Tool::Disk::sanitizePath(name) != name;
}

bool isWanted(const vintrel::os::ListedEntry& entry, const FolderNameRule& rule) {
    if (entry.kind != rule.kind) return false;
    if (rule.skipDotNames && entry.name[0] == '.') return false;
    return !rule.extensions || hasExtension(entry.name, *rule.extensions);
}

// Without case first; names equal so are ordered by their bytes, so the one
// kept of them is the same everywhere.
bool sortsBefore(const TextString& a, const TextString& b) {
    const int noCase = a.compareTo(b, false);
    return noCase != 0 ? noCase < 0 : a < b;
}

}  // namespace

bool listFolderNames(const Tool::Disk::Path_c& folder, const FolderNameRule& rule, StringList& out) {
    out.clear();
    std::vector<vintrel::os::ListedEntry> entries;
    if (!vintrel::os::listFolder(folder.c_str(), entries)) {
        return folder.exists() == vintrel::os::kPathMissing;
    }
    for (const auto& entry : entries) {
        if (!isWanted(entry, rule)) continue;
        if (isUnusableName(entry.name)) {
            debugTrace("Library scan: skipped the name \"%s\" in %s", entry.name.c_str(), folder.c_str());
            continue;
        }
        out.push_back(entry.name);
    }
    std::sort(out.begin(), out.end(), sortsBefore);
    const auto sameNoCase = [](const TextString& a, const TextString& b) {
        return a.compareTo(b, false) == 0;
    };
    out.erase(std::unique(out.begin(), out.end(), sameNoCase), out.end());
    if (out.size() > static_cast<size_t>(std::max(rule.max, 0))) out.resize(std::max(rule.max, 0));
    return true;
}

}  // namespace Tool::Search
