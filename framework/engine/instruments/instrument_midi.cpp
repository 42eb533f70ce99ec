// Instrument_c: what the instrument does with each MIDI message when its
// offset comes up: the message table, note starts and ends with the octave
// fold, mono mode with last-note priority, and the sustain pedal's held list.
#include <algorithm>

#include "framework/base/threads/cmd_buffer.h"
#include "framework/base/threads/command_codes.h"
#include "framework/base/threads/lock_hold.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/poly_note_table.h"
#include "framework/engine/voices/tone.h"

namespace {
constexpr int kBankSelectLsb = 32;
constexpr int kFirstChannelModeController = 123;
}  // namespace

// One handler per status nibble 0x8 .. 0xF.
const Instrument_c::MessageHandler Instrument_c::kMessageHandlers[8] = {
    &Instrument_c::onNoteOff,       &Instrument_c::onNoteOn,
    &Instrument_c::onKeyPressure,   &Instrument_c::onControlChange,
    &Instrument_c::onProgramChange, &Instrument_c::onChannelPressure,
    &Instrument_c::onPitchBend,     &Instrument_c::onSystem,
};

void Instrument_c::handleMidiMessage(const uint8_t* bytes, bool window) {
    if (owner_ == nullptr || !enabled_.load() || bytes == nullptr) return;
    const int status = bytes[0];
    const int channel = status & 0x0F;
    const int data1 = bytes[1] & 0x7F;
    const int data2 = bytes[2] & 0x7F;
    if (status >= 0x80) (this->*kMessageHandlers[(status >> 4) - 8])(channel, data1, data2, window);
    // A half-received RPN pair is abandoned by any other message.
    if ((status & 0xF0) != 0xB0) rpnComplete_ = true;
}

void Instrument_c::onNoteOff(int channel, int key, int velocity, bool) {
    handleNoteOff(NoteC_c(key, velocity, channel));
}

void Instrument_c::onNoteOn(int channel, int key, int velocity, bool window) {
    const NoteC_c note(key, velocity, channel);
    if (velocity == 0) {
        handleNoteOff(note);
    } else if (!window || owner_->partAcceptsNote(index_, note)) {
        handleNoteOn(note);
    }
}

void Instrument_c::onKeyPressure(int channel, int key, int pressure, bool) {
    if (!receiveAftertouch_) return;
    const int voice = owner_->voiceTable().findVoice(index_, soundingKey(key), channel);
    Tone_c* tone = voice >= 0 ? owner_->getVoice(voice) : nullptr;
    if (tone != nullptr) tone->setKeyPressure(pressure / 127.0f);
}

void Instrument_c::onControlChange(int channel, int controller, int value, bool) {
    if (controller == 0) return;
    if (controller == kBankSelectLsb) {
        if (owner_->postsProgramChange(index_, channel, true)) {
            owner_->postProgramChange(idle_command::kMidiFolder, index_, channel, value);
        }
    } else if (controller >= kFirstChannelModeController) {
        allNotesOff(channel);
    } else {
        // The engine's controller path (NRPN, learn, assignments) sees each
        // message once, through part 0.
        if (index_ == 0) {
            const uint8_t bytes[3] = {static_cast<uint8_t>(0xB0 | channel),
                                      static_cast<uint8_t>(controller),
                                      static_cast<uint8_t>(value)};
            owner_->handleControllerMessage(bytes);
        }
        handleController(channel, controller, value);
    }
}

void Instrument_c::onProgramChange(int channel, int program, int, bool) {
    if (owner_->postsProgramChange(index_, channel, false)) {
        owner_->postProgramChange(idle_command::kMidiPresetFile, index_, channel, program);
    }
}

void Instrument_c::onChannelPressure(int, int pressure, int, bool) {
    if (receiveAftertouch_) setChannelPressure(pressure / 127.0f);
}

void Instrument_c::onPitchBend(int, int lsb, int msb, bool) {
    if (!receivePitchBend_) return;
    const int v = msb * 128 + lsb;
    float target = 0.0f;
    if (v < 8192) target = v / 8192.0f - 1.0f;
    if (v > 8192) target = (v - 8192) / 8191.0f;
    controllers_.setTarget(ControllerTicks::kPitchBend, target);
}

void Instrument_c::onSystem(int channel, int data1, int data2, bool) {
    const uint8_t bytes[3] = {static_cast<uint8_t>(0xF0 | channel), static_cast<uint8_t>(data1),
                              static_cast<uint8_t>(data2)};
    owner_->handleSystemMessage(bytes);
}

