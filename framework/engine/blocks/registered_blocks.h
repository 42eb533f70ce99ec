// RegisteredBlocks: the engine's table of 1024 registered blocks, used in
// registration order. It registers blocks of parts, binds their members to
// the shared parameter set when the last member is in place, finds a part's
// block and walks the members that play a program slot. Lookups and walks
// allocate nothing, so they may run on the audio thread; the one exception is
// the thread that opened a slot snapshot, whose walks take it block by block.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>

#include "framework/engine/blocks/registered_block.h"
#include "framework/engine/blocks/slot_snapshot.h"

class PartEngine_i;
class TuningTable_i;

// What binding a block's members needs of the engine.
struct BlockSetup {
    PartEngine_i* engine = nullptr;
    TuningTable_i* tuning = nullptr;
    int partPrograms = 0;  // slots of a part-program block's set
    int fxPrograms = 0;    // slots of an fx-program block's set
    float sampleRate = 0.0f;
    bool sampleRateValid = false;

    int slotsFor(int kind) const;
};

class RegisteredBlocks {
public:
    static constexpr int kCapacity = 1024;

    RegisteredBlocks();
    RegisteredBlocks(const RegisteredBlocks&) = delete;
    RegisteredBlocks& operator=(const RegisteredBlocks&) = delete;

    int count() const { return count_; }
    // The used record at index, or null outside 0 .. count - 1.
    const RegisteredBlock* at(int index) const;

    // Registration answers the new block's index, or -1 when refused: a null
    // member, a count (or stride) not positive, or all 1024 records in use.
    // Members first + i * strideBytes for i = 0 .. count - 1; bound at once.
    int registerArray(Part_c* first, std::ptrdiff_t strideBytes, int order, int count, int kind,
                      const BlockSetup& setup);
    // Member 0 only; the others come through setMember. Bound at once when
    // count is 1.
    int registerFirst(Part_c* member0, int order, int count, int kind, const BlockSetup& setup);
    // Stores member i; the block is bound when i is its last member. False for
    // a block outside the used records, i outside 0 .. count - 1 or a null member.
    bool setMember(int block, int i, Part_c* member, const BlockSetup& setup);

    // The kind of the first used record holding the set; kBlockSingleSlot
    // when none does (a set its part made on its own) and for no set.
    int kindOf(const ParaSet_c* set) const;
    // The block whose member 0 is the part; failing that, the first block
    // with the part among its other members; -1 when none. The answer is kept
    // in the part as members are set, so that a lookup needs no scan.
    int findBlockOfPart(const Part_c* part) const;
    // From *cursor on, the next member whose current program slot is slot;
    // the cursor moves past it. A missing or null member ends the walk (false).
    bool nextMemberOnSlot(int block, int slot, int* cursor, Part_c** out) const;
    // Runs action on every present member of the block whose current program
    // slot is slot, the last member first; nothing for a block not in use.
    template <typename Action>
    void forEachMemberOnSlot(int block, int slot, Action action) const {
        const RegisteredBlock* record = at(block);
        if (record == nullptr) return;
        if (const SlotSnapshot* snapshot = snapshotOf(block)) {
            snapshot->forEachOnSlot(slot, [&](int i) { action(*record->member(i)); });
            return;
        }
        for (int i = record->count - 1; i >= 0; --i) {
            Part_c* part = record->member(i);
            if (playsSlot(part, slot)) action(*part);
        }
    }

    // From begin to end, the walks by slot of the calling thread (and of no
    // other) read each block's members from a snapshot taken at its first
    // walk, for a caller that walks every slot of every block (a bank load,
    // with rendering held off). Any change of a part's slot or of the table
    // sends the walks back to the scan. Begin allocates.
    void beginSlotSnapshot();
    void endSlotSnapshot();
    class SlotSnapshotScope {
    public:
        explicit SlotSnapshotScope(RegisteredBlocks& blocks) : blocks_(blocks) {
            blocks_.beginSlotSnapshot();
        }
        ~SlotSnapshotScope() { blocks_.endSlotSnapshot(); }
        SlotSnapshotScope(const SlotSnapshotScope&) = delete;
        SlotSnapshotScope& operator=(const SlotSnapshotScope&) = delete;

    private:
        RegisteredBlocks& blocks_;
    };

    // Runs action on every present member of every used block.
    template <typename Action>
    void forEachMember(Action action) const {
        for (int b = 0; b < count_; ++b) {
            const RegisteredBlock& block = records_[b];
            for (int i = 0; i < block.count; ++i) {
                if (Part_c* part = block.member(i)) action(*part);
            }
        }
    }

    // Frees every record's members; all records are free again, count 0.
    void releaseAll();

private:
    // Takes the next free record with a members array of count + 1 entries;
    // -1 when the table is full or the array cannot be had.
    int append(int order, int count, int kind);
    void bind(int block, const BlockSetup& setup);
    // The scan behind findBlockOfPart.
    int scanForBlockOfPart(const Part_c* part) const;
    // Keeps each part's memo of its block (see findBlockOfPart) as the table
    // changes: member i of block now holds part, in place of replaced.
    void memberSet(int block, int i, Part_c* part, Part_c* replaced);
    void remember(const Part_c* part, int block) const;
    // The block in the part's memo; false when the memo is of another table.
    bool remembered(const Part_c* part, int* block) const;
    // A present part whose current program slot is slot.
    static bool playsSlot(const Part_c* part, int slot);
    // The block's snapshot for a walk of the calling thread; null when it
    // must scan. Takes the snapshot on first use.
    const SlotSnapshot* snapshotOf(int block) const;
    std::unique_ptr<RegisteredBlock[]> records_;
    int count_ = 0;
    // Counts every change of the records (registration, members, release).
    uint64_t changes_ = 0;
    // Only the owner thread touches the snapshots; the others read the owner.
    std::atomic<std::thread::id> snapshotOwner_{};
    std::unique_ptr<SlotSnapshot[]> snapshots_;
    int snapshotCount_ = 0;
    uint64_t snapshotChanges_ = 0;
    uint64_t snapshotSlotMoves_ = 0;
    // Names this table in the parts' memos; no other table has had it.
    uint64_t identity_;
};
