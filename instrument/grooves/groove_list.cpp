// GrooveList: the tick-side edits of a groove.
#include "instrument/grooves/groove_list.h"

#include <algorithm>
#include <bitset>

void GrooveList::clear() {
    for (int i = 0; i < count; ++i) events[i].clear();
    count = 0;
    // Going back to -1 means the loop length is derived from the events again.
    requestedBars = -1;
}

void GrooveList::addEvent(int32_t tick, uint8_t status, uint8_t channel, uint8_t key,
                          uint8_t velocity) {
    if (count >= kMaxEvents) return;
    tick = std::clamp(tick, 0, kMaxTick);
    int i = 0;
    while (i < count && events[i].tick < tick) ++i;
    for (int j = count; j > i; --j) events[j].copy(events[j - 1]);
    // Converting here lets later code recognise note-offs by their status alone.
    if (status == MIDIEvent_c::kNoteOn && velocity == 0) status = MIDIEvent_c::kNoteOff;
    events[i].set(tick, status, channel, key, velocity);
    ++count;
}

void GrooveList::alignToFirstEvent() {
    if (count == 0) return;
    const int32_t first = events[0].tick;
    for (int i = 0; i < count; ++i) events[i].tick -= first;
}

bool GrooveList::usesKey(int key) const {
    for (int i = 0; i < count; ++i) {
        // A stored note-off (0x80) fails this mask, so a key found only in note-offs does not
        // count.
        if ((events[i].status & 0x90) == 0x90 && events[i].key == key) return true;
    }
    return false;
}

void GrooveList::replaceKey(int from, int to) {
    for (int i = 0; i < count; ++i) {
        MIDIEvent_c& e = events[i];
        const bool note = e.status == MIDIEvent_c::kNoteOn || e.status == MIDIEvent_c::kNoteOff;
        // `to` is clamped, so 200 becomes 127. Note-ons of velocity 0 are already stored as
        // note-offs, so both kinds of note move.
        if (note && e.key == from) e.key = static_cast<uint8_t>(std::clamp(to, 0, 127));
    }
}

void GrooveList::closeHangingNotes() {
    std::array<std::bitset<128>, 16> sounding{};
    for (int i = 0; i < count; ++i) {
        const MIDIEvent_c& e = events[i];
        // Clamping keeps the bitset indices in range. There is one bit per channel and key, so two
        // note-ons of a key with no note-off between them get a single closing note-off.
        const int c = std::min<int>(e.channel, 15);
        const int k = std::min<int>(e.key, 127);
        if (e.isNoteOn())
            sounding[c].set(k);
        else if (e.endsNote())
            sounding[c].reset(k);
    }
    if (count == 0) return;
    // The list is in tick order, so appending at the last event's tick keeps it in order.
    const int32_t last = events[count - 1].tick;
    for (int c = 0; c < 16; ++c) {
        for (int k = 0; k < 128 && count < kMaxEvents; ++k) {
            if (!sounding[c].test(k)) continue;
            events[count].clear();
            events[count].set(last, MIDIEvent_c::kNoteOff, static_cast<uint8_t>(c),
                              static_cast<uint8_t>(k), 0);
            ++count;
        }
    }
}

void GrooveList::copyFrom(const GrooveList& other) {
    std::copy_n(other.events.begin(), other.count, events.begin());
    // Slots this list used beyond the other list's count are reset, so no stale event lingers.
    for (int i = other.count; i < count; ++i) events[i].clear();
    count = other.count;
    requestedBars = other.requestedBars;
}
