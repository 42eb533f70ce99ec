// Reading a block around the editor state.
#include "instrument/settings/state_keeping_para_set.h"

namespace {

// The state values of one slot, kept in place: no allocation on a read.
struct KeptState {
    static constexpr int kCapacity = 16;
    int index[kCapacity];
    int value[kCapacity];
    int count = 0;
};

}  // namespace

int StateKeepingParaSet_c::readSlot(const int32_t* src, int size, int slot) {
    Parameter_c* row = getSlot(slot);
    KeptState kept;
    for (int p = 0; row != nullptr && p < getParameterCount(); ++p) {
        if (row[p].getKind() != kKindUnsaved || kept.count == KeptState::kCapacity) continue;
        kept.index[kept.count] = p;
        kept.value[kept.count] = row[p].getValue();
        ++kept.count;
    }
    const int result = ParaSetZOBRIX_c::readSlot(src, size, slot);
    for (int i = 0; i < kept.count; ++i) row[kept.index[i]].setValueRaw(kept.value[i]);
    return result;
}
