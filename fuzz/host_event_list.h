// A host's event list as the fuzz targets build it from their bytes, event
// by event: storage for each kind of event, and the list's pointers, which
// run past the two places the record declares, as a host's do.
#pragma once

#include <cstdint>

#include "platform/vst2/vst_events.h"

namespace fuzzing {

// An event's kind byte: 0 leaves a hole in the list, as a careless host
// might, 1 is a MIDI event, any other value an event of another type with
// that number.
constexpr uint8_t kEventHole = 0;
constexpr uint8_t kEventMidi = 1;

template <int kMaxEvents>
class HostEventList {
public:
    // Nothing past kMaxEvents events is added.
    void add(int32_t delta, const uint8_t midiBytes[3], uint8_t kind) {
        const int i = events_.list.numEvents;
        if (i >= kMaxEvents) return;
        midi_[i].deltaFrames = delta;
        for (int b = 0; b < 3; ++b) midi_[i].midiData[b] = static_cast<char>(midiBytes[b]);
        other_[i].type = kind;
        other_[i].deltaFrames = delta;
        midiCount_ += kind == kEventMidi ? 1 : 0;
        vst2::VstEvent* event =
            kind == kEventMidi ? reinterpret_cast<vst2::VstEvent*>(&midi_[i]) : &other_[i];
        // Through a pointer: the list runs past the record's declared array.
        vst2::VstEvent** slots = events_.list.events;
        slots[i] = kind == kEventHole ? nullptr : event;
        events_.list.numEvents = i + 1;
    }
    vst2::VstEvents* list() { return &events_.list; }
    int midiCount() const { return midiCount_; }

private:
    vst2::VstMidiEvent midi_[kMaxEvents];
    vst2::VstEvent other_[kMaxEvents];
    struct {
        vst2::VstEvents list;
        vst2::VstEvent* more[kMaxEvents - 2];
    } events_{};
    int midiCount_ = 0;
};

}  // namespace fuzzing
