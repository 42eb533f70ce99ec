// The 8-byte record of the command-stream fuzz targets: {op, a, b, c, x
// (little-endian)}. Each target gives the fields its own meaning; the seed
// programs write their streams through the same record the targets read.
#pragma once

#include <cstdint>
#include <string>

#include "fuzz/seed_file.h"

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

// A seed program's stream of steps, built in the order they run. `Stream` is
// the program's own stream, which adds the steps its target knows by name;
// each returns it, so that a seed is written as one chain.
template <class Step, class Stream>
class EightByteStream {
public:
    Stream& step(typename Step::Op op, uint8_t a, uint8_t b, uint8_t c, uint32_t x) {
        Step{{op, a, b, c, x}}.appendTo(bytes_);
        return static_cast<Stream&>(*this);
    }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

// The stream as seed file `path`; false when it could not be written whole.
template <class Step, class Stream>
bool writeSeed(const std::string& path, const EightByteStream<Step, Stream>& stream) {
    return writeSeedFile(path, stream.bytes().data(), stream.bytes().size());
}

}  // namespace fuzzing
