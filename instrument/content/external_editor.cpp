// Vintrel_c: the external sample editor and the quick sample folder. The
// editor program is the settings value "KQVExEditor"; it is started on a
// sample by argument vector, in the sample's folder, detached, so a path of
// any characters reaches it as one argument and no shell ever reads it.
#include <array>
#include <string>

#include "framework/base/files/file_dialog.h"
#include "framework/base/system/os_lib.h"
#include "instrument/vintrel.h"
#include "platform/os/process.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr const char* kEditorValueSuffix = "ExEditor";
constexpr const char* kQuickDirValueSuffix = "QuickDir";
constexpr int kEditorPathSize = 1024;
constexpr int kQuickDirSize = 320;
constexpr const char* kExportErrorCaption = "External Editor";
constexpr const char* kExportErrorText = "Could not write the sample for the external editor!";

// A velocity page shows this many zones; "ExtEditor" j acts on zone j of it.
constexpr int kZonesPerVelocityPage = 6;

// The "ExtEditor" menu's items.
enum ExternalEditorAction { kEdit = 0, kCopyAndEdit = 1, kReload = 2 };

bool isD4tFile(const Tool::Disk::Path_c& file) {
    return file.getFileName().getExtension().compareTo("d4t", false) == 0;
}

// Edit opens the file itself unless it is a D4T file, which no sample editor
// reads; copy and edit always works on a copy of its own.
bool needsExport(int action, const Tool::Disk::Path_c& file) {
    if (action == kCopyAndEdit) return !file.isEmpty();
    return action == kEdit && isD4tFile(file);
}

}  // namespace

Tool::Disk::Path_c Vintrel_c::getExternalEditorPath() const {
    std::array<char, kEditorPathSize> text{};
    if (!OsLib_c::readRegistryString(ContentFolders::kRootPrefix, kEditorValueSuffix, text.data(),
                                     kEditorPathSize)) {
        return {};
    }
    return Tool::Disk::Path_c(text.data());
}

bool Vintrel_c::openInExternalEditor(const Tool::Disk::Path_c& sample) {
    // A relative path would be taken from the host's working folder.
    if (sample.isEmpty() || !sample.isAbsolute()) return false;
    const std::string program = vintrel::os::findProgram(getExternalEditorPath().c_str());
    if (program.empty()) return false;
    return vintrel::os::startDetached({program, sample.c_str()}, sample.getParent().c_str());
}

void Vintrel_c::chooseQuickSampleDir() {
    static constexpr const char* kAnyEntry[] = {"*", nullptr};
    FileDialog_c dialog(this);
    dialog.mode = FileDialog_c::kModeFolder;
    dialog.title = "Quick Sample Dir";
    dialog.description = "Directories";
    dialog.patterns = kAnyEntry;
    const Tool::Disk::Path_c chosen(dialog.show());
    if (chosen.isEmpty()) return;
    folders_.path(ContentFolders::kQuickSample) = chosen;
    OsLib_c::writeRegistryString(ContentFolders::kRootPrefix, kQuickDirValueSuffix, chosen.c_str());
}

const Tool::Disk::Path_c& Vintrel_c::quickSampleDir() {
    Tool::Disk::Path_c& quick = folders_.path(ContentFolders::kQuickSample);
    if (!quick.isEmpty()) return quick;
    std::array<char, kQuickDirSize> text{};
    if (OsLib_c::readRegistryString(ContentFolders::kRootPrefix, kQuickDirValueSuffix, text.data(),
                                    kQuickDirSize)) {
        quick = Tool::Disk::Path_c(text.data());
    }
    return quick;
}

void Vintrel_c::reactToExternalEditor(const ParameterChange& c) {
    if (!c.isIn(VintrelGlo_c::kExternalEditor, VintrelGlo_c::kExternalEditor + 5,
                &instrumentSettings_)) {
        return;
    }
    const int slot = c.p - VintrelGlo_c::kExternalEditor;
    const int action = instrumentSettings_.getValue(0, c.p);
    const int current = getCurrentPart();
    if (current >= 0 && current < kPadCount) {
        const int page = soundSettings_.getValue(current, VintrelGloIns_c::kVelocityZonePage);
        editZoneExternally(action, current, kZonesPerVelocityPage * page + slot);
    } else if (current >= kFirstSliceSound && current < kSoundCount) {
        editLoopExternally(action, loopSlotOf(current));
    }
}

// The zone's sample as a WAV for the editor; an export that fails keeps the
// zone as it is and says so.
Tool::Disk::Path_c Vintrel_c::exportForExternalEditor(int sound, int zone,
                                                      const Tool::Disk::Path_c& folder) {
    // Without a content root there is no library to put the copy in.
    Tool::Disk::Path_c exported;
    if (folder.isAbsolute()) {
        folder.createDirectoryTree();
        exported = samplePool_.exportZoneAsWav(sound, zone, folder, true);
    }
    if (exported.isEmpty()) OsLib_c::showError(kExportErrorCaption, kExportErrorText);
    return exported;
}

void Vintrel_c::editZoneExternally(int action, int sound, int zone) {
    using namespace pool_layout;
    if (zone < 0 || zone >= kZonesPerSet) return;
    const int command = zoneParameter(zone, kCmdLoadFilename);
    std::string text;
    samplePool_.getTextString(sound, command, text);
    const Tool::Disk::Path_c file(text.c_str());
    if (action == kReload) {
        samplePool_.unloadZone(sound, zone);
        samplePool_.setText(sound, command, file.c_str());
        updateSoundInfo(sound);
        return;
    }
    if (!needsExport(action, file)) {
        openInExternalEditor(samplePool_.fileToOpen(file));
        return;
    }
    const Tool::Disk::Path_c folder = typeFolder(folders_.path(ContentFolders::kPads), sound);
    const Tool::Disk::Path_c exported = exportForExternalEditor(sound, zone, folder);
    if (exported.isEmpty()) return;
    samplePool_.setText(sound, command, exported.c_str());
    openInExternalEditor(exported);
}

void Vintrel_c::editLoopExternally(int action, int loop) {
    WaveSlicer_c& slicer = slicers_[loop];
    std::string text;
    slicer.getTextString(0, WaveSlicer_c::kCmdLoadFilename, text);
    const Tool::Disk::Path_c file(text.c_str());
    const int first = firstSoundOfLoop(loop);
    if (action == kReload) {
        samplePool_.unloadZone(first, 0);
        slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, file.c_str());
        updateLoopSampleInfo(loop);
        return;
    }
    if (!needsExport(action, file)) {
        openInExternalEditor(samplePool_.fileToOpen(file));
        return;
    }
    const Tool::Disk::Path_c exported =
        exportForExternalEditor(first, 0, folders_.path(ContentFolders::kLoops));
    if (exported.isEmpty()) return;
    slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, exported.c_str());
    openInExternalEditor(exported);
}
