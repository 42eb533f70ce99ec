// GrooveHost_i: what a groove player asks of the instrument that owns it. The
// player sits below the instrument's note routing and editor; the instrument
// implements this, tests use a double.
#pragma once

#include <cstdint>

class MIDIPlayer_c;

class GrooveHost_i {
public:
    virtual ~GrooveHost_i() = default;
    // A note message at a sample offset of the current block, into the
    // instrument's own MIDI routing (audio thread).
    virtual void playGrooveMessage(int frame, const uint8_t* message) = 0;
    // The player's "On/Off" changed: every other player follows.
    virtual void grooveSwitched(MIDIPlayer_c& player, bool on) = 0;
    // A host start or stop moved the player's "On/Off" on the audio thread:
    // the editor shows it later, from the idle path. Never waits.
    virtual void grooveSwitchMoved(MIDIPlayer_c& player) = 0;
    // A groove was loaded from a file: its keys may move onto sounds.
    virtual void grooveLoaded(MIDIPlayer_c& player) = 0;
    // A groove file could not be read; the text is its "Filename".
    virtual void grooveLoadFailed(const char* fileName) = 0;
};
