// MIDI and system-exclusive events as the host hands them to the plug-in
// (effProcessEvents) and the plug-in hands them to the host
// (audioMasterProcessEvents). A block of events is a count followed by
// pointers; each event record says its own type and size.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vst2 {

enum VstEventType : int32_t {
    kVstMidiType = 1,
    kVstSysExType = 6,
};

// Generic event: what every event starts with.
struct VstEvent {
    int32_t type = 0;
    int32_t byteSize = 0;     // size of the event after these first two fields
    int32_t deltaFrames = 0;  // offset of the event within the current block
    int32_t flags = 0;
    char data[16] = {};
};

enum VstMidiEventFlags : int32_t {
    kVstMidiEventIsRealtime = 1 << 0,
};

struct VstMidiEvent {
    int32_t type = kVstMidiType;
    int32_t byteSize = 24;
    int32_t deltaFrames = 0;
    int32_t flags = 0;
    int32_t noteLength = 0;
    int32_t noteOffset = 0;
    char midiData[4] = {};  // status, two data bytes, zero
    char detune = 0;
    char noteOffVelocity = 0;
    char reserved1 = 0;
    char reserved2 = 0;
};

struct VstMidiSysexEvent {
    int32_t type = kVstSysExType;
    int32_t byteSize = 0;
    int32_t deltaFrames = 0;
    int32_t flags = 0;
    int32_t dumpBytes = 0;
    intptr_t reserved1 = 0;
    char* sysexDump = nullptr;
    intptr_t reserved2 = 0;
};

// The interface declares two slots; the host allocates as many as it sends.
struct VstEvents {
    int32_t numEvents = 0;
    intptr_t reserved = 0;
    VstEvent* events[2] = {};
};

static_assert(sizeof(VstEvent) == 32);
static_assert(sizeof(VstMidiEvent) == 32);
static_assert(sizeof(VstMidiSysexEvent) == (sizeof(void*) == 8 ? 48 : 32));
static_assert(offsetof(VstEvents, events) == 2 * sizeof(void*));

}  // namespace vst2
