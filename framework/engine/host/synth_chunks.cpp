// Synth: the bank chunk, the whole state the host keeps in its project: a
// run of blocks (ChunkBlockHeader + contents) holding the synth-global
// settings, one per-part settings block per part, the single-slot sets, the
// tuning table and the stored program blobs. The writer builds it in the
// engine's chunk buffer; the reader takes it block by block from bytes the
// host hands over, bounding every size, count and offset by those bytes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/parts/part.h"
#include "framework/base/threads/lock_hold.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/host/host_identity.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/host/synth_hand_over_scope.h"
#include "framework/engine/host/synth_host_call_depth.h"

namespace {

// The range first .. last (inclusive) cut to the programs that exist.
struct ProgramRange {
    int first;
    int last;
    ProgramRange(int from, int to, int count)
        : first(std::max(from, 0)), last(std::min(to, count - 1)) {}
};

// Writes blocks one after the other into the chunk buffer; a block that would
// not fit fails the whole chunk instead of running past the buffer.
class ChunkWriter {
public:
    ChunkWriter(int32_t* buffer, int capacity) : buffer_(buffer), capacity_(capacity) {}

    // The set writes a slot; the order word is then set when asked (>= 0).
    bool setSlot(const ParaSet_c* set, int slot, int order = -1) {
        const int room = capacity_ - position_;
        const int written = room > 0 ? set->writeSlot(at(), room, slot) : 0;
        if (written <= 0) return false;
        if (order >= 0) at()[2] = order;
        position_ += written;
        return true;
    }
    bool blob(int32_t tag, int order, const std::vector<uint8_t>& bytes) {
        const int64_t size = static_cast<int64_t>(bytes.size()) + ChunkBlockHeader::kBytes;
        if (bytes.empty() || size > capacity_ - position_) return false;
        auto* start = reinterpret_cast<uint8_t*>(at());
        writeChunkBlockHeader(start, {tag, static_cast<int32_t>(size), order});
        std::memcpy(start + ChunkBlockHeader::kBytes, bytes.data(), bytes.size());
        // Whole words: the next block starts on one.
        const int64_t padded = (size + 3) & ~int64_t{3};
        if (padded > capacity_ - position_) return false;
        std::memset(start + size, 0, static_cast<size_t>(padded - size));
        position_ += static_cast<int>(padded);
        return true;
    }
    int size() const { return position_; }

private:
    int32_t* at() { return buffer_ + position_ / 4; }

    int32_t* buffer_;
    int capacity_;
    int position_ = 0;
};

}  // namespace

int64_t Synth::estimateBankChunk(int firstPart, int lastPart, int firstFx, int lastFx,
                                 bool withGlobals, bool withSingleSlot, bool withTuning) const {
    const RegisteredBlock* globals = blocks_.at(0);
    const RegisteredBlock* perPart = blocks_.at(1);
    if (perPart == nullptr || perPart->parameterSet == nullptr) return -1;
    int64_t size = 0;
    if (withGlobals) {
        if (globals == nullptr || globals->parameterSet == nullptr) return -1;
        size += globals->parameterSet->getSlotDataSize(0);
    }
    for (int i = firstPart; i <= lastPart; ++i) size += perPart->parameterSet->getSlotDataSize(i);
    if (withSingleSlot) {
        for (int b = 2; b < blocks_.count(); ++b) {
            const RegisteredBlock* record = blocks_.at(b);
            if (record->kind == kBlockSingleSlot && record->parameterSet != nullptr)
                size += record->parameterSet->getSlotDataSize(0);
        }
    }
    if (withTuning) {
        if (tuningSet_ == nullptr) return -1;
        size += tuningSet_->getSlotDataSize(0);
    }
    for (int j = firstPart; j <= lastPart; ++j) {
        if (!partProgramBlobs_[j].empty()) size += partProgramBlobs_[j].size() + 12;
    }
    for (int k = firstFx; k <= lastFx; ++k) {
        if (!fxProgramBlobs_[k].empty()) size += fxProgramBlobs_[k].size() + 12;
    }
    return size;
}

