// RegisteredBlocks: the engine's table of 1024 registered blocks, used in
// registration order. It registers blocks of parts, binds their members to
// the shared parameter set when the last member is in place, finds a part's
// block and walks the members that play a program slot. Lookups and walks
// allocate nothing, so they may run on the audio thread.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "framework/engine/blocks/registered_block.h"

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

    // The kind of the first used record holding the set; 0 when none does.
    int kindOf(const ParaSet_c* set) const;
    // The block whose member 0 is the part; failing that, the first block
    // with the part among its other members; -1 when none. The answer is kept
    // in the part as members are set, so that a lookup needs no scan.
    int findBlockOfPart(const Part_c* part) const;
    // From *cursor on, the next member whose current program slot is slot;
    // the cursor moves past it. A missing or null member ends the walk (false).
    bool nextMemberOnSlot(int block, int slot, int* cursor, Part_c** out) const;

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
    std::unique_ptr<RegisteredBlock[]> records_;
    int count_ = 0;
    // Names this table in the parts' memos; no other table has had it.
    uint64_t identity_;
};
