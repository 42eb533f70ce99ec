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

// A name with its lower-cased form, which orders and identifies it.
struct KeyedName {
    TextString key;
    TextString name;
};

// Without case first; names equal so are ordered by their bytes, so the one
// kept of them is the same everywhere.
bool sortsBefore(const KeyedName& a, const KeyedName& b) {
    const int byKey = a.key.compare(b.key);
    return byKey != 0 ? byKey < 0 : a.name < b.name;
}

}  // namespace

bool listFolderNames(const Tool::Disk::Path_c& folder, const FolderNameRule& rule,
                     StringList& out) {
    out.clear();
    std::vector<vintrel::os::ListedEntry> entries;
    if (!vintrel::os::listFolder(folder.c_str(), entries)) {
        return folder.exists() == vintrel::os::kPathMissing;
    }
    std::vector<KeyedName> names;
    names.reserve(entries.size());
    for (auto& entry : entries) {
        if (!isWanted(entry, rule)) continue;
        if (isUnusableName(entry.name)) {
            debugTrace("Library scan: skipped the name \"%s\" in %s", entry.name.c_str(),
                       folder.c_str());
            continue;
        }
        names.push_back({entry.name, std::move(entry.name)});
        names.back().key.toLower();
    }
    std::sort(names.begin(), names.end(), sortsBefore);
    const size_t max = static_cast<size_t>(std::max(rule.max, 0));
    for (size_t i = 0; i < names.size() && out.size() < max; ++i) {
        if (i == 0 || names[i].key != names[i - 1].key) out.push_back(std::move(names[i].name));
    }
    return true;
}

}  // namespace Tool::Search
