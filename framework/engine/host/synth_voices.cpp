// Synth: the voice operations on top of the voice table: note starts with
// stealing and the "NotesOn" display, note ends, the choke groups, stopping,
// releasing and freeing voices, and the reset of every voice.
#include <algorithm>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/tone.h"

namespace {
// A kReleaseNotes record whose first field holds this value releases the notes of every part
// rather than of one part.
constexpr int kAllParts = 255;

// "Choke" values: none, the part itself, the previous part, the next part,
// then the groups "1" .. "9", each choking the other parts of its group.
enum Choke { kNoChoke = 0, kChokeSelf = 1, kChokePrevious = 2, kChokeNext = 3, kFirstGroup = 4 };

// The editor's note display takes note ends as notes with velocity 0; the note is taken by value,
// so the caller's copy keeps its velocity.
NoteC_c withVelocityZero(NoteC_c note) {
    note.velocity = 0;
    return note;
}
}  // namespace

// Bounded by both the engine's voice count and the array's size, so an index past either gives
// nullptr, and every caller then skips the tone.
Tone_c* Synth::getVoice(int n) const {
    if (n < 0 || n >= counts_.voiceCount || n >= static_cast<int>(voices_.size())) return nullptr;
    return voices_[n];
}

void Synth::startVoiceBuses(int frames) {
    for (int i = 0; i < voiceScratchCount_; ++i) voiceScratchBuses_[i]->startBlock(frames);
}

void Synth::startInstrumentBuses(int frames) {
    for (int i = 0; i < insertScratchCount_; ++i) insertScratchBuses_[i]->startBlock(frames);
}

// The editor parameter of part p's NotesOn display is firstId + p * stride: with first 100 and
// stride 10, part 3 refreshes 130. A negative value in either turns the refresh off.
void Synth::setVoiceDisplay(int firstId, int stride) {
    voiceDisplayFirst_ = firstId;
    voiceDisplayStride_ = stride;
}

// Only the audio thread, or a thread that holds the hand-over while no block is rendering (depth
// 0), writes the table directly; the other callers queue an audio command that comes back here on
// the audio thread.
bool Synth::mayWriteVoiceTable() const {
    return isAudioThread() || (handOver_.held() && handOver_.depth() == 0);
}

// The NotesOn setting mirrors the owner's live voice count after every start, stop and release; a
// missing part changes nothing.
void Synth::updateVoiceCount(int part) {
    const Instrument_c* owner = getPart(part);
    if (owner == nullptr) return;
    storePartSetting(part, SynGloIns_c::kNotesOn, owner->getVoiceCount());
    refreshVoiceDisplay(part);
}

void Synth::refreshVoiceDisplay(int part) {
    if (voiceDisplayFirst_ >= 0 && voiceDisplayStride_ >= 0) {
        refreshEditorParameter(voiceDisplayFirst_ + part * voiceDisplayStride_, false);
    }
}

// Returns the voice index, or -1 when the part is missing, muted on its own or through its group,
// or the table gives no voice.
int Synth::noteOn(int part, NoteC_c note, NoteC_c received) {
    Instrument_c* owner = getPart(part);
    if (owner == nullptr) return -1;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    if (partSetting(p, SynGloIns_c::kMute) != 0 || isPartGroupMuted(p)) return -1;
    // Counted before a voice is chosen: the table passes over the voices of a
    // part whose program is being installed, or the install waits for this.
    const NoteStarts::Scope starting(noteStarts_);
    bool tookOver = false;
    // tookOver is filled by the table and goes on to the tone's start.
    const int voice = voiceTable_.allocateVoice(p, owner, owner->getPolyphony(), note, &tookOver);
    if (voice < 0) return -1;
    updateVoiceCount(p);
    if (editor_ != nullptr) editor_->showNote(true, note);
    // On a channel with no last key yet, the starting voice sees its own key as the last one;
    // otherwise it sees the previous key, which is replaced only after the start.
    if (owner->getLastKey(note.channel) < 0) owner->setLastKey(note.channel, note.key);
    startVoice(p, voice, tookOver, received);
    owner->setLastKey(note.channel, note.key);
    return voice;
}

