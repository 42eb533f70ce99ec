// The content root and the folders below it.
#include "instrument/content/content_folders.h"

#include "framework/base/system/os_lib.h"
#include "platform/os/folder_copy.h"

using Tool::Disk::Path_c;

namespace {

// The content folder below a data folder; empty for no data folder.
Path_c contentBelow(const std::string& dataFolder) {
    // An empty data folder gives an empty path, which findRoot's isEmpty checks then skip instead
    // of joining the content folder onto a relative path.
    if (dataFolder.empty()) return {};
    return Tool::Disk::joinPaths(Path_c(dataFolder.c_str()), ContentFolders::kBelowDataFolder);
}

}  // namespace

Path_c ContentFolders::readStoredRoot() {
    char text[kRootBufferSize];
    // A missing or unreadable stored value gives an empty path, which findRoot takes as no stored
    // root.
    if (!OsLib_c::readRegistryString(kRootPrefix, kRootName, text, sizeof text)) return {};
    return Path_c(text);
}

ContentRoot ContentFolders::findRoot(const Path_c& stored, const vintrel::os::DataFolders& data) {
    // A stored root is used without checking that it exists, and it is never shared, so its user
    // copy stays empty.
    if (!stored.isEmpty()) return {stored, {}};
    const Path_c user = contentBelow(data.home);
    // The home folder is tried before any shared folder, so a user's own content wins over a
    // shared install.
    if (!user.isEmpty() && user.isDirectory()) return {user, {}};
    for (const std::string& folder : data.shared) {
        const Path_c shared = contentBelow(folder);
        // The home content path becomes the user copy even when that folder does not exist yet;
        // with no home it is empty, so the root counts as not shared.
        if (shared.isDirectory()) return {shared, user};
    }
    return {};
}

ContentRoot ContentFolders::findRoot() {
    return findRoot(readStoredRoot(), vintrel::os::DataFolders::fromEnvironment());
}

void ContentFolders::build(const ContentRoot& root) {
    build(root.path);
    // build(path) clears userCopy_ and leaves no root for an empty or relative path, so a copy is
    // kept only beside a usable root.
    if (hasRoot()) userCopy_ = root.userCopy;
}

bool ContentFolders::adoptSharedRoot() {
    if (userCopy_.isEmpty()) return false;
    if (!vintrel::os::copyMissingFiles(paths_[kRoot].c_str(), userCopy_.c_str())) {
        debugTrace("The shared content \"%s\" could not be copied to \"%s\": it is used as it is",
                   paths_[kRoot].c_str(), userCopy_.c_str());
        return false;
    }
    // Passing userCopy_ itself would hand build a reference to the member it clears at its start.
    const Path_c copy = userCopy_;  // build forgets the shared root's copy
    build(copy);
    return true;
}

void ContentFolders::build(const Path_c& root) {
    // All eleven entries are reset, so the quick sample and preview paths (7 to 10) start empty
    // after every rebuild.
    paths_ = {};
    userCopy_ = {};
    if (root.isEmpty()) return;
    if (!root.isAbsolute()) {
        debugTrace("The content root \"%s\" is not an absolute path: no content folders",
                   root.c_str());
        return;
    }
    paths_[kRoot] = root;
    const Path_c cellar = Tool::Disk::joinPaths(root, kCellar);
    constexpr struct {
        Index index;
        const char* name;
    } kBelowCellar[] = {
        {kTemp, "Temp"},      {kPads, "KQ V Pads"}, {kLoops, "KQ V Loops"},
        {kKits, "KQ V Kits"}, {kMidi, "KQ V MIDI"}, {kSamplesConfig, "Samples.cfg"},
    };
    for (const auto& entry : kBelowCellar) {
        paths_[entry.index] = cellar;
        paths_[entry.index].append(entry.name);
    }
}

void ContentFolders::createMissingFolders() const {
    // A shared root is read-only, so nothing is created there until adoptSharedRoot rebuilds on
    // the user copy with userCopy_ emptied.
    if (!hasRoot() || !userCopy_.isEmpty()) return;
    for (const Index folder : {kPads, kKits, kLoops, kTemp}) {
        const Path_c& path = paths_[folder];
        // A result of 0 from exists() means not found; existing folders are left as they are.
        if (path.exists() == 0) path.createDirectoryTree();
    }
}
