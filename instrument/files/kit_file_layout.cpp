// The kit file's head and the whole-file check (kit_file_layout.h).
#include "instrument/files/kit_file_layout.h"

#include "framework/engine/chunks/chunk_block_header.h"

namespace kit_file {

namespace {

int32_t wordAt(const uint8_t* bytes, size_t offset) {
    // Little-endian: bytes 01 02 00 00 give 513. findKitChunk reads only words that its size
    // checks cover.
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[offset]) |
                                static_cast<uint32_t>(bytes[offset + 1]) << 8 |
                                static_cast<uint32_t>(bytes[offset + 2]) << 16 |
                                static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

void putWord(uint8_t* out, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The blocks fill the bytes exactly, each a well-formed block.
bool tilesWithBlocks(const uint8_t* chunk, int64_t length) {
    int64_t position = 0;
    ChunkBlockHeader header;
    while (position < length) {
        if (!readChunkBlockHeader(chunk, length, position, header) ||
            !isWellFormedBlock(header, position, length))
            return false;
        position += header.size;
    }
    // Only an exact end counts; a walk that stops past length fails here.
    return position == length;
}

}  // namespace

std::optional<ChunkSpan> findKitChunk(const uint8_t* bytes, size_t size, bool withoutInfoBlock) {
    if (bytes == nullptr || size < static_cast<size_t>(kLengthBytes)) return std::nullopt;
    const int64_t length = wordAt(bytes, 0);
    // L counts the bytes after the length word, so it may be at most size - 4.
    if (length <= 0 || length > static_cast<int64_t>(size) - kLengthBytes) return std::nullopt;
    int64_t info = 0;
    if (!withoutInfoBlock) {
        if (length < kInfoBlockBytes) return std::nullopt;
        // The info block's size is the word after its type word, at byte 8.
        info = wordAt(bytes, kLengthBytes + 4);
        if (info < kInfoBlockBytes || info > length) return std::nullopt;
    }
    // Example: L = 100 with an 8-byte info block leaves rest = 92, starting at offset 12.
    const int64_t rest = length - info;
    // Fewer bytes than one block header means there is no chunk.
    if (rest < ChunkBlockHeader::kBytes) return std::nullopt;
    const size_t offset = static_cast<size_t>(kLengthBytes + info);
    if (!tilesWithBlocks(bytes + offset, rest)) return std::nullopt;
    return ChunkSpan{offset, static_cast<int>(rest)};
}

void writeKitHead(uint8_t* out, int chunkBytes, int metadataBytes) {
    // The length word counts the info block, the chunk and the metadata, but not itself.
    putWord(out, kInfoBlockBytes + chunkBytes + metadataBytes);
    putWord(out + kLengthBytes, kInfoBlockType);
    putWord(out + kLengthBytes + 4, kInfoBlockBytes);
}

}  // namespace kit_file
