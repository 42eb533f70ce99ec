// Registration, binding, lookup and member walks of the registered blocks.
#include "framework/engine/blocks/registered_blocks.h"

#include <cstdint>
#include <new>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"

int BlockSetup::slotsFor(int kind) const {
    if (kind == kBlockPartPrograms) return partPrograms;
    if (kind == kBlockFxPrograms) return fxPrograms;
    return 1;
}

RegisteredBlocks::RegisteredBlocks() : records_(std::make_unique<RegisteredBlock[]>(kCapacity)) {}

const RegisteredBlock* RegisteredBlocks::at(int index) const {
    return (index >= 0 && index < count_) ? &records_[index] : nullptr;
}

int RegisteredBlocks::append(int order, int count, int kind) {
    if (count_ >= kCapacity || count <= 0) return -1;
    RegisteredBlock& block = records_[count_];
    block.members.reset(new (std::nothrow) Part_c*[static_cast<size_t>(count) + 1]());
    if (block.members == nullptr) return -1;
    block.order = order;
    block.count = count;
    block.kind = kind;
    return count_++;
}

int RegisteredBlocks::registerArray(Part_c* first, std::ptrdiff_t strideBytes, int order, int count,
                                    int kind, const BlockSetup& setup) {
    if (first == nullptr || strideBytes <= 0) return -1;
    const int index = append(order, count, kind);
    if (index < 0) return -1;
    RegisteredBlock& block = records_[index];
    // The members are the same member of consecutive objects of one type.
    char* base = reinterpret_cast<char*>(first);
    for (int i = 0; i < count; ++i) {
        block.members[i] = reinterpret_cast<Part_c*>(base + i * strideBytes);
    }
    block.arrayBase = reinterpret_cast<std::uintptr_t>(first);
    block.arrayStride = strideBytes;
    block.tag = first->getPartId();
    bind(index, setup);
    return index;
}

int RegisteredBlocks::registerFirst(Part_c* member0, int order, int count, int kind,
                                    const BlockSetup& setup) {
    if (member0 == nullptr) return -1;
    const int index = append(order, count, kind);
    if (index < 0) return -1;
    RegisteredBlock& block = records_[index];
    block.members[0] = member0;
    block.tag = member0->getPartId();
    if (count == 1) bind(index, setup);
    return index;
}

bool RegisteredBlocks::setMember(int index, int i, Part_c* member, const BlockSetup& setup) {
    if (index < 0 || index >= count_ || member == nullptr) return false;
    RegisteredBlock& block = records_[index];
    if (block.members == nullptr || i < 0 || i >= block.count) return false;
    block.members[i] = member;
    // A member given by hand may lie anywhere: lookups scan from now on.
    block.arrayStride = 0;
    if (i == block.count - 1) bind(index, setup);
    return true;
}

// The first member creates the shared set; the others find it defined and
// bind to it.
void RegisteredBlocks::bind(int index, const BlockSetup& setup) {
    RegisteredBlock& block = records_[index];
    const int slots = setup.slotsFor(block.kind);
    for (int i = 0; i < block.count; ++i) {
        Part_c* part = block.members[i];
        if (part == nullptr) continue;
        part->defineParameters(&block.parameterSet, slots);
        part->attachSynth(setup.engine, setup.tuning);
        if (setup.sampleRateValid) part->setSampleRate(setup.sampleRate);
    }
    if (block.parameterSet != nullptr) block.parameterSet->setBlockOrder(block.order);
}

int RegisteredBlocks::kindOf(const ParaSet_c* set) const {
    if (set == nullptr) return 0;
    for (int b = 0; b < count_; ++b) {
        if (records_[b].parameterSet == set) return records_[b].kind;
    }
    return 0;
}

int RegisteredBlocks::findBlockOfPart(const Part_c* part) const {
    if (part == nullptr) return -1;
    for (int b = 0; b < count_; ++b) {
        if (records_[b].member(0) == part) return b;
    }
    for (int b = 0; b < count_; ++b) {
        if (records_[b].indexOf(part) > 0) return b;
    }
    return -1;
}

bool RegisteredBlocks::nextMemberOnSlot(int index, int slot, int* cursor, Part_c** out) const {
    const RegisteredBlock* block = at(index);
    if (block == nullptr || cursor == nullptr || out == nullptr) return false;
    while (*cursor >= 0 && *cursor < block->count) {
        Part_c* part = block->member(*cursor);
        if (part == nullptr) return false;
        ++*cursor;
        if (part->getProgramSlot() == slot) {
            *out = part;
            return true;
        }
    }
    return false;
}

void RegisteredBlocks::releaseAll() {
    for (int b = 0; b < kCapacity; ++b) records_[b].release();
    count_ = 0;
}
