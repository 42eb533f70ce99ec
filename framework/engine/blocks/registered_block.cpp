// A registered block's member lookup and release.
#include "framework/engine/blocks/registered_block.h"

int RegisteredBlock::indexOf(const Part_c* part) const {
    if (members == nullptr || part == nullptr) return -1;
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
}
