// The choosers go through the OS layer's presenter; the remembered folder lives in the
// settings store. Where a desktop file dialog would leave the chosen file's folder as the
// process's current folder, this dialog works that folder out from the choice instead.
#include "framework/base/files/file_dialog.h"

#include <cstring>

#include "platform/os/presenter.h"

namespace {

const char* const kAnyFilePatterns[] = {"*.*", nullptr};
constexpr const char* kOverwriteCaption = "Overwrite existing file ?";

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

vintrel::os::ChooserKind chooserKind(int mode) {
    if (mode == FileDialog_c::kModeSave) return vintrel::os::ChooserKind::SaveFile;
    if (mode == FileDialog_c::kModeFolder) return vintrel::os::ChooserKind::Folder;
    return vintrel::os::ChooserKind::OpenFile;
}

// The default extension of a save: the first pattern without its first two characters
// ("wav" for "*.wav").
std::string defaultExtension(const char* firstPattern) {
    return std::strlen(firstPattern) > 2 ? std::string(firstPattern + 2) : std::string();
}

}  // namespace

FileDialog_c::FileDialog_c(FileDialogOwner_i* dialogOwner)
    : patterns(kAnyFilePatterns), valueName(defaultValueName), owner(dialogOwner) {}

FileDialog_c::~FileDialog_c() {
    if (lastFolder[0] != '\0') osLib.writeRegistryString(valueName, lastFolder);
}

void FileDialog_c::setRegistryName(const char* name) {
    if (name == nullptr) return;
    privateValueName_ = name;
    valueName = privateValueName_.c_str();
}

const char* FileDialog_c::show() {
    result[0] = '\0';
    if (owner == nullptr || patterns == nullptr || patterns[0] == nullptr) return result;
    osLib.readRegistryString(valueName, lastFolder, kTextSize);
    Disk_c::normalizeSeparators(lastFolder);
    choose();
    if (result[0] != '\0') rememberFolder();
    return result;
}

// Shows the chooser for the mode and leaves the choice, or nothing, in result.
void FileDialog_c::choose() {
    if (mode != kModeOpen && mode != kModeSave && mode != kModeFolder) return;
    vintrel::os::ChooserRequest request;
    request.kind = chooserKind(mode);
    request.title = orEmpty(title);
    request.filterName = orEmpty(description);
    for (int i = 0; i < kMaxPatterns && patterns[i] != nullptr; ++i)
        request.patterns.push_back(patterns[i]);
    request.startFolder = lastFolder;
    if (mode != kModeFolder) request.defaultExtension = defaultExtension(patterns[0]);
    request.parentWindow = owner->dialogParentWindow();
    if (!takeChoice(vintrel::os::presenter().choosePath(request))) return;
    if (mode == kModeSave && !confirmOverwrite()) result[0] = '\0';
}

// A choice that does not fit the result buffer counts as a failed dialog, never as a cut path.
bool FileDialog_c::takeChoice(const std::string& chosen) {
    if (chosen.empty() || chosen.size() >= sizeof result) return false;
    std::memcpy(result, chosen.c_str(), chosen.size() + 1);
    return true;
}

// Asks before a save replaces a file that exists; any answer but Yes declines.
bool FileDialog_c::confirmOverwrite() {
    if (!disk.openRead(result)) return true;
    disk.close();
    return osLib.askYesNo(kOverwriteCaption, orEmpty(title));
}

// The folder to remember is the one a desktop dialog would have left current: the chosen
// file's folder after open and save; after a folder choice, the folder the chooser started
// in, or the process's working folder (only read) when it had none.
void FileDialog_c::rememberFolder() {
    if (mode == kModeFolder) {
        if (lastFolder[0] == '\0') Disk_c::getCurrentDirectory(lastFolder);
    } else {
        Disk_c::getDirectory(result, lastFolder);
    }
    osLib.writeRegistryString(valueName, lastFolder);
}
