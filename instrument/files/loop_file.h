// The bytes of a loop file, which keeps one loop slot: a length word L, then
// L bytes of an 8-byte info block (type 1), the slicer's "TS00" block (its
// size word scrambled, its order word complemented) and a bank chunk of the
// slot's 64 slice sounds and three send units. The slot itself is not
// stored: a loop file loads into whichever slot it is given.
//
// Loop files come from disk, so the reader checks a file whole before any
// of it is used: every size, offset, block, tag and order lies inside the
// bytes and inside the slot's own sounds and send units; the engine's chunk
// check then looks inside every slice sound's and send unit's program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace loop_file {

inline constexpr int32_t kInfoType = 1;
inline constexpr int kInfoBytes = 8;
inline constexpr int kSlices = 64;
inline constexpr int kSendUnits = 3;
// Longest L a reader takes: the info and slicer blocks beside the largest
// chunk the engine writes.
inline constexpr int kMaxLength = 8000000;

// Where the slicer block and the chunk lie in a checked file's bytes.
struct Parts {
    const uint8_t* slicerBlock = nullptr;
    int slicerBytes = 0;
    const uint8_t* chunk = nullptr;
    int chunkBytes = 0;
};

// The whole file: L, the info block, the slicer block and the chunk.
std::vector<uint8_t> compose(const uint8_t* slicerBlock, int slicerBytes, const uint8_t* chunk,
                             int chunkBytes);

// The parts of a file's bytes (length word included) when every rule holds:
// 12 < L <= size - 4; the info block's size G with 8 <= G <= L, whole words;
// a "TS00" slicer block at G of unscrambled size S, whole words,
// 12 <= S <= L - G; then blocks that fill the rest exactly, each whole
// words, at least a head and inside the rest, only "SYG1" and "PROG" of
// orders 0..63 and "FXPG" of orders 0..2, and at least one of them.
std::optional<Parts> parse(const uint8_t* bytes, size_t size);

}  // namespace loop_file
