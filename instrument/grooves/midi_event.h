// MIDIEvent_c: one stored note event of a groove: its place in ticks of 960
// per quarter note, the place in samples derived from it at the current tempo
// and rate, and the message without its channel plus the channel, key and
// velocity.
#pragma once

#include <cstdint>

struct MIDIEvent_c {
    static constexpr uint8_t kNoteOff = 0x80;
    static constexpr uint8_t kNoteOn = 0x90;

    int32_t tick = -1;
    int32_t sampleTime = -1;
    uint8_t status = 0;
    uint8_t channel = 0;
    uint8_t key = 0;
    uint8_t velocity = 0;

    void clear() { *this = MIDIEvent_c{}; }
    // The five stored fields; the sample time stays as it was.
    void set(int32_t t, uint8_t s, uint8_t c, uint8_t k, uint8_t v) {
        tick = t;
        status = s;
        channel = c;
        key = k;
        velocity = v;
    }
    void copy(const MIDIEvent_c& source) {
        set(source.tick, source.status, source.channel, source.key, source.velocity);
    }
    bool isNoteOn() const { return status == kNoteOn && velocity > 0; }
    bool endsNote() const { return status == kNoteOff || (status == kNoteOn && velocity == 0); }
    bool operator==(const MIDIEvent_c&) const = default;
};
