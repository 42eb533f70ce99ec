// Synth: the checks that come before a bank chunk or a program blob is
// applied. Both come from hosts' projects and from files, and a host that
// stored a chunk cut short (a full disk, a crash while saving) or a file
// damaged inside one sound's program must not cost the sounds after the
// damage: such bytes are refused whole while the state is still as it was.
// The checks read the block heads only, never the values behind them.
#include "framework/engine/chunks/chunk_block_header.h"
#include "framework/engine/host/synth.h"

namespace {

bool isZeroFrom(const uint8_t* data, int64_t position, int64_t length) {
    for (int64_t i = position; i < length; ++i) {
        if (data[i] != 0) return false;
    }
    return true;
}

// The tags the bank reader takes whatever sets are registered.
constexpr int32_t kEngineTags[] = {kTagProgram, kTagFxProgram,   kTagPartSettings,
                                   kTagTuning,  kTagControllers, kTagMidi};

bool isEngineTag(int32_t tag) {
    for (int32_t known : kEngineTags) {
        if (tag == known) return true;
    }
    return false;
}

}  // namespace

Synth::BankBlock Synth::classifyBankBlock(const ChunkBlockHeader& header, int64_t position,
                                          int64_t length) const {
    if (!isWellFormedBlock(header, position, length)) return BankBlock::Unrecognised;
    if (header.tag == kTagProgram || header.tag == kTagFxProgram || header.tag == kTagMidi)
        return BankBlock::Usable;
    if (header.tag == kTagPartSettings) {
        const RegisteredBlock* perPart = blocks_.at(1);
        return perPart != nullptr && perPart->parameterSet != nullptr ? BankBlock::Usable
                                                                      : BankBlock::MissingSet;
    }
    if (header.tag == kTagTuning) return tuningSet_ ? BankBlock::Usable : BankBlock::MissingSet;
    if (header.tag == kTagControllers)
        return controllerSet_ ? BankBlock::Usable : BankBlock::MissingSet;
    for (int b = 0; b < blocks_.count(); ++b) {
        const RegisteredBlock* record = blocks_.at(b);
        if (record->tag == header.tag && record->order == header.order &&
            record->parameterSet != nullptr)
            return BankBlock::Usable;
    }
    return BankBlock::Unrecognised;
}

// A tag the reader takes or a registered set carries, whatever its order.
bool Synth::isBankTag(int32_t tag) const {
    if (isEngineTag(tag)) return true;
    for (int b = 0; b < blocks_.count(); ++b) {
        if (blocks_.at(b)->tag == tag) return true;
    }
    return false;
}

// The reader applies blocks up to the first of a tag it does not take,
// reports that one and ignores what follows, so bytes after a complete bank
// (and a chunk's last few bytes, too few for a head) cost nothing. Up to
// there every block must be whole: a block of a known tag cut short, not
// whole words or running past the bytes, a program blob that is not whole,
// or a block naming a set this instance lacks refuses the chunk, as does a
// first block the reader would not take.
bool Synth::isLoadableBankChunk(const uint8_t* data, int length) const {
    int64_t position = 0;
    ChunkBlockHeader header;
    while (readChunkBlockHeader(data, length, position, header)) {
        if (!isBankTag(header.tag)) return position > 0;
        if (!isWellFormedBlock(header, position, length)) return false;
        const BankBlock kind = classifyBankBlock(header, position, length);
        if (kind == BankBlock::MissingSet) return false;
        if (kind == BankBlock::Unrecognised) return position > 0;
        if (!holdsWholeBlob(header, data + position)) return false;
        position += header.size;
    }
    return position > 0;
}

// A "PROG" or "FXPG" block's blob must be whole; other blocks hold values.
bool Synth::holdsWholeBlob(const ChunkBlockHeader& header, const uint8_t* block) const {
    const int64_t bytes = header.size - ChunkBlockHeader::kBytes;
    if (header.tag == kTagProgram)
        return isWholeProgramBlob(kBlockPartPrograms, block + ChunkBlockHeader::kBytes, bytes);
    if (header.tag == kTagFxProgram)
        return isWholeProgramBlob(kBlockFxPrograms, block + ChunkBlockHeader::kBytes, bytes);
    return true;
}

// Blocks one after the other, each well formed and each one a set of the
// kind reads or the loader passes over, then nothing but zero bytes: the
// writer sizes a blob by its sets' upper bounds and leaves what the blocks
// did not take zero, which ends the loader's walk.
bool Synth::isWholeProgramBlob(int kind, const uint8_t* data, int64_t length) const {
    int64_t position = 0;
    int next = 2;
    ChunkBlockHeader header;
    while (position < length) {
        if (isZeroFrom(data, position, length)) break;
        if (!readChunkBlockHeader(data, length, position, header) ||
            !isWellFormedBlock(header, position, length))
            return false;
        if (!isIgnoredBlockType(header.tag)) {
            const int record = findProgramRecord(kind, header, next);
            if (record < 0) return false;
            next = record + 1;
        }
        position += header.size;
    }
    return position > 0;
}

// A record of the kind that takes the block, searched from `from` on and
// then from record 2: a blob holds its blocks in registration order, so the
// record after the previous block's is found at once.
int Synth::findProgramRecord(int kind, const ChunkBlockHeader& header, int from) const {
    auto takes = [&](int b) {
        const RegisteredBlock* record = blocks_.at(b);
        return record->kind == kind && record->tag == header.tag && record->order == header.order &&
               record->parameterSet != nullptr;
    };
    for (int b = from; b < blocks_.count(); ++b) {
        if (takes(b)) return b;
    }
    for (int b = 2; b < from && b < blocks_.count(); ++b) {
        if (takes(b)) return b;
    }
    return -1;
}

bool Synth::isLoadableProgramBlob(int kind, const void* data, int length) const {
    ChunkBlockHeader header;
    if (!readChunkBlockHeader(static_cast<const uint8_t*>(data), length, 0, header) ||
        !isWellFormedBlock(header, 0, length))
        return false;
    return isIgnoredBlockType(header.tag) || findProgramRecord(kind, header, 2) >= 0;
}
