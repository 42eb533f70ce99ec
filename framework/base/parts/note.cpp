// Note validation and clamping: each field is checked or limited on its own,
// key first, then velocity, then channel.
#include "framework/base/parts/note.h"

#include <algorithm>

namespace {

bool inRange(int value, int low, int high) {
    return value >= low && value <= high;
}

}  // namespace

Note_c& Note_c::set(int, int, int) {
    return *this;
}

Note_c& Note_c::set(int k, int v) {
    key = k;
    velocity = v;
    // limit() is virtual, so on a NoteC_c this form clamps the channel too. set(200, -5) leaves
    // key 127 and velocity 0.
    limit();
    return *this;
}

void Note_c::reset() {
    key = -1;
    velocity = -1;
}

// Velocity 0 fails here but passes isValid, which is how a note end differs from a start.
bool Note_c::isValidNoteOn() const {
    return inRange(key, kMinKey, kMaxKey) && inRange(velocity, 1, kMaxVelocity);
}

bool Note_c::isValid() const {
    return inRange(key, kMinKey, kMaxKey) && inRange(velocity, 0, kMaxVelocity);
}

void Note_c::clampNoteOn() {
    key = std::clamp(key, kMinKey, kMaxKey);
    velocity = std::clamp(velocity, 1, kMaxVelocity);
}

void Note_c::clamp() {
    key = std::clamp(key, kMinKey, kMaxKey);
    velocity = std::clamp(velocity, 0, kMaxVelocity);
}

NoteC_c& NoteC_c::set(int k, int v, int c) {
    key = k;
    velocity = v;
    channel = c;
    limit();
    return *this;
}

void NoteC_c::reset() {
    // The base clears key and velocity; the channel is this class's own.
    Note_c::reset();
    channel = -1;
}

bool NoteC_c::isValidNoteOn() const {
    return Note_c::isValidNoteOn() && inRange(channel, 0, kMaxChannel);
}

bool NoteC_c::isValid() const {
    // A channel of 16 fails here, as it lies outside 0..15.
    return Note_c::isValid() && inRange(channel, 0, kMaxChannel);
}

void NoteC_c::clampNoteOn() {
    Note_c::clampNoteOn();
    channel = std::clamp(channel, 0, kMaxChannel);
}

void NoteC_c::clamp() {
    Note_c::clamp();
    channel = std::clamp(channel, 0, kMaxChannel);
}
