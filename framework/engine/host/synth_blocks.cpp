// Synth: the registered blocks as the engine offers them to the instrument
// and the parts: registration, member walks by program slot and the
// notification of a block's members when a parameter changed.
#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"

// Builds a fresh setup on each call from the current counts, tuning table and sample rate, so each
// registration or member set sees the values as they stand then; the rate-valid flag is read with
// an atomic load.
BlockSetup Synth::blockSetup() {
    BlockSetup setup;
    setup.engine = this;
    setup.tuning = &tuningTable_;
    setup.partPrograms = counts_.partProgramCount;
    setup.fxPrograms = counts_.fxProgramCount;
    setup.sampleRate = rate_;
    setup.sampleRateValid = sampleRateValid_.load();
    return setup;
}

void Synth::registerBlockArray(int* outIndex, Part_c* first, std::ptrdiff_t strideBytes, int order,
                               int count, int kind) {
    const int index = blocks_.registerArray(first, strideBytes, order, count, kind, blockSetup());
    // The caller's index is written only when registration succeeds; a negative index leaves it as
    // it was.
    if (index >= 0 && outIndex != nullptr) *outIndex = index;
}

void Synth::registerBlock(int* outIndex, Part_c* member0, int order, int count, int kind) {
    const int index = blocks_.registerFirst(member0, order, count, kind, blockSetup());
    if (index >= 0 && outIndex != nullptr) *outIndex = index;
}

bool Synth::setBlockMember(int block, int i, Part_c* member) {
    return blocks_.setMember(block, i, member, blockSetup());
}

void Synth::addBlockMember(int* outIndex, int i, Part_c* member, int order, int count, int kind) {
    // Member 0 registers the block and stores its index through outIndex; later members are placed
    // with that stored index, so member 0 must come first, and with a null outIndex later members
    // are dropped.
    if (i == 0) {
        registerBlock(outIndex, member, order, count, kind);
    } else if (outIndex != nullptr) {
        setBlockMember(*outIndex, i, member);
    }
}

int Synth::getBlockKind(const ParaSet_c* set) const {
    return blocks_.kindOf(set);
}

int Synth::findBlockOfPart(const Part_c* part) const {
    return blocks_.findBlockOfPart(part);
}

bool Synth::nextMemberOnSlot(int block, int slot, int* cursor, Part_c** out) const {
    return blocks_.nextMemberOnSlot(block, slot, cursor, out);
}

bool Synth::nextMemberOfParameter(BlockIteration& it, int slot, int tableIndex,
                                  Part_c** out) const {
    if (slot < 0 || slot >= counts_.partCount || parameterTable_.empty()) return false;
    if (tableIndex < 0 || tableIndex >= static_cast<int>(parameterTable_.size())) return false;
    const EPAS_c& entry = parameterTable_[tableIndex];
    // An entry whose stored index differs from its position in the table ends the walk before any
    // member is returned.
    if (entry.index != tableIndex) return false;
    // Only the first call resolves the block, from the entry's owner, and resets the cursor; later
    // calls continue from the cursor, so each BlockIteration serves one walk.
    if (it.firstCall) {
        it.firstCall = false;
        it.block = findBlockOfPart(entry.owner);
        it.cursor = 0;
    }
    return nextMemberOnSlot(it.block, slot, &it.cursor, out);
}

bool Synth::nextMemberOfPart(BlockIteration& it, int slot, const Part_c* part, Part_c** out) const {
    if (slot < 0 || slot >= counts_.partCount || part == nullptr) return false;
    if (it.firstCall) {
        it.firstCall = false;
        it.block = findBlockOfPart(part);
        it.cursor = 0;
    }
    return nextMemberOnSlot(it.block, slot, &it.cursor, out);
}

void Synth::notifyBlockMembers(int reason, int slot, Part_c* part, int param) {
    BlockIteration it;
    Part_c* member = nullptr;
    while (nextMemberOfPart(it, slot, part, &member)) member->recalculate(reason, slot, param);
}

bool Synth::notifyParameterMembers(int reason, int slot, int tableIndex, int param) {
    BlockIteration it;
    Part_c* member = nullptr;
    while (nextMemberOfParameter(it, slot, tableIndex, &member)) {
        member->recalculate(reason, slot, param);
    }
    // Returns false however many members were notified.
    return false;
}
