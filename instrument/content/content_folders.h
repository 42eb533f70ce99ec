// ContentFolders: the instrument's working paths. The content root is found
// by one rule (findRoot); below it the folder "KQ V Beat Cellars" holds the
// pad, loop, kit and MIDI libraries, the previews' temporary folder and the
// user's sample-folder list. The quick sample folder and the three preview
// paths start empty.
//
// The plug-in never guesses further: with no root, or one that is not
// absolute, every content path stays empty, so nothing is created, read or
// written relative to the host's working folder.
#pragma once

#include <array>

#include "framework/base/files/path.h"
#include "platform/os/data_folders.h"

// Where the content lies, and for a shared install the user's own copy of it.
struct ContentRoot {
    Tool::Disk::Path_c path;
    // Set for a root found among the shared data folders: a read-only install
    // for every user, copied here so that the user's saves, caches,
    // "Samples.cfg" and preview backups have a writable home.
    Tool::Disk::Path_c userCopy;

    bool isShared() const { return !userCopy.isEmpty(); }
};

class ContentFolders {
public:
    enum Index : int {
        kRoot = 0,
        kTemp = 1,  // the previews' temporary folder (`tempFolder`)
        kPads = 2,
        kLoops = 3,
        kKits = 4,
        kMidi = 5,
        kSamplesConfig = 6,  // the user's sample-folder list
        kQuickSample = 7,
        kLastAuditionedPad = 8,
        kLoopPreviewBackup = 9,
        kPadPreviewBackup = 10,
        kCount = 11,
    };

    static constexpr const char* kRootPrefix = "KQV";
    static constexpr const char* kRootName = "Data";
    static constexpr const char* kCellar = "KQ V Beat Cellars";
    // The stored root is read into a buffer of this many characters.
    static constexpr int kRootBufferSize = 320;

    // Every path empty.
    ContentFolders() = default;

    // Below a data folder the content lies in this folder.
    static constexpr const char* kBelowDataFolder = "Morvask/KQV";

    // The root from the settings store, cleaned; empty when absent.
    static Tool::Disk::Path_c readStoredRoot();
    // The stored root when there is one; otherwise the user's data home's
    // content folder when it exists; otherwise the content folder of the
    // first shared data folder that holds one; otherwise none.
    static ContentRoot findRoot(const Tool::Disk::Path_c& stored,
                                const vintrel::os::DataFolders& data);
    // The same from the settings store and the environment.
    static ContentRoot findRoot();
    // Paths 0..6 from root (cleared when it is not absolute); 7..10 emptied.
    void build(const Tool::Disk::Path_c& root);
    // The same, remembering a shared root's user copy for adoptSharedRoot.
    void build(const ContentRoot& root);
    // A shared root's files missing from the user's copy are copied there
    // (nothing there is overwritten) and the copy becomes the root. False,
    // the shared root kept as it is, when the root is not shared or the copy
    // could not be made whole.
    bool adoptSharedRoot();
    // The pad, kit and loop libraries and the temporary folder, in this
    // order, each created with its missing parents when it is not found. The
    // MIDI library is never created. Nothing without a root, nor in a shared
    // root.
    void createMissingFolders() const;

    bool hasRoot() const { return !paths_[kRoot].isEmpty(); }
    const Tool::Disk::Path_c& path(Index i) const { return paths_[i]; }
    Tool::Disk::Path_c& path(Index i) { return paths_[i]; }

private:
    std::array<Tool::Disk::Path_c, kCount> paths_;
    Tool::Disk::Path_c userCopy_;
};
