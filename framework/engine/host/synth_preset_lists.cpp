// Synth: the per-part preset lists: a part's preset folders and the preset
// files of the folder chosen, selected by index, stepped with the arrow keys
// and by the host's program changes. Selecting a file loads it through the
// part's "Preset Load Path". The global preset and folder lists are never
// made, so their selections return at once.
//
// Threads: the idle path ('J', 'K', 'M', 'N', 'I' and the opcodes), never the
// audio thread: loading a file reads from disk.
#include <algorithm>

#include "framework/base/params/para_set.h"
#include "framework/engine/host/synth.h"

namespace {
constexpr int kReaperHost = 15;
constexpr int kLastFolder = 126;
}  // namespace

// The display notification is held back while the file loads: the host is
// told once, at the end.
void Synth::selectPartPresetFile(int part, int file) {
    FileList_c* files = partFileList(part);
    if (part != currentPart_.load() || file < 0 || file >= counts_.hostProgramCount ||
        files == nullptr || file >= files->getCount())
        return;
    const char* path = files->getPath(file);
    const bool notify = displayNotification_;
    displayNotification_ = false;
    storePartSetting(part, SynGloIns_c::kProgram, file);
    partSettings_.setText(part, SynGloIns_c::kPresetLoadPath, path != nullptr ? path : "");
    setCurrentProgram(file, false);
    parameterChanged(part, &partSettings_, SynGloIns_c::kPresetLoadPath);
    displayNotification_ = notify;
    if (notify && getHostKind() != kReaperHost) requestDisplayUpdate();
}

void Synth::selectPartFolder(int part, int folder) {
    FileList_c* folders = partFolderList(part);
    FileList_c* files = partFileList(part);
    if (folder < 0 || folder > kLastFolder || part != currentPart_.load() || folders == nullptr ||
        files == nullptr || folder >= folders->getCount())
        return;
    storePartSetting(part, SynGloIns_c::kBank, folder);
    storePartSetting(part, SynGloIns_c::kProgram, 0);
    const char* path = folders->getPath(folder);
    files->scanFolder(path != nullptr ? path : "", false);
    if (files->getCount() == 0) {
        refreshEditor();
        return;
    }
    const char* first = files->getPath(0);
    partSettings_.setText(part, SynGloIns_c::kPresetLoadPath, first != nullptr ? first : "");
    parameterChanged(part, &partSettings_, SynGloIns_c::kPresetLoadPath);
    setCurrentProgram(0, false);
}

// An empty list gives -1, which the selection refuses.
void Synth::stepPartPresetFile(int part, bool up) {
    const FileList_c* files = partFileList(part);
    const int count = files != nullptr ? files->getCount() : 0;
    const int next = partSetting(part, SynGloIns_c::kProgram) + (up ? 1 : -1);
    selectPartPresetFile(part, count > 0 ? std::clamp(next, 0, count - 1) : -1);
}

std::optional<std::string> Synth::getPresetLoadPath(int part) const {
    if (part < 0 || part >= counts_.partCount) return std::nullopt;
    std::string path;
    partSettings_.getTextString(part, SynGloIns_c::kPresetLoadPath, path);
    return path;
}
