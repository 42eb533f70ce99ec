// ECS2_c: the learn switch and the "Mode" commands (learn, clear, clear all,
// load, save, factory settings), and keeping the entries in the settings
// store. Commands ask questions and do I/O, so the audio thread hands them to
// the engine's idle path.
#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/midi/ecs2.h"
#include "framework/engine/settings/registry_slot.h"
#include "platform/os/dialog_gap.h"

namespace {
constexpr int kLoadModule = 0;
constexpr int kSaveModule = 1;
}  // namespace

void ECS2_c::parameterChanged(int slot, int param) {
    Part_c::parameterChanged(slot, param);
    if (paraSet == nullptr) return;
    const bool command = param == kOnOff || param == kMode;
    if (command && isAudioThread()) {
        if (synth_ != nullptr) synth_->deferParameterChange(this, slot, param);
        return;
    }
    clearFlag_.store(false);
    if (param == kOnOff) switchLearn(globalValue(kOnOff) != 0);
    if (param == kMode) runCommand(globalValue(kMode));
    learnOn_.store(globalValue(kOnOff) != 0);
}

// Loading switches learn off; switched on, it is set on again afterwards.
void ECS2_c::switchLearn(bool on) {
    if (!on) {
        saveToRegistry();
        return;
    }
    loadFromRegistry();
    setQuietly(kOnOff, 1);
}

// "On/Off" and "Mode" are set in the set directly: a change from here must
// not run the commands again.
void ECS2_c::runCommand(int command) {
    switch (command) {
        case kCommandOff:
            setQuietly(kOnOff, 0);
            saveToRegistry();
            return;
        case kCommandLearn:
            setQuietly(kOnOff, 1);
            return;
        case kCommandClear:
            setQuietly(kOnOff, 1);
            clearFlag_.store(true);
            return;
        case kCommandClearAll:
            setQuietly(kOnOff, 0);
            if (confirmCommand(command, "Clear ECS",
                               "Do you want to clear all Controller Assigments of this "
                               "instrument?")) {
                clearAll();
                saveToRegistry();
            }
            break;
        case kCommandLoad:
            setQuietly(kOnOff, 0);
            if (synth_ != nullptr)
                synth_->moduleManager().runCommand(this, 0, kLoadModule, kModuleName);
            saveToRegistry();
            break;
        case kCommandSave:
            setQuietly(kOnOff, 0);
            saveToRegistry();
            if (synth_ != nullptr)
                synth_->moduleManager().runCommand(this, 0, kSaveModule, kModuleName);
            break;
        case kCommandRestoreFactory:
            setQuietly(kOnOff, 0);
            if (confirmCommand(command, "Restore Factory ECS",
                               "Do you want to restore the ECS factory settings?")) {
                clearAll();
                restoreFactory();
                saveToRegistry();
            }
            break;
        default:
            return;
    }
    setQuietly(kMode, kCommandOff);
}

// The question lets go of the engine's lock while it waits for its answer
// (the presenter's dialog gap): meanwhile the host may have loaded a bank or
// another command may have run, and then the answer is about what is gone.
bool ECS2_c::confirmCommand(int command, const char* caption, const char* text) const {
    return OsLib_c::askYesNo(caption, text) && vintrel::os::stateKeptOverLastDialog() &&
           globalValue(kMode) == command;
}

bool ECS2_c::loadFromRegistry() {
    if (synth_ == nullptr) return loaded_;
    if (paraSet != nullptr && readSlotFromRegistry(*paraSet, 0, valueName_.c_str())) loaded_ = true;
    setQuietly(kOnOff, 0);
    setQuietly(kMode, kCommandOff);
    learnOn_.store(false);
    return loaded_;
}

bool ECS2_c::saveToRegistry() const {
    if (synth_ == nullptr || paraSet == nullptr) return false;
    return writeSlotToRegistry(*paraSet, 0, valueName_.c_str());
}
