// GrooveList: the fixed storage of one groove: at most 4096 note events kept
// in tick order, and the loop length in bars the groove asks for (-1: as its
// events reach). Everything that edits a groove in ticks lives here: inserting
// in order, moving to the first event, replacing keys and closing notes the
// groove never ends. It never allocates, so a player can hold several and
// hand one to the audio thread whole.
#pragma once

#include <array>
#include <cstdint>

#include "instrument/grooves/midi_event.h"

struct GrooveList {
    static constexpr int kMaxEvents = 4096;
    // Ticks are kept in 0..2^28 - 1, what a four-byte variable-length number holds.
    static constexpr int32_t kMaxTick = (1 << 28) - 1;

    std::array<MIDIEvent_c, kMaxEvents> events{};
    int count = 0;
    int requestedBars = -1;

    void clear();
    // One event in tick order, before the events already on its tick; a
    // note-on of velocity 0 is stored as a note-off. Ignored when full.
    void addEvent(int32_t tick, uint8_t status, uint8_t channel, uint8_t key, uint8_t velocity);
    // Leading silence goes: the first event moves to tick 0.
    void alignToFirstEvent();
    // True when a note-on of that key is stored.
    bool usesKey(int key) const;
    // Every note event of key `from` gets key `to`.
    void replaceKey(int from, int to);
    // Appends, at the last event's tick, a note-off for every note the groove
    // starts and never ends, channel by channel and key by key, while there is room.
    void closeHangingNotes();
    void copyFrom(const GrooveList& other);
};
