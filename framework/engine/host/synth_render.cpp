// Synth: one block of the host, in a fixed order: the audio commands queued
// since the last block, the controller values kept since then, then per
// slice the transport parts, every part and every fx part. A host block
// longer than the engine's block renders in slices that fit it; the output
// buses follow each slice into the host's buffers, and the events the parts
// queued for later slices wait for them.
#include <algorithm>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/transport_part.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"

namespace {

constexpr int kAllAssignments = -1;

}  // namespace

// The depth is raised before the ready test, so that a loader which cleared
// ready and then saw depth 0 knows no block is rendering or will start. Until
// the engine is ready the outputs keep the near-silence clearOutputs wrote and
// the commands stay queued.
void Synth::renderBlock(float** outputs, int32_t frames) {
    handOver_.enterBlock();
    const bool ready = !handOver_.held() && (renderReady_.load() || updateReadyState());
    if (ready && frames > 0) {
        pollHostTime();
        runAudioCommands();
        writeKeptControllerValues();
        renderSlicesOfParts(outputs, frames);
        // Counts rendered audio: hosts that send automation before their
        // first block are told apart by it.
        sampleCounter_.fetch_add(static_cast<uint32_t>(frames));
        watchIdleSource();
    }
    handOver_.leaveBlock();
}

// Only a block on the audio thread renders without the parts' locks: a part
// holder waits for such a block, and the thread it waits for never waits.
void Synth::renderSlicesOfParts(float** outputs, int32_t frames) {
    const bool free = isAudioThread() && handOver_.enterFreeBlock();
    partLocksNeeded_ = !free;
    renderSlices(outputs, frames);
    partLocksNeeded_ = true;
    if (free) handOver_.leaveFreeBlock();
}

// Only the audio thread reads the block's flag: any other thread tries.
bool Synth::zoneLocksNeeded() const {
    return !isAudioThread() || partLocksNeeded_;
}

int Synth::getRenderBlockSize() const {
    return renderBlockSize_;
}

// Slices never exceed what the scratch channel holds; a block size the host
// never gave (or gave below 1) counts as the default.
int Synth::sliceCapacity() const {
    const int size = getRenderBlockSize();
    const int wanted = size > 0 ? size : kDefaultRenderBlockSize;
    return std::min(wanted, static_cast<int>(scratchChannel_.size()));
}

void Synth::renderSlices(float** outputs, int frames) {
    const int capacity = sliceCapacity();
    if (frames <= capacity) {
        moreSlicesFollow_ = false;
        renderReadyBlock(outputs, frames);
        return;
    }
    for (int start = 0; start < frames; start += capacity) {
        const int n = std::min(capacity, frames - start);
        if (start > 0) bindOutputsAt(start);
        sliceStart_ = start;
        moreSlicesFollow_ = start + n < frames;
        renderReadyBlock(outputs, n);
    }
    sliceStart_ = 0;
    moreSlicesFollow_ = false;
    bindOutputsAt(0);
}

void Synth::renderReadyBlock(float** /*outputs*/, int32_t frames) {
    const bool more = moreSlicesFollow_;
    for (TransportPart_i* transport : transportParts_) {
        if (transport != nullptr) transport->advance(frames);
    }
    for (int i = 0; i < counts_.partCount; ++i) {
        if (Instrument_c* part = parts_[i]) part->processSlice(frames, more);
    }
    for (int i = 0; i < counts_.fxPartCount; ++i) {
        if (FxSend_c* send = fxParts_[i]) send->processSlice(frames, more);
    }
}

// Every record popped, oldest first; a record busy at this moment waits for
// the next block rather than the audio thread waiting for it.
void Synth::runAudioCommands() {
    CmdRecord record;
    while (audioQueue_.tryPop(&record)) handleAudioCommand(record);
}

// The commands the audio thread runs own nothing; any other record goes on
// to the idle path with what it owns, which is freed there.
void Synth::handleAudioCommand(CmdRecord& record) {
    switch (record.code) {
        case 0:
            return;
        case audio_command::kWindowNote:
        case audio_command::kAnyNote:
            if (record.first >= 0 && record.first < counts_.partCount) {
                // Queued, not played here: a note that meets another thread's
                // write waits in the part's queue with the notes after it.
                if (Instrument_c* part = parts_[record.first]) {
                    part->queueNote(record.midi, record.code == audio_command::kWindowNote);
                }
            }
            return;
        case audio_command::kSendControllers:
            if (record.second == kAllAssignments) {
                sendAllControllers();
            } else {
                sendParameterAsController(record.first, record.second);
            }
            return;
        default:
            if (handleVoiceCommand(record)) return;
            if (isAudioThread()) {
                idleQueue_.pushFromAudioThread(&record, CmdBuffer_c::kAppend);
            } else {
                idleQueue_.push(&record, CmdBuffer_c::kAppend);
            }
            // The queue owns it now, or freed it when it refused it.
            record.release = nullptr;
            return;
    }
}

// The idle ticks count as stopped when none came for a second, or when no
// idle source is known; a running idle timer is left alone.
void Synth::watchIdleSource() {
    const uint32_t now = engineClock_();
    if (idleSourcePresent_.load() && now - lastIdleTick_.load() <= kIdleWatchdogMs) return;
    if (!idleTimer_.isRunning()) idleTimerRequested_.store(true);
}
