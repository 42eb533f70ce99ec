// WaveRAM2_c's handling of a file that did not load: an unreadable file is
// reported; for a missing one the user may locate it in a chooser (the folder
// then reaches the instrument for later searches) or stop being asked for
// further missing files. A load the engine refused is reported as refused.
//
// The boxes let go of the engine's lock while they are open (the presenter's
// dialog gap): once one is answered, the zone must still name the file it
// named when the box opened and no load may have replaced the state, or the
// answer is dropped.
#include <string>
#include <vector>

#include "framework/base/files/file_dialog.h"
#include "framework/base/files/path.h"
#include "platform/os/dialog_gap.h"
#include "sound/sources/pool/sample_pool_messages.h"
#include "sound/sources/pool/wave_ram2.h"

using namespace pool_layout;

namespace {

constexpr const char* kLoadFailedCaption = "File Error - Load failed";
constexpr const char* kLoadFailedText = " could not be loaded! Corrupted file or unknown format!";
constexpr const char* kRefusedText = " could not be loaded now! The audio engine did not answer!";
constexpr const char* kMissingCaption = "File error";
constexpr const char* kMissingText = " not found! Do you want to manually locate this sample?";
constexpr const char* kKeepAskingCaption = "Sample Missing";
constexpr const char* kKeepAskingText =
    "Do you want to display this message for other missing samples?";
constexpr const char* kChooserTitle = "Sample load";
constexpr const char* kChooserFilter = "Samples";
// The chooser offers at most this many patterns.
constexpr int kMaxPatterns = 15;

// The chooser's window owner when the instrument named none.
class NoWindowOwner : public FileDialogOwner_i {
public:
    uintptr_t dialogParentWindow() const override { return 0; }
};

// Whether the file is there, also under another case of its name.
bool fileExists(const char* path) {
    char resolved[Disk_c::kPathSize];
    Disk_c::resolveNameCase(path, resolved);
    return Tool::Disk::Path_c(resolved).exists() == 1;
}

bool isRexChoice(const Tool::Disk::Path_c& path) {
    const TextString last = path.getText().right(3);
    return last.compareTo("rex", false) == 0 || last.compareTo("rx2", false) == 0;
}

}  // namespace

bool WaveRAM2_c::loadSampleWithDialogs(int set, int zone, const char* path) {
    const std::string name = path != nullptr ? path : "";
    if (fileExists(fileToOpen(Tool::Disk::Path_c(name.c_str())).c_str())) {
        OsLib_c::showError(kLoadFailedCaption, (name + kLoadFailedText).c_str());
        return false;
    }
    if (!askForMissing) return false;
    // What the zone names as a box opens; a failed choice names another.
    // Another pad's load meanwhile leaves the question standing; a load of
    // the whole state, or of this zone, ends it.
    std::string asked = getZoneFileName(set, zone);
    const auto stillAsked = [&] {
        return vintrel::os::wholeStateKeptOverLastDialog() && getZoneFileName(set, zone) == asked;
    };
    if (!OsLib_c::askYesNo(kMissingCaption, (name + kMissingText).c_str())) {
        askWhetherToKeepAsking();
        return false;
    }
    if (!stillAsked()) return false;
    const StringList extensions = getSampleExtensions();
    if (static_cast<int>(extensions.size()) > kMaxPatterns) return false;
    std::vector<std::string> patterns;
    for (const TextString& extension : extensions) patterns.push_back("*." + extension);
    std::vector<const char*> patternList;
    for (const std::string& pattern : patterns) patternList.push_back(pattern.c_str());
    patternList.push_back(nullptr);

    NoWindowOwner noWindow;
    FileDialog_c dialog(dialogOwner != nullptr ? dialogOwner : &noWindow);
    dialog.title = kChooserTitle;
    dialog.description = kChooserFilter;
    dialog.patterns = patternList.data();
    for (;;) {
        asked = getZoneFileName(set, zone);
        const Tool::Disk::Path_c chosen(dialog.show());
        if (chosen.isEmpty()) {
            askWhetherToKeepAsking();
            return false;
        }
        if (!stillAsked()) return false;
        if (loadChosenFile(set, zone, chosen.c_str())) {
            setZoneText(set, zone, kFilename, chosen.c_str());
            SearchPathInfo_c info(chosen.getParent());
            postEditorData(info);
            return true;
        }
    }
}

void WaveRAM2_c::reportRefusedLoad(const char* path) {
    const std::string name = path != nullptr ? path : "";
    OsLib_c::showError(kLoadFailedCaption, (name + kRefusedText).c_str());
}

bool WaveRAM2_c::loadChosenFile(int set, int zone, const char* path) {
    if (rexAvailable && isRexChoice(Tool::Disk::Path_c(path))) {
        return loadRexIntoZone(set, zone, path);
    }
    return loadSampleIntoZone(set, zone, path);
}

void WaveRAM2_c::askWhetherToKeepAsking() {
    askForMissing = OsLib_c::askYesNo(kKeepAskingCaption, kKeepAskingText);
}
