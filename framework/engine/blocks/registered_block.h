// RegisteredBlock: one record of the engine's table of registered blocks. It
// ties a group of parts (the same module in every voice, or one part per
// sound) to the parameter set they share, and gives the tag and order under
// which that set is stored in bank chunks and program blobs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class ParaSet_c;
class Part_c;

// How many program slots a block's set gets.
enum BlockKind : int32_t {
    kBlockPartPrograms = 0,  // the part program count
    kBlockFxPrograms = 1,    // the fx program count
    kBlockSingleSlot = 2,    // one
};

struct RegisteredBlock {
    static constexpr int32_t kFreeTag = 0x20202020;  // four blanks

    // count + 1 entries once registered; entries not yet given are null.
    std::unique_ptr<Part_c*[]> members;
    int32_t tag = kFreeTag;  // part id of member 0
    int32_t order = -1;      // block order, passed to the set
    int32_t count = 0;       // number of members
    int32_t kind = kBlockPartPrograms;
    ParaSet_c* parameterSet = nullptr;  // shared by the members; owned by the part that made it
    // For a block registered as an array: member i sits at arrayBase + i *
    // arrayStride bytes, so a part's index is found without a scan. 0 when
    // the members were given one by one.
    std::uintptr_t arrayBase = 0;
    std::ptrdiff_t arrayStride = 0;

    // Member i, or null when absent or outside 0 .. count - 1.
    Part_c* member(int i) const {
        return (members != nullptr && i >= 0 && i < count) ? members[i] : nullptr;
    }
    // Index of the part among members 0 .. count - 1, or -1. Allocates and
    // waits for nothing: the patch bay asks at every note start.
    int indexOf(const Part_c* part) const;
    // Back to a free record.
    void release();
};
