// Instrument_c: the block. Events are queued with their sample offsets; the
// block is rendered in sub-blocks that end at each event's offset and at each
// control tick, events are dispatched as they come due, and voices, inserts
// and controllers are stepped per sub-block of at most 256 frames.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/sounding_parts.h"
#include "framework/engine/voices/poly_note_table.h"
#include "framework/engine/voices/tone.h"

void Instrument_c::process(int frames) {
    processBlock(frames);
}

void Instrument_c::processSlice(int frames, bool moreFollow) {
    keepLaterEvents_ = moreFollow;
    process(frames);
    keepLaterEvents_ = false;
}

bool Instrument_c::queueMidiEvent(int offset, const uint8_t* bytes) {
    return insertEvent(offset, bytes, true);
}

bool Instrument_c::queueNote(const uint8_t* bytes, bool window) {
    return insertEvent(0, bytes, window);
}

bool Instrument_c::insertEvent(int offset, const uint8_t* bytes, bool window) {
    // Busy only while another thread switches the instrument off, which
    // empties the queue: the event would be dropped either way.
    if (!eventLock_.tryLock()) return false;
    const bool queued = queue_.insert(offset, bytes, window);
    queuedCount_.store(queue_.count(), std::memory_order_relaxed);
    eventLock_.unlock();
    if (queued) joinSoundingList();
    return queued;
}

void Instrument_c::setSoundingList(SoundingParts* list) {
    soundingList_ = list;
    if (stillSounding()) joinSoundingList();
}

void Instrument_c::joinSoundingList() {
    if (soundingList_ != nullptr) soundingList_->join(index_);
}

// As the block's own test: a part that neither sounds nor has events waiting
// renders nothing.
bool Instrument_c::stillSounding() const {
    return isSounding() || queuedCount_.load(std::memory_order_relaxed) > 0;
}

// Leaving comes before the second look: a thread that queues an event
// between the two either is seen by it or joins after the leave, so no
// event is left waiting outside the list.
void Instrument_c::leaveListIfSilent() {
    if (soundingList_ == nullptr || stillSounding()) return;
    soundingList_->leave(index_);
    if (stillSounding()) soundingList_->join(index_);
}

void Instrument_c::activate() {
    Part_c::activate();
    joinSoundingList();
}

void Instrument_c::processBlock(int frames) {
    if (owner_ == nullptr || frames <= 0) return;
    const bool eventsWaiting = queuedCount_.load(std::memory_order_relaxed) > 0;
    if (!isSounding() && !eventsWaiting) return;
    // Only the queue needs the event lock: a block with none waiting never
    // touches it, and an event queued meanwhile waits for the next block.
    if (!eventsWaiting) {
        startBlock();
        renderRestOfBlock(frames);
        return;
    }
    // The event lock is only tried: while it is busy the block is skipped
    // and the events wait for the next one.
    if (!eventLock_.tryLock()) return;
    startBlock();
    // The count is read afresh: a system reset among the events empties it.
    int handled = 0;
    for (; handled < queue_.count(); ++handled) {
        const MidiEvent event = queue_.at(handled);
        if (keepLaterEvents_ && event.offset >= frames) break;
        const int offset = std::clamp<int>(event.offset, 0, frames - 1);
        while (offset > blockPosition_) renderSubBlock(samplesToNextTick(offset - blockPosition_));
        playOrKeep(handled, event);
    }
    renderRestOfBlock(frames);
    if (keepLaterEvents_ || notesWait_) {
        queue_.consume(handled, frames);
    } else {
        queue_.clear();
    }
    queuedCount_.store(queue_.count(), std::memory_order_relaxed);
    eventLock_.unlock();
}

// Once a note waits for the next block, every later note of the block waits
// behind it, so that its note-off never comes before it.
void Instrument_c::playOrKeep(int i, const MidiEvent& event) {
    const int kind = event.bytes[0] & 0xF0;
    const bool note = kind == 0x80 || kind == 0x90;
    if (!(note && notesWait_)) handleMidiMessage(event.bytes, event.window != 0);
    if (note && notesWait_) queue_.markWaiting(i);
}

// Before any event: a note started in this block plays at the tempo the
// block carries.
void Instrument_c::startBlock() {
    takeTempo(*this);
    blockPosition_ = 0;
    programBusy_ = false;
    notesWait_ = false;
}

void Instrument_c::renderRestOfBlock(int frames) {
    while (blockPosition_ < frames) renderSubBlock(samplesToNextTick(frames - blockPosition_));
}

int Instrument_c::samplesToNextTick(int n) {
    if (tickPhase_ >= tickPeriod_) {
        controlTick();
        tickPhase_ -= tickPeriod_;
    }
    if (tickPhase_ + n > tickPeriod_) {
        n = std::max(1, static_cast<int>(std::floor(tickPeriod_ - tickPhase_)) + 1);
    }
    tickPhase_ += n;
    return n;
}

