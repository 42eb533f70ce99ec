// Reading and writing the heads of bank chunk and program blob blocks.
#include "framework/engine/chunks/chunk_block_header.h"

#include <cstring>

#include "framework/base/params/para_set_zobrix.h"

namespace {

int32_t wordAt(const uint8_t* bytes) {
    // Byte 0 is the least significant, so the bytes 0C 00 00 00 read as 12.
    uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                     (static_cast<uint32_t>(bytes[2]) << 16) |
                     (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(value);
}

void putWord(uint8_t* bytes, int32_t word) {
    const auto value = static_cast<uint32_t>(word);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

// Takes the top byte first, so kTagProgram prints as PROG.
ChunkTagText chunkTagText(int32_t tag) {
    ChunkTagText out{};
    const auto value = static_cast<uint32_t>(tag);
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>(value >> (24 - 8 * i));
        out.text[i] = c == '\0' ? ' ' : c;
    }
    out.text[4] = '\0';
    return out;
}

bool readChunkBlockHeader(const uint8_t* data, int64_t length, int64_t offset,
                          ChunkBlockHeader& out) {
    // Written as length - offset so that no offset + 12 is formed. With length 20 and offset 10,
    // the 10 remaining bytes are too few.
    if (data == nullptr || offset < 0 || length - offset < ChunkBlockHeader::kBytes) return false;
    const uint8_t* head = data + offset;
    out.tag = wordAt(head);
    out.size = wordAt(head + 4);
    out.order = wordAt(head + 8);
    if (out.order < 0) {
        // Complementing turns -1 into 0 and -3 into 2.
        out.order = ~out.order;
        out.size = unscrambleBlockSize(out.size);
    }
    return true;
}

bool isWellFormedBlock(const ChunkBlockHeader& header, int64_t offset, int64_t length) {
    // With offset 8 and length 40, a size of 32 is accepted. A size of 36 ends past the bytes
    // given, and a size of 30 is not whole words.
    return header.size >= ChunkBlockHeader::kBytes && header.size % 4 == 0 && offset >= 0 &&
           header.size <= length - offset;
}

void writeChunkBlockHeader(uint8_t* dst, const ChunkBlockHeader& header) {
    // Size and order are written as given, with no scrambling. dst must have room for 12 bytes.
    putWord(dst, header.tag);
    putWord(dst + 4, header.size);
    putWord(dst + 8, header.order);
}
