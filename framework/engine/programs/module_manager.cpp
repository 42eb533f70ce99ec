// Module files and the module clipboard.
#include "framework/engine/programs/module_manager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/program_hand_over.h"
#include "platform/os/dialog_gap.h"

namespace {

constexpr const char* const kModulePatterns[] = {"*.MOD", nullptr};

// The last copied block (word 0 its part id, word 1 its size), shared by all
// plug-in objects of the process.
struct ModuleClipboard {
    // The mutex serialises copy and paste coming from different plug-in objects.
    std::mutex mutex;
    // The array holds 4096 words.
    int32_t words[ModuleManager_c::kClipboardBytes / 4] = {};
};

ModuleClipboard& moduleClipboard() {
    // This function-local static is built on first use, and C++11 makes that first construction
    // thread-safe.
    static ModuleClipboard clipboard;
    return clipboard;
}

long fileLength(FILE* file) {
    // The function answers -1 for a null file or a failed seek. On success it leaves the file
    // positioned at its start.
    if (file == nullptr || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long length = std::ftell(file);
    return std::fseek(file, 0, SEEK_SET) == 0 ? length : -1;
}

}  // namespace

ModuleManager_c::ModuleManager_c(Synth* synth) : synth_(synth), dialog_(synth) {}

void ModuleManager_c::refreshEditor() {
    if (synth_ != nullptr && synth_->editor() != nullptr) synth_->editor()->requestFullRefresh();
}

void ModuleManager_c::runCommand(Part_c* module, int slot, int command, const char* name) {
    // The buffer is zero-filled, with room for the terminator.
    char product[vst2::kVstMaxProductStrLen + 1] = {};
    if (synth_ == nullptr || module == nullptr || name == nullptr ||
        !synth_->getProductString(product))
        return;
    // A product text X with the name ECS gives X_MOD_ECS, the text handed to setRegistryName.
    const std::string valueName = std::string(product) + "_MOD_" + name;
    const std::string filter = std::string(name) + " Module Parameters";
    dialog_.setRegistryName(valueName.c_str());
    dialog_.description = filter.c_str();
    dialog_.patterns = kModulePatterns;
    // title borrows the caller's text, and description points into filter, which ends with this
    // call.
    dialog_.title = name;
    switch (command) {
        case 0: {
            dialog_.mode = FileDialog_c::kModeOpen;
            synth_->seedPresetFolder(name);
            // boxes exists before show, so it can tell afterwards whether the state was replaced
            // while the chooser was open.
            const vintrel::os::DialogWatch boxes;
            const std::string path = dialog_.show();
            // The chooser let go of what its thread held: a file chosen while
            // the host loaded its project is not loaded into that project.
            if (boxes.stateReplaced()) break;
            // An empty path makes loadFile answer false and change nothing.
            loadFile(module, path.c_str(), slot);
            // The editor is refreshed whether or not the load succeeded.
            refreshEditor();
            break;
        }
        case 1: {
            dialog_.mode = FileDialog_c::kModeSave;
            synth_->seedPresetFolder(name);
            const std::string path = dialog_.show();
            // Saving changes no values, so no refresh follows.
            saveFile(module, path.c_str(), slot);
            break;
        }
        case 2:
            copy(module, slot);
            break;
        case 3:
            paste(module, slot);
            refreshEditor();
            break;
        case 4:
            // The range [slot, slot + 1) resets this slot alone.
            module->resetProgramSlots(slot, slot + 1);
            refreshEditor();
            break;
        default:
            break;
    }
    // The texts go with this call; the dialog keeps no pointer to them.
    dialog_.title = "File Dialog";
    dialog_.description = "Any File";
}

// The whole block: its id must be the module's, its size must cover at least
// its own two header words and lie within the file and the limit.
bool ModuleManager_c::readModuleFile(const char* path, int32_t partId,
                                     std::vector<int32_t>& block) {
    Disk_c disk;
    if (!disk.openRead(path)) return false;
    FILE* file = disk.getFile();
    const long length = fileLength(file);
    int32_t head[2] = {};
    // length < 8 rejects files too short for the two header words; it also rejects ftell's failure
    // value of -1.
    if (length < 8 || std::fread(head, 1, sizeof head, file) != sizeof head) return false;
    // For a 100-byte file, a header of {id, 120} fails because the size exceeds the file, and {id,
    // 4} fails because it is smaller than the header.
    if (head[0] != partId || head[1] < static_cast<int32_t>(sizeof head) || head[1] > length ||
        head[1] > kMaxFileBytes)
        return false;
    try {
        // The size / 4 + 1 words round up: 10 bytes gives 3 words (12 bytes), so the read of
        // head[1] bytes fits, and the unread tail stays 0.
        block.assign(static_cast<size_t>(head[1]) / 4 + 1, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The read goes back to offset 0 so that the block keeps its header; loadFile takes the size
    // from word 1.
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    return std::fread(block.data(), 1, static_cast<size_t>(head[1]), file) ==
           static_cast<size_t>(head[1]);
}

bool ModuleManager_c::loadFile(Part_c* module, const char* path, int slot) {
    if (module == nullptr || path == nullptr || path[0] == '\0' || synth_ == nullptr) return false;
    // The slot must name an existing part of the synth.
    if (slot < 0 || slot >= synth_->counts().partCount || synth_->getPart(slot) == nullptr)
        return false;
    ParaSet_c* set = module->getParaSet();
    std::vector<int32_t> block;
    if (set == nullptr || !set->isValidSlot(slot) ||
        !readModuleFile(path, module->getPartId(), block))
        return false;
    // This size comes from the block's own header, which readModuleFile has already bounded.
    const int size = block[1];
    ProgramHandOver handOver(synth_->getPart(slot));
    // If the part cannot be held, the function returns before any value of the slot changes.
    if (!handOver.held()) return false;
    set->readSlot(block.data(), size, slot);
    module->parameterChanged(slot, -1);
    synth_->partProgramChanged(slot);
    return true;
}

bool ModuleManager_c::saveFile(Part_c* module, const char* path, int slot) {
    if (module == nullptr || path == nullptr || path[0] == '\0') return false;
    const ParaSet_c* set = module->getParaSet();
    if (set == nullptr) return false;
    // The estimate only sizes the buffer: writeSlot may write fewer bytes, and only the written
    // bytes go to the file.
    const int estimate = set->getSlotDataSize(slot);
    if (estimate <= 0 || estimate > kMaxFileBytes) return false;
    std::vector<int32_t> block(static_cast<size_t>(estimate) / 4 + 1, 0);
    const int written = set->writeSlot(block.data(), estimate, slot);
    if (written <= 0) return false;
    Disk_c disk;
    if (!disk.openWrite(path)) return false;
    if (std::fwrite(block.data(), 1, static_cast<size_t>(written), disk.getFile()) !=
        static_cast<size_t>(written)) {
        // On a short write, discard is called instead of close.
        disk.discard();
        return false;
    }
    // A failing close makes the save answer false.
    return disk.close();
}

bool ModuleManager_c::copy(Part_c* module, int slot) {
    if (module == nullptr) return false;
    const ParaSet_c* set = module->getParaSet();
    // The block must be strictly below 16384 bytes, so a block of exactly the clipboard's size is
    // refused.
    if (set == nullptr || set->getSlotDataSize(slot) >= kClipboardBytes) return false;
    ModuleClipboard& clipboard = moduleClipboard();
    std::lock_guard<std::mutex> hold(clipboard.mutex);
    // The writing is done under the mutex, so a paste never sees a half-written block.
    return set->writeSlot(clipboard.words, kClipboardBytes, slot) > 0;
}

bool ModuleManager_c::paste(Part_c* module, int slot) {
    if (module == nullptr || module->getParaSet() == nullptr) return false;
    // The slot's part is held off the audio thread while its values change.
    Instrument_c* part = synth_ != nullptr && slot >= 0 && slot < synth_->counts().partCount
                             ? synth_->getPart(slot)
                             : nullptr;
    ProgramHandOver handOver(part);
    // Nothing is pasted unless the slot's part is held.
    if (!handOver.held()) return false;
    {
        ModuleClipboard& clipboard = moduleClipboard();
        std::lock_guard<std::mutex> hold(clipboard.mutex);
        // A block copied from another module type is refused.
        if (clipboard.words[0] != module->getPartId()) return false;
        // The stored size is clamped to 0..16384, so readSlot never reads past the words array.
        const int size = std::clamp(clipboard.words[1], 0, kClipboardBytes);
        module->getParaSet()->readSlot(clipboard.words, size, slot);
    }
    // This runs after the braced block, so the clipboard mutex is already released.
    if (synth_ != nullptr) synth_->partProgramChanged(slot);
    return true;
}
