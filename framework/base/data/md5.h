// computeMD5: the MD5 digest (RFC 1321) of a byte stream, fed in pieces of any
// size. Files are compared by the texts of their digests.
#pragma once

#include <cstdint>

#include "framework/base/text/text_string.h"

class computeMD5 {
public:
    computeMD5() { init(); }

    // Starts a new message: the initial state, no bytes counted, not finalized.
    void init();
    // Adds `length` bytes to the message; whole 64-byte blocks are digested at
    // once, the rest waits in the block buffer.
    void update(const unsigned char* bytes, uint32_t length);
    void update(const char* bytes, uint32_t length) {
        update(reinterpret_cast<const unsigned char*>(bytes), length);
    }
    // Pads the message, appends its length in bits, stores the 16-byte digest
    // and clears the working state.
    void finalize();
    // The digest as 32 lower-case hexadecimal characters; finalizes first when
    // that has not happened yet, so asking twice gives the same text.
    TextString hexDigest();

    // The 16 digest bytes; meaningful after finalize.
    const uint8_t* digest() const { return digest_; }

private:
    void transform(const uint8_t block[64]);

    uint32_t state_[4];
    uint32_t count_[2];  // message length in bits: low word, high word
    uint8_t buffer_[64];
    uint8_t digest_[16];
    bool finalized_ = false;
};
