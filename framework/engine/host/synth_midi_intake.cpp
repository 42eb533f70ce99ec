// Synth: MIDI from the host and from inside the program on its way to the
// parts. The host's events arrive on the audio thread and go to every part
// listening on their channel at their offset; notes that the editor or the
// engine start are queued for the audio thread as 'Q' (inside the part's key
// and velocity window) or 'X' (always).
#include <algorithm>
#include <cstdint>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_block_entry.h"
#include "framework/engine/instruments/instrument.h"

namespace {

constexpr uint8_t kNoteOn = 0x90;
constexpr uint8_t kNoteOff = 0x80;
constexpr uint8_t kControlChange = 0xB0;
constexpr uint8_t kProgramChange = 0xC0;
constexpr uint8_t kSystem = 0xF0;
constexpr int kBankSelect = 0;
constexpr int kBankSelectFine = 32;

}  // namespace

// The host's list is outside data: its count and each event pointer are
// checked, and an offset outside the block is limited to it by the part.
// Events that arrive while a loader holds the state are dropped; the depth is
// raised before that test, as for a block.
int32_t Synth::processEvents(vst2::VstEvents* events) {
    if (events == nullptr || events->numEvents <= 0) return 1;
    BlockEntry entry(*this);
    if (!entry.open()) return 1;
    // The host delivers events on its audio thread, as it renders.
    AudioThreadScope audioThread;
    // One refresh of the listening parts serves the whole list.
    refreshChannelListeners();
    listenersCurrent_ = true;
    // The host's list runs past the record's two declared places.
    vst2::VstEvent* const* list = events->events;
    for (int32_t i = 0; i < events->numEvents; ++i) {
        const vst2::VstEvent* event = list[i];
        if (event == nullptr || event->type != vst2::kVstMidiType) continue;
        const auto* midi = reinterpret_cast<const vst2::VstMidiEvent*>(event);
        uint8_t bytes[4];
        for (int b = 0; b < 4; ++b) bytes[b] = static_cast<uint8_t>(midi->midiData[b]);
        routeMidiMessage(std::max(midi->deltaFrames, 0), bytes);
    }
    listenersCurrent_ = false;
    return 1;
}

void Synth::refreshChannelListeners() {
    channelListeners_.refresh(partSettings_.getParaSet(), SynGloIns_c::kChannel);
}

void Synth::routeMidiMessage(int offset, const uint8_t* message) {
    if (message == nullptr || counts_.partCount <= 0) return;
    const uint8_t kind = message[0] & 0xF0;
    const bool bankSelect =
        kind == kControlChange && (message[1] == kBankSelect || message[1] == kBankSelectFine);
    const bool toFirstPart = message[0] >= kSystem ||
                             (kind == kProgramChange && programChangesGoToFirstPart(false)) ||
                             (bankSelect && programChangesGoToFirstPart(true));
    if (toFirstPart) {
        if (Instrument_c* part = getPart(0)) part->queueMidiEvent(offset, message);
        return;
    }
    // A message routed on its own, outside a host's list, reads the
    // settings as they are now.
    if (!listenersCurrent_) refreshChannelListeners();
    channelListeners_.forEachListener(message[0] & 0x0F, [&](int p) {
        if (Instrument_c* part = parts_[p]) part->queueMidiEvent(offset, message);
    });
}

bool Synth::pushNoteCommand(int part, NoteC_c note, bool window) {
    const int key = std::clamp(static_cast<int>(note.key), 0, 127);
    int velocity = std::clamp(static_cast<int>(note.velocity), 0, 127);
    const int channel = std::clamp(static_cast<int>(note.channel), 0, 15);
    const ParaSet_c* system = systemSettings_.getParaSet();
    const bool padVelocity = system == nullptr || system->getValue(0, SysGlo_c::kPadVelocity) != 0;
    if (!padVelocity && velocity > 0) velocity = 127;
    CmdRecord record;
    record.code = window ? audio_command::kWindowNote : audio_command::kAnyNote;
    record.first = static_cast<int16_t>(std::clamp(part, -1, 32767));
    record.midi[0] = static_cast<uint8_t>((velocity > 0 ? kNoteOn : kNoteOff) + channel);
    record.midi[1] = static_cast<uint8_t>(key);
    record.midi[2] = static_cast<uint8_t>(velocity);
    // Refused when the queue is full: the note is lost, and the caller told.
    return isAudioThread() ? audioQueue_.pushFromAudioThread(&record, CmdBuffer_c::kAppend)
                           : audioQueue_.push(&record, CmdBuffer_c::kAppend);
}
