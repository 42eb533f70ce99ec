// Loop files: composing the bytes and checking a file's bytes whole.
#include "instrument/files/loop_file.h"

#include <cstring>

#include "framework/base/params/para_set_zobrix.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "sound/sources/slicing/wave_slicer.h"

namespace loop_file {

namespace {

// Assembles a 32-bit word from four bytes, low byte first: 0x10 0x00 0x00 0x00 gives 16. A top
// byte of 0x80 or more makes the result negative, which the length checks in parse then reject.
int32_t wordAt(const uint8_t* bytes) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = (word << 8) | bytes[i];
    return static_cast<int32_t>(word);
}

// Writes the low byte first, the same order wordAt reads back.
void appendWord(std::vector<uint8_t>& out, int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(word >> (8 * i)));
}

bool isWholeWords(int64_t bytes) {
    return bytes % 4 == 0;
}

// The blocks a loop's chunk may hold, and the orders each may carry: the
// slot's own sounds and send units, nothing beyond them.
struct ChunkBlockKind {
    int32_t tag;
    int orders;
};
constexpr ChunkBlockKind kChunkBlocks[] = {
    {kTagPartSettings, kSlices},
    {kTagProgram, kSlices},
    {kTagFxProgram, kSendUnits},
};

// The block's tag selects its row in kChunkBlocks, and its order must lie inside that row's count.
// Any other tag rejects the whole chunk.
bool isLoopBlock(const ChunkBlockHeader& header) {
    for (const ChunkBlockKind& kind : kChunkBlocks) {
        if (header.tag == kind.tag) return header.order >= 0 && header.order < kind.orders;
    }
    return false;
}

// Steps from head to head by each block's size. A block is accepted only if it is well formed and
// is a loop block. An empty chunk fails because the loop never runs and length > 0 is false. The
// blocks must also end exactly at length.
bool isLoopChunk(const uint8_t* chunk, int64_t length) {
    int64_t position = 0;
    ChunkBlockHeader header;
    while (position < length) {
        if (!readChunkBlockHeader(chunk, length, position, header)) return false;
        if (!isWellFormedBlock(header, position, length) || !isLoopBlock(header)) return false;
        position += header.size;
    }
    return length > 0 && position == length;
}

}  // namespace

// L counts the info, slicer and chunk bytes but not its own word. With slicerBytes 100 and
// chunkBytes 400, L is 8 + 100 + 400 = 508 and the file is 512 bytes. A null or empty part gives
// an empty vector.
std::vector<uint8_t> compose(const uint8_t* slicerBlock, int slicerBytes, const uint8_t* chunk,
                             int chunkBytes) {
    std::vector<uint8_t> out;
    if (slicerBlock == nullptr || chunk == nullptr || slicerBytes <= 0 || chunkBytes <= 0)
        return out;
    out.reserve(4 + kInfoBytes + static_cast<size_t>(slicerBytes) +
                static_cast<size_t>(chunkBytes));
    appendWord(out, kInfoBytes + slicerBytes + chunkBytes);
    appendWord(out, kInfoType);
    appendWord(out, kInfoBytes);
    out.insert(out.end(), slicerBlock, slicerBlock + slicerBytes);
    out.insert(out.end(), chunk, chunk + chunkBytes);
    return out;
}

std::optional<Parts> parse(const uint8_t* bytes, size_t size) {
    if (bytes == nullptr || size < 4) return std::nullopt;
    const int64_t length = wordAt(bytes);
    if (length <= 12 || length > kMaxLength || length > static_cast<int64_t>(size) - 4)
        return std::nullopt;
    const uint8_t* data = bytes + 4;
    // The info block's size word, read at data + 4 after its type word. The slicer block starts
    // that many bytes into data.
    const int64_t info = wordAt(data + 4);
    if (info < kInfoBytes || info > length || !isWholeWords(info) || length - info < 12)
        return std::nullopt;
    const uint8_t* slicer = data + info;
    if (wordAt(slicer) != WaveSlicer_c::kPartId) return std::nullopt;
    const int64_t slicerBytes = unscrambleBlockSize(wordAt(slicer + 4));
    if (slicerBytes < 12 || slicerBytes > length - info || !isWholeWords(slicerBytes))
        return std::nullopt;
    const uint8_t* chunk = slicer + slicerBytes;
    // The chunk takes every byte left after the info and slicer blocks. For example, L 508, info 8
    // and slicer 100 leave 400.
    const int64_t chunkBytes = length - info - slicerBytes;
    if (!isLoopChunk(chunk, chunkBytes)) return std::nullopt;
    return Parts{slicer, static_cast<int>(slicerBytes), chunk, static_cast<int>(chunkBytes)};
}

}  // namespace loop_file
