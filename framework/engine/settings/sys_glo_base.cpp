// Settings parts kept in the settings store: loading, change handling and
// writing the whole set back.
#include "framework/engine/settings/sys_glo_base.h"

#include <algorithm>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/settings/registry_slot.h"

// If either part is null, valueName_ stays empty, and every later load or write then returns
// false. Longer names are cut to 319 characters so that the terminator still fits.
SysGloBase_c::SysGloBase_c(const char* prefix, const char* name) {
    if (prefix == nullptr || name == nullptr) return;
    valueName_ = std::string(prefix) + name;
    if (valueName_.size() > kValueNameSize - 1) valueName_.resize(kValueNameSize - 1);
}

// For example, param 5 gives bit 5, param 70 gives the top bit 63, and -2 gives no bit.
uint64_t SysGloBase_c::changeBit(int param) {
    if (param == -1) return kAllParameters;
    if (param < 0) return 0;
    return uint64_t{1} << std::min(param, 63);
}

void SysGloBase_c::parameterChanged(int slot, int param) {
    // The change is marked before anything else, so a load in this call, or a later one on the
    // idle path, keeps it.
    changedSinceLoad_.fetch_or(changeBit(param));
    // On the audio thread there is no load or write, since both go through the store. The flag
    // hands the write to writePendingChange.
    if (isAudioThread()) {
        Part_c::parameterChanged(slot, param);
        writePending_.store(true);
        return;
    }
    // Loading before the change is passed on makes the write below store the loaded values plus
    // the changes, rather than the defaults.
    if (!isLoaded()) loadKeeping(changedSinceLoad_.load());
    Part_c::parameterChanged(slot, param);
    writeToRegistry();
}

bool SysGloBase_c::writePendingChange() {
    // The exchange clears the flag in the same step, so a waiting write runs once even when
    // several changes set the flag.
    if (!writePending_.exchange(false)) return false;
    if (!isLoaded()) loadKeeping(changedSinceLoad_.load());
    writeToRegistry();
    return true;
}

bool SysGloBase_c::loadFromRegistry() {
    return loadKeeping(0);
}

// A user's change made before the stored value could be read is newer than
// that value: it survives the load instead of being silently reverted.
bool SysGloBase_c::loadKeeping(uint64_t changed) {
    Parameter_c* row = getProgramParameters(0);
    if (row == nullptr || valueName_.empty()) return false;
    const int count = paraSet->getParameterCount();
    // Copies are made only when something changed. readSlotFromRegistry resets the slot, which
    // would otherwise drop those changes.
    std::vector<Parameter_c> kept(static_cast<size_t>(changed != 0 ? count : 0));
    for (int p = 0; p < static_cast<int>(kept.size()); ++p) {
        if (changed & changeBit(p)) kept[p].copyFrom(row[p]);
    }
    // On a failed read the slot is untouched and the change bits stay set, so a later load still
    // keeps those changes. The result is then true only if an earlier load succeeded.
    if (!readSlotFromRegistry(*paraSet, 0, valueName_.c_str())) return isLoaded();
    for (int p = 0; p < static_cast<int>(kept.size()); ++p) {
        if (changed & changeBit(p)) row[p].copyFrom(kept[p]);
    }
    // The set is marked loaded, and the bits are cleared, only after the changed parameters are
    // back in place.
    loaded_.store(true);
    changedSinceLoad_.store(0);
    onLoaded();
    return true;
}

bool SysGloBase_c::writeToRegistry() const {
    // Without a set, nothing is written and the result is false.
    return paraSet != nullptr && writeSlotToRegistry(*paraSet, 0, valueName_.c_str());
}
