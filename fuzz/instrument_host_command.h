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

#include "fuzz/eight_byte_step.h"

namespace fuzzing {

struct InstrumentHostCommand : EightByteStep<InstrumentHostCommand> {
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

    int index() const { return static_cast<int>(x % kIndexSpan) - (c == 255 ? 1 : 0); }
    float value() const {
        float f;
        std::memcpy(&f, &x, sizeof f);
        return (a & 1) != 0 ? f : static_cast<float>(b) / 255.0f;
    }
    int slot() const { return static_cast<int>(x % 437) - 1; }
    int parameter() const { return static_cast<int>((x >> 9) % 700) - 1; }
    int written() const { return static_cast<int>(b) - (c & 0x7f); }
};

}  // namespace fuzzing
