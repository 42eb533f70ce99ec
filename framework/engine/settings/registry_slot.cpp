// Parameter-set slots in the settings store.
#include "framework/engine/settings/registry_slot.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"

bool writeSlotToRegistry(const ParaSet_c& set, int slot, const char* valueName) {
    if (valueName == nullptr || valueName[0] == '\0') return false;
    const int size = set.getSlotDataSize(slot);
    if (size <= 0) return false;
    // Zero-filled, so the bytes past the block up to the estimate are zeros.
    std::vector<int32_t> buffer;
    try {
        buffer.assign(static_cast<size_t>(size) / 4 + 1, 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (set.writeSlot(buffer.data(), size + 1, slot) <= 0) return false;
    return OsLib_c::writeRegistryHex(valueName, reinterpret_cast<const uint8_t*>(buffer.data()),
                                     size);
}

bool readSlotFromRegistry(ParaSet_c& set, int slot, const char* valueName) {
    if (valueName == nullptr || valueName[0] == '\0') return false;
    uint8_t* bytes = nullptr;
    int length = 0;
    if (!OsLib_c::readRegistryHex(valueName, &bytes, &length)) return false;
    const std::unique_ptr<uint8_t, decltype(&std::free)> owned(bytes, &std::free);
    set.resetSlot(slot);
    // The buffer holds length + 2 bytes from an allocation aligned for words;
    // the reader takes whole words within length only.
    set.readSlot(reinterpret_cast<const int32_t*>(owned.get()), length, slot);
    return true;
}