void Instrument_c::renderSubBlock(int frames) {
    renderLocked(frames);
}

// While a program is being applied elsewhere nothing of this instrument is
// rendered for the rest of the block; its events still play at their
// offsets, so no note-off is lost, and the audio thread never waits.
void Instrument_c::skipFrames(int frames) {
    blockPosition_ += frames;
    if (phases_.running()) advancePhases(frames);
}

// A part the engine switched off (a program is about to be applied) is not
// even tried: the thread applying it gets the lock at the end of the
// sub-block in flight, however busy the audio thread is. The buses are
// moved to the block position and back only while the lock is held: an
// install may route the part to other buses between two sub-blocks. In a
// block that found no part held elsewhere the locks are not tried at all:
// a thread that wants one waits for that block to end first.
void Instrument_c::renderLocked(int frames) {
    if (programBusy_ || !isActive()) {
        programBusy_ = true;
        skipFrames(frames);
        return;
    }
    if (!owner_->partLocksNeeded()) {
        renderHeld(frames);
        return;
    }
    if (!programLock_.tryLock()) {
        programBusy_ = true;
        skipFrames(frames);
        return;
    }
    // A parameter writer that already holds its lock does not stop rendering.
    const bool parameters = parameterLock_.tryLock();
    renderHeld(frames);
    if (parameters) parameterLock_.unlock();
    programLock_.unlock();
}

void Instrument_c::renderHeld(int frames) {
    advanceBusOffsets(blockPosition_);
    for (int left = frames; left > 0;) {
        const int m = std::min(left, kMaxSubBlock);
        renderVoices(m);
        advanceBusOffsets(m);
        blockPosition_ += m;
        left -= m;
    }
    rewindBuses();
}

void Instrument_c::takeTempo(Part_c& member) {
    if (owner_ != nullptr) owner_->hostTempo().bringUpToDate(member);
}

void Instrument_c::renderVoice(Tone_c& voice, int voiceIndex, int frames) {
    owner_->startVoiceBuses(frames);
    rewindControllerTicks();
    voice.takeTempo();
    if (voice.render(frames)) owner_->releaseVoice(voiceIndex);
}

void Instrument_c::renderVoices(int frames) {
    if (isActive() && isSounding()) {
        if (owner_ == nullptr) return;
        smoothControllers(frames);
        owner_->startInstrumentBuses(frames);
        PolyNoteTable_c& table = owner_->voiceTable();
        int key = 0;
        for (int v = table.firstVoiceOf(index_, &key); v >= 0;
             v = table.nextVoiceOf(index_, &key)) {
            Tone_c* voice = owner_->getVoice(v);
            if (voice != nullptr) renderVoice(*voice, v, frames);
        }
        processInserts(frames);
        lastControllerTick();
    }
    if (phases_.running()) advancePhases(frames);
}

void Instrument_c::processInserts(int /*frames*/) {
    setSounding(voiceCount_ > 0);
}

void Instrument_c::smoothControllers(int frames) {
    controllers_.smooth(frames, ControllerTicks::coefficientFor(getInverseSampleRate()));
}

void Instrument_c::advanceBusOffsets(int frames) {
    for (int j = 0;; ++j) {
        InBuffer2_c* in = inputBusAt(j);
        InBuffer2_c* out = outputBusAt(j);
        if (in == nullptr && out == nullptr) break;
        if (in != nullptr) in->advanceOffset(frames);
        if (out != nullptr) out->advanceOffset(frames);
    }
}

void Instrument_c::rewindBuses() {
    for (int j = 0;; ++j) {
        InBuffer2_c* in = inputBusAt(j);
        InBuffer2_c* out = outputBusAt(j);
        if (in == nullptr && out == nullptr) break;
        if (in != nullptr) in->rewind();
        if (out != nullptr) out->rewind();
    }
}

bool Instrument_c::getBarPosition(int* barSamples, int* position) {
    if (owner_ == nullptr || !owner_->getBarPosition(barSamples, position)) return false;
    // The host's position is the host block's start; this slice and this
    // instrument's frames in it come after. A host's tempo near zero makes a
    // bar, and the position in it, as long as an int holds: the sum stops there.
    if (position != nullptr) {
        const int64_t after = int64_t{*position} + owner_->sliceStart() + blockPosition_;
        *position = static_cast<int>(std::min<int64_t>(after, std::numeric_limits<int>::max()));
    }
    return true;
}

void Instrument_c::syncPhases() {
    int bar = 0;
    int position = 0;
    if (!getBarPosition(&bar, &position)) return;
    phases_.sync(bar, position);
}
