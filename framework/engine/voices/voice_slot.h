// VoiceSlot: what the voice table knows of one voice of the shared pool: its
// state, the part that owns it, the note it plays and when it was started and
// released. A plain record; the table keeps one per voice.
#pragma once

#include <cstdint>

class Instrument_c;

struct VoiceSlot {
    enum State : int32_t {
        kFree = 0,
        kPlaying = 1,   // note held
        kReleased = 2,  // note-off received, the release still sounds
        kStopping = 3,  // told to fade out within 5 ms; reports its end
    };

    int32_t state = kFree;
    int32_t partIndex = -1;
    Instrument_c* owner = nullptr;  // not owned
    int32_t key = -1;               // as the voice plays it (after the instrument's transposition)
    int32_t velocity = -1;          // note-on velocity, the note-off velocity once released
    int32_t channel = -1;
    // Millisecond clock readings; they wrap, so they are only ever compared by
    // their unsigned distance from the present.
    uint32_t noteOnTime = UINT32_MAX;
    uint32_t noteOffTime = UINT32_MAX;
};
