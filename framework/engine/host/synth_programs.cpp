// Synth: program blobs, the stored state of one program slot of the parts
// (or of the send units): storing a slot into its blob, applying a blob back
// to the sets, installing blob bytes from chunks, files and pastes, the
// notifications after a program changed, and the host's program change.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/parts/part_group.h"
#include "framework/base/threads/command_codes.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/host/host_identity.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/program_hand_over.h"
#include "framework/engine/voices/tone.h"

namespace {

constexpr int kErrorTextBytes = 321;
constexpr uint32_t kProgramChangeQuietAfterChunkMs = 1000;
constexpr uint32_t kProgramChangeQuietAfterOpenMs = 1500;

// Blob bytes are read in place as words: the storage must be word aligned.
static_assert(__STDCPP_DEFAULT_NEW_ALIGNMENT__ >= alignof(int32_t));

}  // namespace

std::vector<std::vector<uint8_t>>* Synth::blobsOf(int kind) {
    return kind == kBlockPartPrograms ? &partProgramBlobs_
                                      : (kind == kBlockFxPrograms ? &fxProgramBlobs_ : nullptr);
}

int Synth::programCountOf(int kind) const {
    return kind == kBlockPartPrograms ? counts_.partProgramCount : counts_.fxProgramCount;
}

Instrument_c* Synth::programPart(int kind, int n) const {
    if (n < 0) return nullptr;
    if (kind == kBlockPartPrograms) {
        if (n >= counts_.partCount || n >= static_cast<int>(parts_.size())) return nullptr;
        return parts_[n];
    }
    if (n >= counts_.fxPartCount || n >= static_cast<int>(fxParts_.size())) return nullptr;
    return fxParts_[n];
}

void Synth::storeProgramBlob(int n, int kind) {
    std::vector<std::vector<uint8_t>>* blobs = blobsOf(kind);
    if (blobs == nullptr || n < 0 || n >= programCountOf(kind) ||
        n >= static_cast<int>(blobs->size()))
        return;
    std::vector<uint8_t>().swap((*blobs)[n]);
    if (kind == kBlockPartPrograms && !isProgramUsed(n)) return;
    int64_t size = 0;
    for (int b = 2; b < blocks_.count(); ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        if (record->kind != kind) continue;
        if (record->parameterSet == nullptr) return;
        size += record->parameterSet->getSlotDataSize(n);
    }
    if (size <= 0 || size > kChunkCapacity) return;
    std::vector<uint8_t> blob;
    try {
        blob.assign(static_cast<size_t>(size), 0);
    } catch (const std::bad_alloc&) {
        return;
    }
    int64_t position = 0;
    for (int b = 2; b < blocks_.count() && position < size; ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        if (record->kind != kind) continue;
        if (record->parameterSet == nullptr) break;
        auto* at = reinterpret_cast<int32_t*>(blob.data() + position);
        const int written =
            record->parameterSet->writeSlot(at, static_cast<int>(size - position), n);
        position += written & ~3;
    }
    (*blobs)[n] = std::move(blob);
}

void Synth::storePartProgram(int n) {
    storeProgramBlob(std::clamp(n, 0, std::max(counts_.partProgramCount - 1, 0)),
                     kBlockPartPrograms);
}

void Synth::storeFxProgram(int n) {
    storeProgramBlob(std::clamp(n, 0, std::max(counts_.fxProgramCount - 1, 0)), kBlockFxPrograms);
}

// The error is shown by the idle path: loads also run where no box may open.
void Synth::reportBlobMismatch(int n, int32_t tag, int32_t order) {
    std::unique_ptr<char[]> text(new (std::nothrow) char[kErrorTextBytes]);
    if (text == nullptr) return;
    std::snprintf(text.get(), kErrorTextBytes, "format mismatch %s Order %ld",
                  chunkTagText(tag).text, static_cast<long>(order));
    postErrorBox("Load Error", std::move(text), n, n);
}

