// Registration, binding, lookup and member walks of the registered blocks.
#include "framework/engine/blocks/registered_blocks.h"

#include <cstdint>
#include <new>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"

namespace {

// Identities handed out to every table of the process; 0 marks an empty memo.
std::atomic<uint64_t> nextIdentity{1};

// A memo holds the table's identity above the block index + 1 (0 for none).
constexpr int kMemoBlockBits = 16;
constexpr uint64_t kMemoBlockMask = (uint64_t{1} << kMemoBlockBits) - 1;
static_assert(RegisteredBlocks::kCapacity < kMemoBlockMask);

}  // namespace

int BlockSetup::slotsFor(int kind) const {
    if (kind == kBlockPartPrograms) return partPrograms;
    if (kind == kBlockFxPrograms) return fxPrograms;
    return 1;
}

RegisteredBlocks::RegisteredBlocks()
    : records_(std::make_unique<RegisteredBlock[]>(kCapacity)),
      identity_(nextIdentity.fetch_add(1, std::memory_order_relaxed)) {}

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
    ++changes_;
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
        memberSet(index, i, block.members[i], nullptr);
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
    memberSet(index, 0, member0, nullptr);
    block.tag = member0->getPartId();
    if (count == 1) bind(index, setup);
    return index;
}

bool RegisteredBlocks::setMember(int index, int i, Part_c* member, const BlockSetup& setup) {
    if (index < 0 || index >= count_ || member == nullptr) return false;
    RegisteredBlock& block = records_[index];
    if (block.members == nullptr || i < 0 || i >= block.count) return false;
    Part_c* replaced = block.members[i];
    block.members[i] = member;
    ++changes_;
    memberSet(index, i, member, replaced);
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

// A set no record holds is one its part made for itself (settings, controller
// assignments, tuning, groove players): one row, never a sound's or a send
// unit's program. So is a part's missing set, which a block still waiting
// for its members must not be taken to hold.
int RegisteredBlocks::kindOf(const ParaSet_c* set) const {
    if (set == nullptr) return kBlockSingleSlot;
    for (int b = 0; b < count_; ++b) {
        if (records_[b].parameterSet == set) return records_[b].kind;
    }
    return kBlockSingleSlot;
}

void RegisteredBlocks::remember(const Part_c* part, int block) const {
    part->blockLookupMemo.store(identity_ << kMemoBlockBits | static_cast<uint64_t>(block + 1),
                                std::memory_order_relaxed);
}

bool RegisteredBlocks::remembered(const Part_c* part, int* block) const {
    const uint64_t memo = part->blockLookupMemo.load(std::memory_order_relaxed);
    if (memo >> kMemoBlockBits != identity_) return false;
    *block = static_cast<int>(memo & kMemoBlockMask) - 1;
    return true;
}

// Member 0 of any block comes before a later member of any block; among
// equals the first block wins, as the scan finds them.
void RegisteredBlocks::memberSet(int block, int i, Part_c* part, Part_c* replaced) {
    if (replaced != nullptr && replaced != part) remember(replaced, scanForBlockOfPart(replaced));
    int known = -1;
    if (!remembered(part, &known)) {
        // A part no table has seen is in no other block; one that another
        // table saw (or this one before it was released) is looked for.
        const bool unseen = part->blockLookupMemo.load(std::memory_order_relaxed) == 0;
        remember(part, unseen ? block : scanForBlockOfPart(part));
        return;
    }
    const bool knownFirst = known >= 0 && records_[known].member(0) == part;
    const bool better =
        i == 0 ? (!knownFirst || block < known) : (!knownFirst && (known < 0 || block < known));
    if (better) remember(part, block);
}

int RegisteredBlocks::findBlockOfPart(const Part_c* part) const {
    if (part == nullptr) return -1;
    int block = -1;
    if (remembered(part, &block)) return block;
    block = scanForBlockOfPart(part);
    remember(part, block);
    return block;
}

int RegisteredBlocks::scanForBlockOfPart(const Part_c* part) const {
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
    if (const SlotSnapshot* snapshot = snapshotOf(index)) {
        return snapshot->next(*block, slot, cursor, out);
    }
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

bool RegisteredBlocks::playsSlot(const Part_c* part, int slot) {
    return part != nullptr && part->getProgramSlot() == slot;
}

void RegisteredBlocks::beginSlotSnapshot() {
    snapshots_ = std::make_unique<SlotSnapshot[]>(static_cast<size_t>(count_));
    snapshotCount_ = count_;
    snapshotChanges_ = changes_;
    snapshotSlotMoves_ = Part_c::programSlotMoves();
    snapshotOwner_.store(std::this_thread::get_id());
}

void RegisteredBlocks::endSlotSnapshot() {
    snapshotOwner_.store(std::thread::id());
    snapshots_.reset();
    snapshotCount_ = 0;
}

const SlotSnapshot* RegisteredBlocks::snapshotOf(int block) const {
    if (snapshotOwner_.load() != std::this_thread::get_id()) return nullptr;
    if (block < 0 || block >= snapshotCount_ || changes_ != snapshotChanges_ ||
        Part_c::programSlotMoves() != snapshotSlotMoves_)
        return nullptr;
    SlotSnapshot& snapshot = snapshots_[block];
    if (!snapshot.taken()) snapshot.take(records_[block]);
    return &snapshot;
}

void RegisteredBlocks::releaseAll() {
    for (int b = 0; b < kCapacity; ++b) records_[b].release();
    count_ = 0;
    ++changes_;
    // Every part's memo names this table as it was: a new name forgets them.
    identity_ = nextIdentity.fetch_add(1, std::memory_order_relaxed);
}
