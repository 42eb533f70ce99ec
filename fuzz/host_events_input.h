// The input of the host events fuzz target, shared with the program that
// writes its seeds: the time info the host's callback answers, then the
// host's event list, all little-endian.
//   time info: flags (int32), tempo and ppq position (doubles), signature
//              numerator and denominator (int32 each), 28 bytes; an input
//              shorter than that has no time info and no events
//   events:    8 bytes each: delta frames (int32), three MIDI bytes and a
//              kind (fuzz/host_event_list.h)
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/host_event_list.h"

namespace fuzzing {

struct HostEventsInput {
    static constexpr size_t kTimeBytes = 28;
    static constexpr size_t kEventBytes = 8;
    static constexpr uint8_t kHole = kEventHole;
    static constexpr uint8_t kMidi = kEventMidi;

    HostEventsInput& time(int32_t flags, double tempo, double ppq, int32_t numerator,
                          int32_t denominator) {
        return put(flags).put(tempo).put(ppq).put(numerator).put(denominator);
    }
    HostEventsInput& event(int32_t delta, uint8_t status, uint8_t data1, uint8_t data2,
                           uint8_t kind = kMidi) {
        return put(delta).put(status).put(data1).put(data2).put(kind);
    }

    std::string bytes;

private:
    template <typename T>
    HostEventsInput& put(T value) {
        char raw[sizeof value];
        std::memcpy(raw, &value, sizeof value);
        bytes.append(raw, sizeof value);
        return *this;
    }
};

}  // namespace fuzzing
