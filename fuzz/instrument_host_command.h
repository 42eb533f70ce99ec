// One command of the instrument host fuzz target's input: 8 bytes {op, a, b,
// c, x (little-endian)}. op picks the call; x gives the parameter index
// (c = 255 shifts it one below, so -1 is reachable) and, with a odd, the
// value's float bits, else b / 255 is the value. The seed program writes its
// streams through the same record.
//
// The reaction ops take the owner from a % 8, the program slot from
// slot() (-1 .. 435), the parameter from parameter() (-1 .. 698) and the
// written value from written(); the editor calls take their arguments from
// the same fields (the editor call from c % 9, its wide value from x).
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzzing {

struct InstrumentHostCommand {
    // What op % kOps selects.
    enum Op : uint8_t {
        kGetParameter,
        kSetParameter,
        kSetAutomated,
        kGetInt,
        kSetInt,
        kSetText,
        kGetName,
        kGetDisplay,
        kKeyName,
        kNote,
        kGetNormalized,
        kRender,
        // A value written into a part of the instrument and its reaction run,
        // on this thread or as a controller assignment on the audio thread.
        kReaction,
        kAudioReaction,
        // One of the editor's calls on the current sound and its pages.
        kEditorCall,
        kIdle,
        kOps,
    };
    static constexpr int kIndexSpan = 435 * 5600 + 5600;

    uint8_t op, a, b, c;
    uint32_t x;

    int index() const { return static_cast<int>(x % kIndexSpan) - (c == 255 ? 1 : 0); }
    float value() const {
        float f;
        std::memcpy(&f, &x, sizeof f);
        return (a & 1) != 0 ? f : static_cast<float>(b) / 255.0f;
    }
    int slot() const { return static_cast<int>(x % 437) - 1; }
    int parameter() const { return static_cast<int>((x >> 9) % 700) - 1; }
    int written() const { return static_cast<int>(b) - (c & 0x7f); }
    // The 8 bytes appended to a stream.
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
    static InstrumentHostCommand read(const uint8_t* bytes) {
        return {bytes[0], bytes[1], bytes[2], bytes[3],
                static_cast<uint32_t>(bytes[4]) | static_cast<uint32_t>(bytes[5]) << 8 |
                    static_cast<uint32_t>(bytes[6]) << 16 | static_cast<uint32_t>(bytes[7]) << 24};
    }
};

}  // namespace fuzzing