// The tone starts with the note read back from the voice table at that index, not with the note
// the caller received.
void Synth::startVoice(int part, int voice, bool tookOver, NoteC_c /*received*/) {
    if (getPart(part) == nullptr) return;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    NoteC_c note;
    voiceTable_.getVoiceNote(voice, &note);
    Tone_c* tone = getVoice(voice);
    if (tone != nullptr) tone->startVoice(p, note, tookOver, false);
}

void Synth::noteOff(int part, NoteC_c note) {
    if (getPart(part) == nullptr) return;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    if (editor_ != nullptr) editor_->showNote(false, withVelocityZero(note));
    const int voice = voiceTable_.releaseNote(p, note);
    if (voice < 0) return;
    updateVoiceCount(p);
    Tone_c* tone = getVoice(voice);
    if (tone != nullptr) tone->noteOff(p, Note_c(note.key, note.velocity));
}

void Synth::playNote(int part, NoteC_c note, NoteC_c received) {
    if (getPart(part) == nullptr) return;
    const int p = std::clamp(part, 0, counts_.partCount - 1);
    // Choke "self" clears the part's own voices before the new note, so the new note survives.
    // Every other choke value stops other parts only after the note has started.
    const int choke = partSetting(p, SynGloIns_c::kChoke);
    if (choke == kChokeSelf) stopPartVoices(p);
    noteOn(p, note, received);
    if (choke != kChokeSelf) stopChokedParts(p, choke);
}

void Synth::stopChokedParts(int part, int choke) {
    const int count = counts_.partCount;
    // Neighbours wrap around: with 8 parts, part 0 choking "previous" stops part 7, and part 7
    // choking "next" stops part 0.
    if (choke == kChokePrevious) stopPartVoices((part + count - 1) % count);
    if (choke == kChokeNext) stopPartVoices((part + 1) % count);
    if (choke < kFirstGroup) return;
    // Every group, "6" .. "9" as much as "1" .. "5", chokes its other members.
    for (int i = 0; i < count; ++i) {
        if (i != part && getPart(i) != nullptr && partSetting(i, SynGloIns_c::kChoke) == choke) {
            stopPartVoices(i);
        }
    }
}

// A bad index or a free slot does nothing. Otherwise the table stops the voice before the count is
// taken, so NotesOn already leaves it out, and then the tone is damped.
void Synth::stopVoice(int voice) {
    const VoiceSlot* slot = voiceTable_.getSlot(voice);
    if (slot == nullptr || slot->state == VoiceSlot::kFree) return;
    const int part = slot->partIndex;
    voiceTable_.stopVoice(voice);
    updateVoiceCount(part);
    Tone_c* tone = getVoice(voice);
    if (tone != nullptr) tone->damp();
}

void Synth::stopPartVoices(int part) {
    // The search starts again after each stop and ends when findVoice gives a negative index.
    for (int v =
             voiceTable_.findVoice(part, PolyNoteTable_c::kAnyKey, PolyNoteTable_c::kAnyChannel);
         v >= 0;
         v = voiceTable_.findVoice(part, PolyNoteTable_c::kAnyKey, PolyNoteTable_c::kAnyChannel)) {
        stopVoice(v);
    }
}

void Synth::releaseVoice(int voice) {
    const VoiceSlot* slot = voiceTable_.getSlot(voice);
    if (slot == nullptr) return;
    // Owner, part and key are copied before freeVoice, so the owner's check and the count use the
    // values the voice had while it was held.
    Instrument_c* owner = slot->owner;
    const int part = slot->partIndex;
    const int key = slot->key;
    voiceTable_.freeVoice(voice);
    if (owner == nullptr) return;
    owner->checkVoice(voice, key);
    updateVoiceCount(part);
}

