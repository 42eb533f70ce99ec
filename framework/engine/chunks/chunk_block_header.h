// ChunkBlockHeader: the 12-byte head of every block of a bank chunk or a
// program blob (tag, size including the head, order; little-endian words).
// A tag is four characters held as an int32 with the first character in the
// most significant byte, so "PROG" lies in the bytes as "GORP". A negative
// order marks a block of a scrambled-size set: its order is complemented back
// and its size word unscrambled before either is used.
//
// Both formats come from hosts and files, so the head is read only where it
// fits in the bytes given, and a block is used only when it is well formed.
#pragma once

#include <cstdint>

struct ChunkBlockHeader {
    static constexpr int kBytes = 12;

    int32_t tag = 0;
    int32_t size = 0;  // bytes of the whole block, head included
    int32_t order = 0;
};

// The tag of four characters, the first in the most significant byte.
constexpr int32_t chunkTag(const char (&text)[5]) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}

inline constexpr int32_t kTagProgram = chunkTag("PROG");
inline constexpr int32_t kTagFxProgram = chunkTag("FXPG");
inline constexpr int32_t kTagPartSettings = chunkTag("SYG1");
inline constexpr int32_t kTagTuning = chunkTag("TUN0");
inline constexpr int32_t kTagControllers = chunkTag("ECS1");
inline constexpr int32_t kTagMidi = chunkTag("MID1");

// The tag's four characters in reading order, zero-terminated (a zero byte
// shows as a blank so that the text is never cut short).
struct ChunkTagText {
    char text[5];
};
ChunkTagText chunkTagText(int32_t tag);

// Reads the head at byte offset `offset` of `length` bytes; false when the
// three words do not fit. A negative order comes back complemented with the
// size unscrambled.
bool readChunkBlockHeader(const uint8_t* data, int64_t length, int64_t offset,
                          ChunkBlockHeader& out);

// A block is used only when its size holds its head, is whole words and ends
// inside the bytes given: anything else would be read past the end or read
// again without advancing.
bool isWellFormedBlock(const ChunkBlockHeader& header, int64_t offset, int64_t length);

// Writes the head (plain size and order) at dst.
void writeChunkBlockHeader(uint8_t* dst, const ChunkBlockHeader& header);
