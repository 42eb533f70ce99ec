// The layout of a kit file and the check that its bytes hold a whole kit.
//
// A kit file is an int32 length L of what follows, an 8-byte info block of
// type 2 and a bank chunk whose last block is the kit's metadata row; a
// predecessor's kit file has no info block, its chunk starts at once. All
// words are little-endian. The loader empties the pads before it applies a
// chunk, so a file is checked whole first: one that would be read only in
// part is refused while the pads are still as they were. Here the layout is
// checked; the engine's chunk check then looks inside every sound's program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace kit_file {

constexpr int32_t kInfoBlockType = 2;
constexpr int kInfoBlockBytes = 8;
constexpr int kLengthBytes = 4;
// Longer files are refused unread: a kit's chunk stays below the engine's
// chunk capacity, its metadata row is small.
constexpr int64_t kMaxFileBytes = 8 * 1024 * 1024;

// Where the bank chunk of a kit file's bytes lies.
struct ChunkSpan {
    size_t offset = 0;
    int length = 0;
};

// The chunk of a kit file (without info block when `withoutInfoBlock`), or
// nothing when L is not above 0 or runs past the bytes, the info block's
// size is below 8 or past L, fewer than 12 bytes follow it, or the blocks
// behind it do not tile those bytes exactly with blocks of at least 12 bytes
// in whole words.
std::optional<ChunkSpan> findKitChunk(const uint8_t* bytes, size_t size, bool withoutInfoBlock);

// Writes the length word and the info block in front of a chunk of
// chunkBytes and a metadata block of metadataBytes: 12 bytes into out.
void writeKitHead(uint8_t* out, int chunkBytes, int metadataBytes);
constexpr int kHeadBytes = kLengthBytes + kInfoBlockBytes;

}  // namespace kit_file
