// Chunks damaged as a full disk, a crash while saving or a bad sector damage
// them, for the tests and the fuzz seeds: a chunk cut short, and one byte
// changed inside a program blob, in the head of a block that is not the
// blob's first (a blob whose first block is damaged is refused anyway).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/engine/chunks/chunk_block_header.h"

namespace chunk_damage {

inline constexpr size_t kNone = static_cast<size_t>(-1);

// The offset of the n-th (from 0) block tagged `tag` among the blocks of the
// chunk that starts at `start` of bytes and runs to their end or to `end`;
// kNone when there is none.
inline size_t findBlock(const std::vector<uint8_t>& bytes, size_t start, int32_t tag, int n,
                        size_t end = kNone) {
    const int64_t length = static_cast<int64_t>((end == kNone ? bytes.size() : end) - start);
    const uint8_t* chunk = bytes.data() + start;
    int64_t position = 0;
    ChunkBlockHeader header;
    while (readChunkBlockHeader(chunk, length, position, header) &&
           isWellFormedBlock(header, position, length)) {
        if (header.tag == tag && n-- == 0) return start + static_cast<size_t>(position);
        position += header.size;
    }
    return kNone;
}

// Changes one byte of the blob at `blob` of `length` bytes: the first
// character of its second block's tag, which then names no set. False when
// the blob has no second block.
inline bool damageSecondBlockOfBlob(std::vector<uint8_t>& bytes, size_t blob, size_t length) {
    ChunkBlockHeader first;
    if (!readChunkBlockHeader(bytes.data() + blob, static_cast<int64_t>(length), 0, first) ||
        !isWellFormedBlock(first, 0, static_cast<int64_t>(length)) ||
        static_cast<size_t>(first.size) + ChunkBlockHeader::kBytes > length)
        return false;
    // Tags lie little-endian: the first character is the head's fourth byte.
    bytes[blob + static_cast<size_t>(first.size) + 3] = '?';
    return true;
}

// The damage inside the blob of the n-th "PROG" block of the chunk at
// `start`; false when there is no such block or its blob has one block only.
inline bool damageInsideProgram(std::vector<uint8_t>& bytes, size_t start, int n,
                                size_t end = kNone) {
    const size_t block = findBlock(bytes, start, kTagProgram, n, end);
    if (block == kNone) return false;
    ChunkBlockHeader header;
    readChunkBlockHeader(bytes.data() + block, ChunkBlockHeader::kBytes, 0, header);
    return damageSecondBlockOfBlob(bytes, block + ChunkBlockHeader::kBytes,
                                   static_cast<size_t>(header.size) - ChunkBlockHeader::kBytes);
}

// The chunk without its last `missing` bytes.
inline std::vector<uint8_t> cutShort(std::vector<uint8_t> bytes, size_t missing) {
    bytes.resize(bytes.size() > missing ? bytes.size() - missing : 0);
    return bytes;
}

// The chunk at `start` of bytes cut at `quarters` quarters of the bytes, or
// a little further, so that the cut lies in a block past its head: a cut
// that leaves less than a head after the last whole block reads as bytes
// after a complete chunk, which a reader ignores as it ignores any.
inline std::vector<uint8_t> cutToShare(std::vector<uint8_t> bytes, int quarters, size_t start = 0) {
    size_t cut = bytes.size() * static_cast<size_t>(quarters) / 4;
    const int64_t length = static_cast<int64_t>(bytes.size() - start);
    int64_t position = 0;
    ChunkBlockHeader header;
    while (readChunkBlockHeader(bytes.data() + start, length, position, header) &&
           isWellFormedBlock(header, position, length)) {
        const size_t at = start + static_cast<size_t>(position);
        if (at + static_cast<size_t>(header.size) > cut &&
            header.size > ChunkBlockHeader::kBytes + 4) {
            cut = std::max(cut, at + ChunkBlockHeader::kBytes + 4);
            break;
        }
        position += header.size;
    }
    bytes.resize(cut);
    return bytes;
}

// A whole bank as a host may give it back damaged: cut at a quarter, a half
// and three quarters, short by one and four bytes, and damaged inside its
// second program; empty when the bank has no second program to damage.
struct DamagedBank {
    const char* what;
    std::vector<uint8_t> bytes;
};

inline std::vector<DamagedBank> damagedBanks(const std::vector<uint8_t>& bank) {
    std::vector<uint8_t> damaged = bank;
    if (!damageInsideProgram(damaged, 0, 1)) return {};
    return {
        {"cut to a quarter", cutToShare(bank, 1)},
        {"cut to a half", cutToShare(bank, 2)},
        {"cut to three quarters", cutToShare(bank, 3)},
        {"short by one byte", cutShort(bank, 1)},
        {"short by four bytes", cutShort(bank, 4)},
        {"damaged inside the second program", damaged},
    };
}

}  // namespace chunk_damage
