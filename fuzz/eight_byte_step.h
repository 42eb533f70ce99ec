// The 8-byte record of the command-stream fuzz targets: {op, a, b, c, x
// (little-endian)}. Each target gives the fields its own meaning; the seed
// programs write their streams through the same record the targets read.
#pragma once

#include <cstdint>
#include <string>

namespace fuzzing {

// `Step` is the target's record, which adds its ops and readings of the
// fields; read() answers in it.
template <class Step>
struct EightByteStep {
    uint8_t op, a, b, c;
    uint32_t x;

    void appendTo(std::string& stream) const {
        const uint8_t bytes[8] = {op,
                                  a,
                                  b,
                                  c,
                                  static_cast<uint8_t>(x),
                                  static_cast<uint8_t>(x >> 8),
                                  static_cast<uint8_t>(x >> 16),
                                  static_cast<uint8_t>(x >> 24)};
        stream.append(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    static Step read(const uint8_t* bytes) {
        return Step{{bytes[0], bytes[1], bytes[2], bytes[3],
                     static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                         static_cast<uint32_t>(bytes[6]) << 16 |
                         static_cast<uint32_t>(bytes[7]) << 24}};
    }
};

}  // namespace fuzzing