void Synth::loadProgramBlob(int n, int kind) {
    std::vector<std::vector<uint8_t>>* blobs = blobsOf(kind);
    if (blobs == nullptr || n < 0 || n >= static_cast<int>(blobs->size())) return;
    const std::vector<uint8_t>& blob = (*blobs)[n];
    if (blob.empty()) return;
    for (int b = 2; b < blocks_.count(); ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        if (record->kind == kind && record->parameterSet != nullptr &&
            record->parameterSet->isValidSlot(n))
            record->parameterSet->resetSlot(n);
    }
    const auto length = static_cast<int64_t>(blob.size());
    int64_t position = 0;
    ChunkBlockHeader header;
    while (readChunkBlockHeader(blob.data(), length, position, header)) {
        if (header.size <= 0) break;
        // A block that would be read past the blob or not advance the walk
        // ends it, reported as a block of unknown type.
        if (!isWellFormedBlock(header, position, length)) {
            reportBlobMismatch(n, header.tag, header.order);
            break;
        }
        const RegisteredBlock* match = nullptr;
        for (int b = 2; b < blocks_.count() && match == nullptr; ++b) {
            const RegisteredBlock* record = blocks_.at(b);
            if (record->kind == kind && record->tag == header.tag &&
                record->order == header.order && record->parameterSet != nullptr)
                match = record;
        }
        if (match != nullptr) {
            match->parameterSet->readSlot(reinterpret_cast<const int32_t*>(blob.data() + position),
                                          header.size, n);
        } else if (!isIgnoredBlockType(header.tag)) {
            reportBlobMismatch(n, header.tag, header.order);
            break;
        }
        position += header.size;
    }
}

// Installs hold the part's program hand-over around this.
void Synth::loadPartProgram(int n) {
    if (programPart(kBlockPartPrograms, n) == nullptr) return;
    loadProgramBlob(n, kBlockPartPrograms);
}

void Synth::loadFxProgram(int n) {
    if (programPart(kBlockFxPrograms, n) == nullptr) return;
    loadProgramBlob(n, kBlockFxPrograms);
}