void Synth::releasePartVoices(int part) {
    // A call from another thread only queues the release; handleVoiceCommand later runs it on the
    // audio thread, where the table may be written.
    if (!mayWriteVoiceTable()) {
        pushAudioCommand(audio_command::kReleasePartVoices, part, 0, nullptr, nullptr,
                         CmdBuffer_c::kAppend);
        return;
    }
    for (int v = 0; v < voiceTable_.voiceCount(); ++v) {
        const VoiceSlot* slot = voiceTable_.getSlot(v);
        if (slot->state == VoiceSlot::kFree || slot->partIndex != part) continue;
        if (editor_ != nullptr) {
            NoteC_c note;
            voiceTable_.getVoiceNote(v, &note);
            editor_->showNote(false, withVelocityZero(note));
        }
        releaseVoice(v);
    }
}

void Synth::releasePartNotes(int part) {
    for (int v = 0; v < voiceTable_.voiceCount(); ++v) {
        const VoiceSlot* slot = voiceTable_.getSlot(v);
        // Only playing voices get a note end; noteOff updates the table and the tone, and then the
        // owner forgets the key.
        if (slot->state != VoiceSlot::kPlaying || slot->partIndex != part) continue;
        Instrument_c* owner = slot->owner;
        if (owner == nullptr) return;
        NoteC_c note;
        voiceTable_.getVoiceNote(v, &note);
        noteOff(part, note);
        owner->forgetKey(note);
    }
}

void Synth::releaseAllNotes() {
    for (int v = 0; v < voiceTable_.voiceCount(); ++v) {
        const VoiceSlot* slot = voiceTable_.getSlot(v);
        if (slot->state != VoiceSlot::kPlaying) continue;
        Instrument_c* owner = slot->owner;
        if (owner == nullptr) break;
        NoteC_c note;
        voiceTable_.getVoiceNote(v, &note);
        noteOff(slot->partIndex, note);
        owner->forgetKey(note);
    }
    // After the loop, every note display in the editor is cleared as well, not only those of the
    // released voices.
    if (editor_ != nullptr) editor_->resetNoteDisplays();
}

// Parts and send parts that are not there are skipped: the voice table and
// the queued note starts are reset whatever the arrays hold.
void Synth::resetPartsAndVoices() {
    for (int i = 0; i < counts_.partCount && i < static_cast<int>(parts_.size()); ++i) {
        if (parts_[i] != nullptr) parts_[i]->reset();
    }
    for (int i = 0; i < counts_.fxPartCount && i < static_cast<int>(fxParts_.size()); ++i) {
        if (fxParts_[i] != nullptr) fxParts_[i]->reset();
    }
    // The notes end while the table still knows them, because noteOff needs the table to find each
    // voice before reset empties it.
    releaseAllNotes();
    voiceTable_.reset();
    // Note starts still queued are cancelled, so none of them starts a voice in the table that was
    // just reset.
    if (isAudioThread()) {
        audioQueue_.cancelNoteOnsFromAudioThread();
    } else {
        audioQueue_.cancelNoteOns();
    }
}

void Synth::resetAllVoices() {
    if (mayWriteVoiceTable()) {
        resetPartsAndVoices();
    } else {
        pushAudioCommand(audio_command::kResetVoices, 0, 0, nullptr, nullptr,
                         CmdBuffer_c::kAppendOnce);
    }
}

// Returns true when the record was a voice command and has been run; false lets handleAudioCommand
// pass the record on to the idle queue.
bool Synth::handleVoiceCommand(const CmdRecord& record) {
    switch (record.code) {
        case audio_command::kResetVoices:
            resetAllVoices();
            return true;
        case audio_command::kReleasePartVoices:
            releasePartVoices(record.first);
            return true;
        case audio_command::kReleaseNotes:
            if (record.first == kAllParts) {
                releaseAllNotes();
            } else {
                releasePartNotes(record.first);
            }
            return true;
        default:
            return false;
    }
}