int Synth::saveBankChunk(const uint8_t** out, int firstPart, int lastPart, int firstFx, int lastFx,
                         bool withGlobals, bool withSingleSlot, bool withTuning,
                         int64_t* estimated) {
    if (out == nullptr || !allocated_) return 0;
    LockHold hold(chunkLock_, LockHold::Take::Wait);
    if (!hold.held()) return 0;
    if (chunkBuffer_ == nullptr) {
        chunkBuffer_.reset(new (std::nothrow) int32_t[kChunkCapacity / 4]);
        if (chunkBuffer_ == nullptr) return 0;
    }
    *out = reinterpret_cast<const uint8_t*>(chunkBuffer_.get());
    const ProgramRange parts(
        firstPart, lastPart,
        std::min(counts_.partProgramCount, static_cast<int>(partProgramBlobs_.size())));
    const ProgramRange fx(
        firstFx, lastFx,
        std::min(counts_.fxProgramCount, static_cast<int>(fxProgramBlobs_.size())));
    for (int j = parts.first; j <= parts.last; ++j) storePartProgram(j);
    for (int k = fx.first; k <= fx.last; ++k) storeFxProgram(k);

    const int64_t estimate = estimateBankChunk(parts.first, parts.last, fx.first, fx.last,
                                               withGlobals, withSingleSlot, withTuning);
    if (estimated != nullptr) *estimated = estimate;
    if (estimate < 0 || estimate >= kChunkCapacity) return 0;

    // The estimate bounds the chunk, but the writer never trusts it: every
    // block is checked against the buffer's end.
    ChunkWriter writer(chunkBuffer_.get(), kChunkCapacity);
    if (withGlobals && !writer.setSlot(blocks_.at(0)->parameterSet, 0)) return 0;
    const ParaSet_c* perPart = blocks_.at(1)->parameterSet;
    for (int i = parts.first; i <= parts.last; ++i) {
        if (!writer.setSlot(perPart, i, i - parts.first)) return 0;
    }
    if (withSingleSlot) {
        for (int b = 2; b < blocks_.count(); ++b) {
            const RegisteredBlock* record = blocks_.at(b);
            if (record->kind != kBlockSingleSlot || record->parameterSet == nullptr) continue;
            if (!writer.setSlot(record->parameterSet, 0)) return 0;
        }
    }
    if (withTuning && !writer.setSlot(tuningSet_, 0, 0)) return 0;
    for (int j = parts.first; j <= parts.last; ++j) {
        if (partProgramBlobs_[j].empty()) continue;
        if (!writer.blob(kTagProgram, j - parts.first, partProgramBlobs_[j])) return 0;
    }
    for (int k = fx.first; k <= fx.last; ++k) {
        if (fxProgramBlobs_[k].empty()) continue;
        if (!writer.blob(kTagFxProgram, k - fx.first, fxProgramBlobs_[k])) return 0;
    }
    return writer.size();
}

namespace {

constexpr int kErrorTextBytes = 321;

// Reads a settings block into a slot of its set; a slot outside the set (or
// outside int, for a large order behind an offset) is passed over rather
// than written into another slot.
void readIntoSlot(ParaSet_c* set, const uint8_t* block, int size, int64_t slot) {
    if (slot < 0 || slot > INT32_MAX || !set->isValidSlot(static_cast<int>(slot))) return;
    set->readSlot(reinterpret_cast<const int32_t*>(block), size, static_cast<int>(slot));
}

// A program number from a block's order behind an offset; -1 when it lies
// outside int (the installers refuse it as out of range).
int offsetProgram(int offset, int32_t order) {
    const int64_t n = static_cast<int64_t>(offset) + order;
    return n >= 0 && n <= INT32_MAX ? static_cast<int>(n) : -1;
}

}  // namespace

int Synth::loadBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                         bool skipSingleSlot) {
    if (data == nullptr || length < 0 || !isLoadableBankChunk(data, length)) return 0;
    return loadCheckedBankChunk(data, length, partOffset, fxOffset, skipSingleSlot);
}

