// A registered block's member lookup and release.
#include "framework/engine/blocks/registered_block.h"

int RegisteredBlock::indexOf(const Part_c* part) const {
    if (members == nullptr || part == nullptr) return -1;
    if (arrayStride > 0) {
        // Unsigned: an address below the base wraps to an offset past the end.
        const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(part) - arrayBase;
        const std::uintptr_t stride = static_cast<std::uintptr_t>(arrayStride);
        const std::uintptr_t i = offset / stride;
        const bool member =
            offset % stride == 0 && i < static_cast<std::uintptr_t>(count) && members[i] == part;
        return member ? static_cast<int>(i) : -1;
    }
    for (int i = 0; i < count; ++i) {
        if (members[i] == part) return i;
    }
    return -1;
}

void RegisteredBlock::release() {
    members.reset();
    tag = kFreeTag;
    order = -1;
    count = 0;
    kind = kBlockPartPrograms;
    parameterSet = nullptr;
    arrayBase = 0;
    arrayStride = 0;
}
