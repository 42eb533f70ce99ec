// Synth: the two push operations of the command queues. Work that must not
// run where it arises is posted: to the audio queue, drained at the start of
// each block, or to the idle queue, drained by the idle tick.
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"

// Controller sends are dropped before the first block: the host is not
// listening yet.
void Synth::pushCommand(bool toAudio, uint8_t code, int first, int second, void* data,
                        const void* text, int mode) {
    if (code == audio_command::kSendControllers && sampleCounter_ == 0) return;
    CmdRecord record;
    record.code = code;
    record.first = static_cast<int16_t>(first);
    record.second = static_cast<int16_t>(second);
    record.data = data;
    record.text = text;
    pushRecord(toAudio, record, mode);
}

void Synth::pushRecord(bool toAudio, CmdRecord& record, int mode) {
    CmdBuffer_c& queue = toAudio ? audioQueue_ : idleQueue_;
    // The audio thread never waits, not even for the queue's other producers.
    if (isAudioThread()) {
        queue.pushFromAudioThread(&record, mode);
    } else {
        queue.push(&record, mode);
    }
}

void Synth::pushIdleCommand(uint8_t code, int first, int second, void* data, const void* text,
                            int mode) {
    pushCommand(false, code, first, second, data, text, mode);
}

void Synth::pushAudioCommand(uint8_t code, int first, int second, void* data, const void* text,
                             int mode) {
    pushCommand(true, code, first, second, data, text, mode);
}

void Synth::postProgramChange(uint8_t code, int part, int channel, int value) {
    CmdRecord record;
    record.code = code;
    record.first = static_cast<int16_t>(part);
    record.second = static_cast<int16_t>(value);
    record.third = static_cast<int16_t>(channel & 15);
    pushRecord(false, record, CmdBuffer_c::kAppend);
}
