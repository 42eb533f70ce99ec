// Folder listings for the sample file list, read whole, sorted, then cut.
#include "gui/editor/samples/sample_listing.h"

#include <algorithm>
#include <climits>
#include <set>

#include "framework/base/files/disk.h"

namespace GUI {
namespace {

bool lessNoCase(const TextString& a, const TextString& b) {
    return a.compareTo(b, false) < 0;
}

// Sorted without case, the first of names equal so kept, at most `max`.
std::vector<std::string> orderAndCut(StringList names, size_t max) {
    std::stable_sort(names.begin(), names.end(), lessNoCase);
    std::vector<std::string> out;
    for (size_t i = 0; i < names.size() && out.size() < max; ++i) {
        if (i > 0 && names[i].compareTo(names[i - 1], false) == 0) continue;
        out.push_back(std::move(names[i]));
    }
    return out;
}

}  // namespace

SampleListing SampleListing::of(const std::string& folder, const StringList& extensions) {
    SampleListing listing;
    if (folder.empty() || extensions.empty()) return listing;
    Disk_c disk;
    StringList folderNames;
    disk.listFolderNames(folder.c_str(), folderNames, INT_MAX);
    std::vector<const char*> list;
    for (const TextString& extension : extensions) list.push_back(extension.c_str());
    list.push_back(nullptr);
    StringList fileNames;
    int count = 0;
    disk.listFileNames(folder.c_str(), fileNames, count, list.data(), INT_MAX);
    // A folder whose name ends in a sample extension is not a file.
    const std::set<std::string> isFolder(folderNames.begin(), folderNames.end());
    std::erase_if(fileNames, [&](const TextString& name) { return isFolder.count(name) != 0; });
    listing.folders = orderAndCut(std::move(folderNames), kMaxFolders);
    listing.files = orderAndCut(std::move(fileNames), kMaxFiles);
    return listing;
}

std::string joinRaw(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (!name.empty() && name[0] == '/') return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace GUI