// Blocks are read in place as words: bytes that are not word aligned are read
// from an aligned copy.
int Synth::loadCheckedBankChunk(const uint8_t* data, int length, int partOffset, int fxOffset,
                                bool skipSingleSlot) {
    std::vector<int32_t> aligned;
    if (reinterpret_cast<uintptr_t>(data) % alignof(int32_t) != 0) {
        try {
            aligned.resize(static_cast<size_t>(length) / 4 + 1);
        } catch (const std::bad_alloc&) {
            return 0;
        }
        std::memcpy(aligned.data(), data, static_cast<size_t>(length));
        data = reinterpret_cast<const uint8_t*>(aligned.data());
    }
    bool unrecognised = false;
    if (readBankBlocks(data, length, partOffset, fxOffset, skipSingleSlot, &unrecognised) == 0)
        return 0;
    if (!unrecognised) finishBankLoad();
    // "Edit Ins" and the "Edited" flags the blocks brought name the part
    // current now, also when the selection refused the part "Edit Ins" named
    // or a block the reader did not know left the current part as it was.
    markCurrentPart();
    updateReadyState();
    return length;
}

// The block walk; 0 when a settings block finds no set, else 1. An unknown
// tag, or a block whose size would read past the bytes or not advance, is
// reported once and ends the walk; the blocks before it stay applied.
int Synth::readBankBlocks(const uint8_t* data, int length, int partOffset, int fxOffset,
                          bool skipSingleSlot, bool* unrecognised) {
    int64_t position = 0;
    ChunkBlockHeader header;
    while (readChunkBlockHeader(data, length, position, header)) {
        const BankBlock kind = classifyBankBlock(header, position, length);
        if (kind == BankBlock::MissingSet) return 0;
        if (kind == BankBlock::Unrecognised) {
            reportBankMismatch(header);
            *unrecognised = true;
            return 1;
        }
        readBankBlock(header, data + position, partOffset, fxOffset, skipSingleSlot);
        position += header.size;
    }
    return 1;
}

// A usable block (see classifyBankBlock) into the sets it names.
void Synth::readBankBlock(const ChunkBlockHeader& header, const uint8_t* block, int partOffset,
                          int fxOffset, bool skipSingleSlot) {
    const int contents = header.size - ChunkBlockHeader::kBytes;
    if (header.tag == kTagProgram) {
        setPartProgramData(offsetProgram(partOffset, header.order), block + 12, contents);
    } else if (header.tag == kTagFxProgram) {
        setFxProgramData(offsetProgram(fxOffset, header.order), block + 12, contents);
    } else if (header.tag == kTagPartSettings) {
        readIntoSlot(blocks_.at(1)->parameterSet, block, header.size,
                     static_cast<int64_t>(partOffset) + header.order);
    } else if (header.tag == kTagTuning || header.tag == kTagControllers) {
        ParaSet_c* set = header.tag == kTagTuning ? tuningSet_ : controllerSet_;
        if (!skipSingleSlot) readIntoSlot(set, block, header.size, header.order);
    } else if (header.tag != kTagMidi) {
        for (int b = 0; b < blocks_.count(); ++b) {
            const RegisteredBlock* record = blocks_.at(b);
            if (record->tag == header.tag && record->order == header.order &&
                record->parameterSet != nullptr)
                readIntoSlot(record->parameterSet, block, header.size, 0);
        }
    }
}

// Shown by the idle path: a bank load holds rendering off, and a box left
// open on the host's thread would hold it off as long.
void Synth::reportBankMismatch(const ChunkBlockHeader& header) {
    std::unique_ptr<char[]> text(new (std::nothrow) char[kErrorTextBytes]);
    if (text == nullptr) return;
    std::snprintf(text.get(), kErrorTextBytes, "format mismatch %s Order %ld Size %ld",
                  chunkTagText(header.tag).text, static_cast<long>(header.order),
                  static_cast<long>(header.size));
    postErrorBox("Bank Load Error", std::move(text));
}

