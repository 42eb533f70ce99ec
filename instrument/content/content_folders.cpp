// The content root and the folders below it.
#include "instrument/content/content_folders.h"

#include "framework/base/system/os_lib.h"

using Tool::Disk::Path_c;

Path_c ContentFolders::readStoredRoot() {
    char text[kRootBufferSize];
    if (!OsLib_c::readRegistryString(kRootPrefix, kRootName, text, sizeof text)) return {};
    return Path_c(text);
}

void ContentFolders::build(const Path_c& root) {
    paths_ = {};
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
    if (!hasRoot()) return;
    for (const Index folder : {kPads, kKits, kLoops, kTemp}) {
        const Path_c& path = paths_[folder];
        if (path.exists() == 0) path.createDirectoryTree();
    }
}
