// ScanHostDouble: the instrument and editor as the library scans see them, in
// tests and benchmarks. Its makers read the library file whole (as loading it
// into the instrument would) and name the item after the file; each call is
// recorded, and paths listed in `failing` fail to load. `beforeMake`, when
// set, runs at the start of every maker call.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "librarian/scan/content_scan_host.h"
#include "platform/os/regular_file.h"

namespace librarian_testing {

class ScanHostDouble : public Tool::Search::ContentScanHost_i {
public:
    Tool::Search::LibraryFolders libraryFolders() override { return folders; }
    bool makePadItem(const Tool::Disk::Path_c& path,
                     Tool::Search::LibrarianPadItem_c& item) override {
        return make(folders.pads, path, item);
    }
    bool makeLoopItem(const Tool::Disk::Path_c& path,
                      Tool::Search::LibrarianLoopItem_c& item) override {
        return make(folders.loops, path, item);
    }
    bool makeKitItem(const Tool::Disk::Path_c& path,
                     Tool::Search::LibrarianKitItem_c& item) override {
        return make(folders.kits, path, item);
    }
    void clearFirstLoopSlot() override { ++firstLoopSlotClears; }
    void fillSearchHelpers() override { ++searchHelperFills; }
    void setStyleNames(const StringList& names) override { styleNames.push_back(names); }

    Tool::Search::LibraryFolders folders;
    std::function<void()> beforeMake;
    std::set<std::string> failing;  // paths relative to their library folder
    std::vector<std::string> made;  // every maker call's path, in call order
    int firstLoopSlotClears = 0;
    int searchHelperFills = 0;
    std::vector<StringList> styleNames;  // one entry per call
    size_t bytesRead = 0;

private:
    template <typename Item>
    bool make(const Tool::Disk::Path_c& folder, const Tool::Disk::Path_c& path, Item& item) {
        if (beforeMake) beforeMake();
        made.push_back(path.getText());
        std::string bytes;
        const Tool::Disk::Path_c file = Tool::Disk::joinPaths(folder, path);
        if (vintrel::os::readRegularFile(file.c_str(), 1 << 20, bytes) != vintrel::os::kFileRead)
            return false;
        bytesRead += bytes.size();
        if (failing.count(path.getText())) return false;
        item.path = path.getText();
        item.name = path.withoutExtension().getText();
        return true;
    }
};

}  // namespace librarian_testing
