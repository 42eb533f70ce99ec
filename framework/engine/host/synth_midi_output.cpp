// Synth: MIDI back to the host. Parameter values leave as controllers through
// the controller assignments (only while "MIDI CC Mode" is "receive+send"),
// notes as note messages whatever the mode. Each message is built on the
// stack, so the audio thread, which sends while it runs the 'Y' commands,
// allocates nothing.
#include <algorithm>

#include "framework/engine/host/synth.h"

namespace {

constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
// The host of this kind is sent no controller dump.
constexpr int kHostWithoutControllerDump = 11;
constexpr int kMaxAssignments = 128;
// Keys above this are NRPN numbers: they cannot travel as one control change,
// and clamping them would send controller 127 in their place.
constexpr int kHighestController = 127;
// The size hosts expect of a MIDI event record.
constexpr int32_t kMidiEventBytes = 32;

}  // namespace

void Synth::sendMidiToHost(uint8_t status, int data1, int data2) {
    vst2::VstMidiEvent event;
    event.byteSize = kMidiEventBytes;
    event.midiData[0] = static_cast<char>(status);
    event.midiData[1] = static_cast<char>(std::clamp(data1, 0, 127));
    event.midiData[2] = static_cast<char>(std::clamp(data2, 0, 127));
    vst2::VstEvents events;
    events.numEvents = 1;
    events.events[0] = reinterpret_cast<vst2::VstEvent*>(&event);
    sendVstEventsToHost(&events);
}

bool Synth::sendsControllers() const {
    return allocated_ && synthSetting(SynGlo_c::kMidiCcMode) > 0;
}

void Synth::sendControllerToHost(int channel, int controller, int value) {
    if (!sendsControllers()) return;
    sendMidiToHost(static_cast<uint8_t>(kControlChange + std::clamp(channel, 0, 15)), controller,
                   value);
}

void Synth::sendParameterAsController(int part, int entry) {
    if (!sendsControllers()) return;
    float x = getNormalizedParameter(entry);
    if (isParameterInverted(entry)) x = 1.0f - x;
    ControllerSend send;
    for (int k = 0; k < kMaxAssignments && controllerForParameter(part, entry, k, x, &send); ++k) {
        sendAssignedController(send);
    }
}

// Stops at the first free (or disabled) assignment.
void Synth::sendAllControllers() {
    if (!sendsControllers() || getHostKind() == kHostWithoutControllerDump) return;
    ControllerSend send;
    for (int i = 0; i < kMaxAssignments && controllerForAssignment(i, &send); ++i) {
        sendAssignedController(send);
    }
}

void Synth::sendAssignedController(const ControllerSend& send) {
    if (send.controller < 0 || send.controller > kHighestController) return;
    sendControllerToHost(send.channel, send.controller, send.value);
}

void Synth::sendNoteToHost(NoteC_c note, bool on) {
    if (!allocated_) return;
    const int channel = std::clamp(static_cast<int>(note.channel), 0, 15);
    sendMidiToHost(static_cast<uint8_t>((on ? kNoteOn : kNoteOff) + channel), note.key,
                   note.velocity);
}
