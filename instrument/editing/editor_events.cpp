// Vintrel_c: the editor's opcodes and the instrument's own idle records. The
// audition and a click into a slice selector are opcodes of their own, each
// with the note of the click; a program change loads a performance-set kit
// instead of the engine's program selection, and a slice's key marks the
// slice in its loop's selector while that loop's page shows.
#include <algorithm>

#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth_host_call_depth.h"
#include "instrument/files/kit_file_kinds.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "instrument/vintrel.h"

namespace {

constexpr int kOpcodeToggleSliceGroup = 'Z';
constexpr int kProgramBits = 0x7f;
constexpr const char* kKitExtension = "KQ_V_Kit";
// "Edit Page" of loop slot k.
constexpr int kFirstLoopPage = 3;

// An entry names its kit file without the extension, and a kit's name may hold
// a dot of its own ("Live 2.0"): only a kit file's extension is replaced.
Tool::Disk::Path_c kitFileOfEntry(const Tool::Disk::Path_c& entry) {
    const bool hasKitExtension = entry.getExtension().compareTo(kKitExtension, false) == 0 ||
                                 kitFileKindOf(entry) != KitFileKind::kKitFile;
    TextString file = (hasKitExtension ? entry.withoutExtension() : entry).getText();
    file += ".";
    file += kKitExtension;
    return Tool::Disk::Path_c(file);
}

}  // namespace

bool Vintrel_c::handleOpcode(int code, int a, int b, void* data) {
    const HostCallDepth scope(hostCallDepthCounter());
    if (code == kOpcodeToggleSliceGroup) {
        if (const auto* note = static_cast<const NoteC_c*>(data)) {
            toggleSliceGroup(a, b, note->velocity);
        }
        return true;
    }
    return handleCommand(code, a, b, data);
}

void Vintrel_c::handleEvent(CmdRecord& record) {
    if (editorObject_ == nullptr) return;
    switch (record.code) {
        case idle_command::kMidiPresetFile:
            return loadPerformanceEntry(record.second & kProgramBits);
        case idle_command::kMarkSlice:
            return markSlice(record.first, record.second);
        default:
            return Synth::handleEvent(record);
    }
}

// Loading the entry a program change loaded last again is left out.
void Vintrel_c::loadPerformanceEntry(int entry) {
    if (entry == plain_.currentPerformanceEntry) return;
    plain_.currentPerformanceEntry = entry;
    const Tool::Disk::Path_c& kit = performanceSet_[static_cast<size_t>(entry)];
    if (kit.isEmpty()) return;
    editorObject_->loadKitFromLibrary(kitFileOfEntry(kit));
}

void Vintrel_c::markSlice(int sound, int key) {
    SliceRecord* records = sliceDisplay_.slices;
    if (records == nullptr || sound < kFirstSliceSound || sound >= kSoundCount) return;
    const int loop = loopSlotOf(sound);
    if (synthSetting(SynGlo_c::kEditPage) != kFirstLoopPage + loop) return;
    records[sliceIndexOf(sound)].playing = key > 0;
    refreshEditorParameter(slice_selector::idOfLoop(loop), true);
}
