// ContentFolders: the instrument's working paths. The content root comes from
// the setting "KQVData", which the installer writes; below it the folder
// "KQ V Beat Cellars" holds the pad, loop, kit and MIDI libraries, the
// previews' temporary folder and the user's sample-folder list. The quick
// sample folder and the three preview paths start empty.
//
// The plug-in never guesses a root: with none, or one that is not absolute,
// every content path stays empty, so nothing is created, read or written
// relative to the host's working folder.
#pragma once

#include <array>

#include "framework/base/files/path.h"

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

    // The root from the settings store, cleaned; empty when absent.
    static Tool::Disk::Path_c readStoredRoot();
    // Paths 0..6 from root (cleared when it is not absolute); 7..10 emptied.
    void build(const Tool::Disk::Path_c& root);
    // The pad, kit and loop libraries and the temporary folder, in this
    // order, each created with its missing parents when it is not found. The
    // MIDI library is never created. Nothing without a root.
    void createMissingFolders() const;

    bool hasRoot() const { return !paths_[kRoot].isEmpty(); }
    const Tool::Disk::Path_c& path(Index i) const { return paths_[i]; }
    Tool::Disk::Path_c& path(Index i) { return paths_[i]; }

private:
    std::array<Tool::Disk::Path_c, kCount> paths_;
};
