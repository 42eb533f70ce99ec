// Chunks whose first block is damaged, made from any chunk: the reader must
// refuse them whole, so the fuzz targets check that the state from before
// survives them. The kind of damage is chosen by a byte of the input.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/engine/chunks/chunk_block_header.h"

namespace fuzzing {

// Not a tag any engine registers.
inline constexpr int32_t kUnknownTag = chunkTag("?!?!");

// The chunk with its first block made unreadable: a size of 5, a size past
// the end, an unknown tag, or the bytes cut short of a whole head. A chunk
// without a whole head to change is cut to what it has.
inline std::vector<uint8_t> damageFirstBlock(std::vector<uint8_t> chunk, uint8_t how) {
    ChunkBlockHeader head;
    const auto length = static_cast<int64_t>(chunk.size());
    if (!readChunkBlockHeader(chunk.data(), length, 0, head)) return chunk;
    switch (how % 4) {
        case 0:
            head.size = 5;
            break;
        case 1:
            head.size = static_cast<int32_t>(((length + 4) & ~int64_t{3}) & INT32_MAX);
            break;
        case 2:
            head.tag = kUnknownTag;
            break;
        default:
            chunk.resize(static_cast<size_t>(how / 4 % ChunkBlockHeader::kBytes));
            return chunk;
    }
    // Written plain: a scrambled head would read back as another size.
    writeChunkBlockHeader(chunk.data(), head);
    return chunk;
}

}  // namespace fuzzing
