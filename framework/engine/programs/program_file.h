// The program file: one part program in the layout of VST 2 program files
// (".FXP"), a 60-byte head of big-endian fields followed by the program's
// blob as its chunk:
//   0 "CcnK"   4 byte size (0)   8 "FPCh"   12 format version (1)
//   16 plug-in id   20 fx version (1)   24 programs (1)   28 name (28 bytes)
//   56 chunk size   60 the chunk
// Only the id and the chunk size are read back; the id is accepted when it
// names one of the plug-in's ids in either byte order.
#pragma once

#include <cstdint>

namespace program_file {

constexpr int kHeadBytes = 60;
constexpr int kNameBytes = 28;
constexpr int kIdOffset = 16;
constexpr int kChunkSizeOffset = 56;

// The 60-byte head: the name is zero-padded, and one of 28 characters or
// more fills the field without a terminator.
void composeHead(uint8_t (&head)[kHeadBytes], int32_t pluginId, const char* name,
                 int32_t chunkSize);

// The id word as a reader takes it (the four bytes at 16 as a little-endian
// int32) and the chunk size (big-endian at 56).
int32_t readIdWord(const uint8_t* head);
int32_t readChunkSize(const uint8_t* head);

// True when id is c0..c3 of an entry of the comma-separated list, composed
// with c0 most significant or least significant.
bool isAcceptedId(const char* acceptedIds, int32_t id);

}  // namespace program_file