int Synth::setProgramBlob(int n, int kind, const void* data, int length) {
    if (data == nullptr || length <= 0) return -1;
    std::vector<std::vector<uint8_t>>* blobs = blobsOf(kind);
    if (blobs == nullptr || n < 0 || n >= static_cast<int>(blobs->size())) return 0;
    std::vector<uint8_t>().swap((*blobs)[n]);
    try {
        const auto* bytes = static_cast<const uint8_t*>(data);
        (*blobs)[n].assign(bytes, bytes + length);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    if (kind == kBlockPartPrograms) {
        loadPartProgram(n);
        refreshPart(n);
        partProgramChanged(n);
    } else {
        loadFxProgram(n);
        refreshFxPart(n);
        fxProgramChanged(n);
    }
    // Held back while a preset file of a part is being selected, which tells
    // the host once at its end.
    if (displayNotification_) {
        refreshEditor();
        if (getHostKind() != 0) requestDisplayUpdate();
    }
    updateReadyState();
    return length;
}

int Synth::setPartProgramData(int n, const void* data, int length) {
    return installProgramData(n, kBlockPartPrograms, data, length);
}

int Synth::setFxProgramData(int n, const void* data, int length) {
    return installProgramData(n, kBlockFxPrograms, data, length);
}

// The part's sets are rewritten inside its program hand-over: the block in
// flight has left the part before anything changes, and no block renders it
// until the program is applied. Bytes whose first block the loader cannot
// read are refused before that: loading them would only reset the program.
// So is an install whose hand-over was not had (a block stuck past the
// wait): the answer 0 is a failed load, which its caller reports.
int Synth::installProgramData(int n, int kind, const void* data, int length) {
    if (data == nullptr || length <= 0) return -1;
    if (n < 0 || n >= programCountOf(kind)) return 0;
    Instrument_c* part = programPart(kind, n);
    if (part == nullptr || !isLoadableProgramBlob(kind, data, length)) return 0;
    ProgramHandOver handOver(part);
    if (!handOver.held()) return 0;
    return setProgramBlob(n, kind, data, length);
}

int Synth::getPartProgramData(int n, const uint8_t** out) {
    return handOutProgramData(n, kBlockPartPrograms, out);
}

int Synth::getFxProgramData(int n, const uint8_t** out) {
    return handOutProgramData(n, kBlockFxPrograms, out);
}

int Synth::handOutProgramData(int n, int kind, const uint8_t** out) {
    if (n < 0 || n >= programCountOf(kind)) return -1;
    if (out == nullptr) return -2;
    *out = nullptr;
    storeProgramBlob(n, kind);
    std::vector<std::vector<uint8_t>>* blobs = blobsOf(kind);
    if (n >= static_cast<int>(blobs->size()) || (*blobs)[n].empty()) return 0;
    *out = (*blobs)[n].data();
    return static_cast<int>((*blobs)[n].size());
}

bool Synth::dropProgramBlob(int n, int kind) {
    std::vector<std::vector<uint8_t>>* blobs = blobsOf(kind);
    if (blobs == nullptr || n < 0 || n >= programCountOf(kind) ||
        n >= static_cast<int>(blobs->size()))
        return false;
    std::vector<uint8_t>().swap((*blobs)[n]);
    for (int b = 2; b < blocks_.count(); ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        if (record->kind == kind && record->parameterSet != nullptr &&
            record->parameterSet->isValidSlot(n))
            record->parameterSet->resetSlot(n);
    }
    return true;
}

void Synth::clearProgramBlob(int n, int kind) {
    if (!dropProgramBlob(n, kind)) return;
    notifyProgramChanged(n, kind);
    if (kind == kBlockPartPrograms) {
        partProgramChanged(n);
    } else {
        fxProgramChanged(n);
    }
}

void Synth::clearPartProgram(int n) {
    clearProgramBlob(n, kBlockPartPrograms);
}

// A part whose program is its own needs no notification before the refresh,
// which tells every module of the slot anyway: a bank load clears every pad,
// and telling them twice cost a tenth of its time.
void Synth::clearAndRefreshPart(int n) {
    const bool ownProgram = getPartProgram(n) == n && soundSettingsPart_ != nullptr;
    if (!ownProgram) {
        clearPartProgram(getPartProgram(n));
    } else if (dropProgramBlob(n, kBlockPartPrograms)) {
        partProgramChanged(n);
    }
    refreshPart(n);
}

void Synth::notifyProgramChanged(int n, int kind) {
    applyParameterLinks(-1, 0.0f);
    // Every assigned parameter goes out again as a MIDI controller.
    pushAudioCommand(audio_command::kSendControllers, -1, -1, nullptr, nullptr,
                     CmdBuffer_c::kAppendOnce);
    for (int b = 0; b < blocks_.count(); ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        Part_c* first = record->member(0);
        if (record->kind != kind || first == nullptr) continue;
        first->beginProgramChange();
        first->parameterChanged(n, -1);
        int cursor = 0;
        Part_c* member = nullptr;
        while (blocks_.nextMemberOnSlot(b, n, &cursor, &member)) {
            if (member->isReady()) member->recalculate(Part_c::kProgramApplied, n, -1);
        }
    }
}

void Synth::refreshPart(int n) {
    n = std::clamp(n, 0, std::max(counts_.partCount - 1, 0));
    // The instrument's reactions (and the engine's own) to a whole program.
    parameterChanged(n, nullptr, -1);
    synthSettings_.parameterChanged(n, -1);
    partSettings_.parameterChanged(n, -1);
    if (soundSettingsPart_ == nullptr) return;
    soundSettingsPart_->parameterChanged(n, -1);
    notifyProgramChanged(n, kBlockPartPrograms);
    if (voices_.empty() || voices_[0] == nullptr) return;
    voices_[0]->allParametersChanged(n);
    if (Part_c* part = programPart(kBlockPartPrograms, n)) {
        part->allParametersChanged(n);
        partRefreshed(n, 0, -1);
        patchRouteProgram(n);
        refreshEditor();
    }
}

void Synth::refreshFxPart(int n) {
    n = std::clamp(n, 0, std::max(counts_.fxPartCount - 1, 0));
    fxParameterChanged(n, nullptr, -1);
    notifyProgramChanged(n, kBlockFxPrograms);
    if (Part_c* part = programPart(kBlockFxPrograms, n)) {
        part->allParametersChanged(n);
        refreshEditor();
    }
}

void Synth::partProgramsChanged(int first, int end) {
    for (int n = std::max(first, 0); n < end; ++n) partProgramChanged(n);
}

void Synth::fxProgramsChanged(int first, int end) {
    for (int n = std::max(first, 0); n < end; ++n) fxProgramChanged(n);
}

void Synth::setProgram(int32_t program) {
    CmdRecord record;
    record.code = idle_command::kHostProgramChange;
    record.first = 0;
    record.second = static_cast<int16_t>(std::clamp(program, -32768, 32767));
    idleQueue_.push(&record, CmdBuffer_c::kReplace);
}

void Synth::changeProgram(int program) {
    const uint32_t now = engineClock_();
    const bool afterChunk =
        setChunkSeen_ && now - lastSetChunkTime_ < kProgramChangeQuietAfterChunkMs;
    const bool afterOpen = hostKind_ == static_cast<int>(kHostFruity) &&
                           now - openTime_ < kProgramChangeQuietAfterOpenMs;
    if (afterChunk || afterOpen) {
        // A host that answers a display update with another program change
        // must not start a second update from inside the first.
        if (programChangeNotifying_) return;
        programChangeNotifying_ = true;
        requestDisplayUpdate();
        programChangeNotifying_ = false;
        return;
    }
    if (allocated_ && program != getCurrentProgram(false)) {
        selectPartPresetFile(currentPart_.load(), program);
    }
}