// A note starts only while its thread holds the part's program lock (only
// tried): while another thread installs a program the note is dropped, as it
// would read the sets being rewritten; its note-off then finds nothing to end.
// Another thread's parameter write ends within its hand-over: the note waits
// for the next block, with the notes after it (see playOrKeep; the editor's
// notes come through the part's queue too, see queueNote).
void Instrument_c::handleNoteOn(NoteC_c note) {
    const LockHold program(programLock_, LockHold::Take::Try);
    if (!program.held()) {
        if (!installing()) notesWait_ = true;
        return;
    }
    syncPhases();
    startNote(note, note);
}

int Instrument_c::startNote(NoteC_c note, NoteC_c received) {
    if (!isSounding()) {
        setSounding(true);
        controllers_.jumpToTargets();
    }
    joinSoundingList();
    const NoteC_c sounding(soundingKey(note.key), note.velocity, note.channel);
    int voice = -1;
    if (voiceMode_) {
        owner_->playNote(index_, sounding, received);
    } else {
        if (isMono()) {
            pressOrder_[sounding.key] = ++pressCounter_;
            pressed_[sounding.key] = true;
            storeKeyNote(sounding);
        }
        voice = owner_->noteOn(index_, sounding, received);
    }
    alternation_ = -alternation_;
    return voice;
}

int Instrument_c::legatoVelocity(const NoteC_c& note) const {
    for (int k = 0; k < kKeys; ++k) {
        if (pressed_[k]) return keyNotes_[k].velocity;
    }
    return note.velocity;
}

void Instrument_c::handleNoteOff(NoteC_c note) {
    if (sustain_[note.channel & 15] && holdNote(note)) return;
    releaseNote(note);
}

bool Instrument_c::holdNote(const NoteC_c& note) {
    if (heldNotes_.empty() || heldCount_ >= 2 * maxVoices_) return false;
    heldNotes_[heldCount_++] = note;
    return true;
}

void Instrument_c::releaseNote(NoteC_c note) {
    const NoteC_c sounding(soundingKey(note.key), note.velocity, note.channel);
    if (isMono()) {
        retriggerLastKey(sounding);
    } else {
        owner_->noteOff(index_, sounding);
    }
}

// Last-note priority: releasing the key pressed last brings back the key
// pressed before it that is still held.
void Instrument_c::retriggerLastKey(NoteC_c note) {
    const int released = std::clamp(note.key, 0, kKeys - 1);
    int latest = -1;
    for (int k = 0; k < kKeys; ++k) {
        if (k == released || !pressed_[k]) continue;
        // Press orders are compared by their distance back from the counter,
        // so the order holds across the counter's wrap.
        if (latest < 0 || pressCounter_ - pressOrder_[k] < pressCounter_ - pressOrder_[latest]) {
            latest = k;
        }
    }
    const bool releasedWasLast =
        pressed_[released] && (latest < 0 || pressCounter_ - pressOrder_[released] <=
                                                 pressCounter_ - pressOrder_[latest]);
    if (latest >= 0 && releasedWasLast) {
        // A note start like any other: not while a program is installed.
        const LockHold program(programLock_, LockHold::Take::Try);
        if (program.held()) owner_->noteOn(index_, keyNote(latest), keyNote(latest));
    }
    owner_->noteOff(index_, note);
    forgetKey(note);
}

void Instrument_c::forgetKey(const Note_c& note) {
    if (note.key < 0 || note.key >= kKeys) return;
    pressed_[note.key] = false;
    keyNotes_[note.key] = KeyNote();
}

void Instrument_c::storeKeyNote(const NoteC_c& note) {
    keyNotes_[note.key].velocity = static_cast<int16_t>(std::clamp(note.velocity, -1, 32767));
    keyNotes_[note.key].channel = static_cast<int8_t>(std::clamp(note.channel, -1, 127));
}

void Instrument_c::releaseHeldNotes(int channel) {
    if (owner_ == nullptr || heldNotes_.empty()) return;
    int kept = 0;
    for (int i = 0; i < heldCount_; ++i) {
        const NoteC_c held = heldNotes_[i];
        if (held.channel != channel) {
            heldNotes_[kept++] = held;
            continue;
        }
        const NoteC_c sounding(soundingKey(held.key), held.velocity, held.channel);
        owner_->noteOff(index_, sounding);
        forgetKey(sounding);
    }
    heldCount_ = kept;
}

void Instrument_c::allNotesOff(int channel) {
    if (owner_ != nullptr) owner_->releasePartNotes(index_);
    const int first = channel >= kChannels ? 0 : std::max(channel, 0);
    const int end = channel >= kChannels ? kChannels : first + 1;
    for (int c = first; c < end; ++c) {
        if (sustain_[c]) releaseHeldNotes(c);
        sustain_[c] = false;
    }
}

void Instrument_c::setSustain(int channel, bool down) {
    const int c = channel & 15;
    if (sustain_[c] && !down) releaseHeldNotes(c);
    sustain_[c] = down;
}
