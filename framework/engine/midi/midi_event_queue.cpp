// MidiEventQueue: sorted insertion. Events usually arrive in time order, so
// the search for the place starts from the back and mostly stops at once.
#include "framework/engine/midi/midi_event_queue.h"

bool MidiEventQueue::insert(int offset, const uint8_t* bytes, bool window) {
    if (count_ >= kCapacity || bytes == nullptr) return false;
    const int32_t at = offset < 0 ? 0 : offset;
    int place = count_;
    while (place > 0 && events_[place - 1].offset > at) {
        events_[place] = events_[place - 1];
        --place;
    }
    MidiEvent& event = events_[place];
    event.offset = at;
    event.bytes[0] = bytes[0];
    event.bytes[1] = bytes[1];
    event.bytes[2] = bytes[2];
    event.waits = 0;
    event.window = window ? 1 : 0;
    ++count_;
    return true;
}

// The waiting events all come before the rest, at offset 0: the queue stays
// sorted.
void MidiEventQueue::consume(int handled, int shift) {
    if (handled <= 0 && shift <= 0) return;
    const int from = handled < 0 ? 0 : (handled > count_ ? count_ : handled);
    int kept = 0;
    for (int i = 0; i < from; ++i) {
        if (events_[i].waits == 0) continue;
        MidiEvent& event = events_[kept++];
        event = events_[i];
        event.offset = 0;
        event.waits = 0;
    }
    for (int i = from; i < count_; ++i) {
        MidiEvent& event = events_[kept++];
        event = events_[i];
        event.offset = event.offset > shift ? event.offset - shift : 0;
    }
    count_ = kept;
}