// After a whole load: the current part from "Edit Ins", the host's program
// from that part's "Program", and the solo count, with rendering held off.
// The part is selected as every part is, so that what follows the current
// part (an instrument's editor state) follows it, also when it already was
// current.
void Synth::finishBankLoad() {
    HandOverScope handOver(*this);
    if (!handOver.held()) return;
    if (const ParaSet_c* globals = synthSettings_.getParaSet()) {
        setCurrentPart(globals->getValue(0, SynGlo_c::kEditIns));
    }
    if (const ParaSet_c* perPart = partSettings_.getParaSet()) {
        currentProgram_ = perPart->getValue(currentPart_, SynGloIns_c::kProgram);
        int solo = 0;
        for (int i = 0; i < counts_.partCount; ++i)
            solo += perPart->getValue(i, SynGloIns_c::kSolo);
        soloCounts_[0] = solo;
    }
}

int32_t Synth::getChunk(void** data, bool programOnly) {
    if (data == nullptr || !allocated_) return 0;
    HostCallDepth depth(hostCallDepth_);
    if (hostKind_ == static_cast<int>(kHostKore)) idleTick();
    const uint8_t* bytes = nullptr;
    int size = 0;
    if (programOnly) {
        size = getPartProgramData(currentPart_, &bytes);
    } else {
        int64_t estimate = 0;
        size = saveBankChunk(&bytes, 0, counts_.partProgramCount - 1, 0, counts_.fxProgramCount - 1,
                             true, true, true, &estimate);
        reportUnstoredBank(estimate);
    }
    *data = size > 0 ? const_cast<uint8_t*>(bytes) : nullptr;
    return std::max(size, 0);
}

// A bank too large for a chunk leaves the host nothing to store. Hosts ask
// at every save and autosave, so the user is told once, until the bank fits
// again or another bank replaces it.
void Synth::reportUnstoredBank(int64_t estimate) {
    if (estimate < kChunkCapacity) {
        unstoredBankReported_ = false;
        return;
    }
    if (unstoredBankReported_) return;
    std::unique_ptr<char[]> text(new (std::nothrow) char[kErrorTextBytes]);
    if (text == nullptr) return;
    std::snprintf(text.get(), kErrorTextBytes,
                  "The project did not store this instrument: its state takes %lld bytes, "
                  "more than the %d a project can hold. Save the kit to a file to keep it.",
                  static_cast<long long>(estimate), kChunkCapacity);
    postErrorBox("Save Error", std::move(text));
    unstoredBankReported_ = true;
}

int32_t Synth::setChunk(void* data, int32_t bytes, bool programOnly) {
    if (!allocated_) return 0;
    HostCallDepth depth(hostCallDepth_);
    idleTick();
    const auto* chunk = static_cast<const uint8_t*>(data);
    int answer = 0;
    if (programOnly) {
        // The new program reaches the part's modules and the voices playing
        // it, which a block in progress reads.
        HandOverScope handOver(*this);
        if (!handOver.held()) return 0;
        answer = setPartProgramData(currentPart_, chunk, bytes);
        if (answer <= 0) return 0;
        storePartSetting(currentPart_, SynGloIns_c::kNotesOn, 0);
        partProgramChanged(currentPart_);
    } else {
        // A chunk the reader would refuse must not cost the state it has.
        if (!isLoadableBankChunk(chunk, bytes)) return 0;
        unstoredBankReported_ = false;
        // Rendering stops before anything is reset and resumes only once the
        // whole bank and its post-processing are in place; a block that did
        // not end within the wait leaves the state as it was.
        HandOverScope handOver(*this, HandOverScope::Replaces::kWholeState);
        if (!handOver.held()) return 0;
        bankLoadInProgress_ = true;
        // Every sound's program reaches every module's block: the walks by
        // slot read one snapshot instead of scanning each block per sound.
        RegisteredBlocks::SlotSnapshotScope slotSnapshot(blocks_);
        resetModules();
        answer = loadCheckedBankChunk(chunk, bytes, 0, 0, false);
        setOutputsNegotiated(false);
        clearPartNotesOn();
        defaultsLoaded_ = true;
        partProgramsChanged(0, counts_.partProgramCount);
        fxProgramsChanged(0, counts_.fxProgramCount);
        bankLoadInProgress_ = false;
    }
    lastSetChunkTime_ = engineClock_();
    setChunkSeen_ = true;
    return answer;
}
