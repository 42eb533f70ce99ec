// MidiEventQueue: the time-stamped MIDI events an instrument has received for
// the block it renders next. A fixed array kept sorted by sample offset, with
// events of equal offset in arrival order, so the instrument can split its
// block at each event and play them as they come due. Events beyond the
// capacity are dropped; nothing is ever allocated.
#pragma once

#include <cstdint>

struct MidiEvent {
    int32_t offset = 0;  // sample offset in the block
    uint8_t bytes[3] = {0, 0, 0};
    // Set on a handled event that is to play again in the next block.
    uint8_t waits : 1 = 0;
    // Whether the part may refuse a note (Synth::partAcceptsNote), as it may
    // the host's, or the note plays whatever its key, as an audition does:
    // the `window` of Instrument_c::handleMidiMessage.
    uint8_t window : 1 = 1;
};
// The flags share a byte: every part keeps a whole queue of events.
static_assert(sizeof(MidiEvent) == 8);

class MidiEventQueue {
public:
    static constexpr int kCapacity = 384;

    // Inserts after every queued event whose offset is not greater, so equal
    // offsets keep their arrival order; a negative offset counts as 0. False
    // (and nothing queued) when the queue is full. `window`: see MidiEvent.
    bool insert(int offset, const uint8_t* bytes, bool window = true);
    void clear() { count_ = 0; }
    // Drops the first `handled` events and moves the others' offsets back by
    // `shift` (not below 0): what is left waits for the next slice of a block.
    // Handled events marked to wait stay, at offset 0 and in their order,
    // ahead of the rest.
    void consume(int handled, int shift);
    // Marks handled event i to play again at the start of the next block.
    void markWaiting(int i) {
        if (i >= 0 && i < count_) events_[i].waits = 1;
    }

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const MidiEvent& at(int i) const { return events_[i]; }

private:
    MidiEvent events_[kCapacity];
    int count_ = 0;
};
