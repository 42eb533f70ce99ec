// Four-character part ids as the engine stores them: the first character in
// the most significant byte ("VFS0" is 0x56465330).
#pragma once

#include <cstdint>

constexpr int32_t partIdOf(const char (&text)[5]) {
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(text[0])) << 24) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[1])) << 16) |
                                (static_cast<uint32_t>(static_cast<uint8_t>(text[2])) << 8) |
                                static_cast<uint32_t>(static_cast<uint8_t>(text[3])));
}
