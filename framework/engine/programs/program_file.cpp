// Composing and reading the head of a program file, and the test of its id.
#include "framework/engine/programs/program_file.h"

#include <cstring>

namespace program_file {

namespace {

// Casting to unsigned first keeps the shifts defined for negative values. The most significant
// byte goes first, so 0x01020304 is stored as 01 02 03 04.
void putBigEndian(uint8_t* at, int32_t value) {
    const auto word = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(word >> (24 - 8 * i));
}

// This is the inverse of putBigEndian: each byte shifts the word left by 8, so bytes 01 02 03 04
// read back as 0x01020304.
int32_t bigEndianAt(const uint8_t* at) {
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) word = (word << 8) | at[i];
    return static_cast<int32_t>(word);
}

}  // namespace

void composeHead(uint8_t (&head)[kHeadBytes], int32_t pluginId, const char* name,
                 int32_t chunkSize) {
    // Zeroing first leaves the size field at offset 4 as zero and pads the name field after a
    // short name.
    std::memset(head, 0, sizeof head);
    std::memcpy(head, "CcnK", 4);
    std::memcpy(head + 8, "FPCh", 4);
    putBigEndian(head + 12, 1);
    putBigEndian(head + kIdOffset, pluginId);
    putBigEndian(head + 20, 1);
    putBigEndian(head + 24, 1);
    // At most 28 bytes are copied, so a 28-character name fills the field with no terminator and a
    // longer one is cut.
    if (name != nullptr) std::memcpy(head + 28, name, strnlen(name, kNameBytes));
    putBigEndian(head + kChunkSizeOffset, chunkSize);
}

// Bytes are taken from offset 19 down to 16, so byte 16 ends least significant: bytes A B C D
// written there read back as the word D C B A.
int32_t readIdWord(const uint8_t* head) {
    uint32_t word = 0;
    for (int i = 3; i >= 0; --i) word = (word << 8) | head[kIdOffset + i];
    return static_cast<int32_t>(word);
}

int32_t readChunkSize(const uint8_t* head) {
    return bigEndianAt(head + kChunkSizeOffset);
}

bool isAcceptedId(const char* acceptedIds, int32_t id) {
    if (acceptedIds == nullptr) return false;
    const auto wanted = static_cast<uint32_t>(id);
    // Each entry is four characters and one separator. The loop stops at an entry shorter than
    // four characters, or at the text's end right after four.
    for (const char* entry = acceptedIds; strnlen(entry, 4) == 4;) {
        const auto* c = reinterpret_cast<const uint8_t*>(entry);
        const uint32_t forward =
            (uint32_t{c[0]} << 24) | (uint32_t{c[1]} << 16) | (uint32_t{c[2]} << 8) | c[3];
        const uint32_t backward =
            c[0] | (uint32_t{c[1]} << 8) | (uint32_t{c[2]} << 16) | (uint32_t{c[3]} << 24);
        // Both orders are tried because readIdWord takes the bytes in the reverse of the order
        // composeHead writes them.
        if (wanted == forward || wanted == backward) return true;
        if (entry[4] == '\0') break;
        // This skips the four characters and the separator, so "abcd,efgh" moves from "abcd" to
        // "efgh".
        entry += 5;
    }
    return false;
}

}  // namespace program_file
