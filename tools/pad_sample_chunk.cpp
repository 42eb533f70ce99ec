// The sample-pool block of one sound, written for a host's program chunk.
#include "tools/pad_sample_chunk.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "framework/base/params/para_set.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace tools {

std::vector<uint8_t> padSampleChunk(const std::string& samplePath, const uint8_t* current,
                                    int currentSize) {
    // A pool of its own lends its parameter table; one program row is enough.
    auto pool = std::make_unique<WaveRAM2_c>();
    ParaSet_c* set = nullptr;
    pool->defineParameters(&set, 1);
    if (set == nullptr || !set->isValid()) return {};
    // The instrument's pool is its block of order 0.
    set->setBlockOrder(0);
    // The sound's own zones (their keys and windows) are kept: only the
    // file name changes.
    if (current != nullptr && currentSize > 0) {
        std::vector<int32_t> words((static_cast<size_t>(currentSize) + 3) / 4);
        std::copy(current, current + currentSize, reinterpret_cast<uint8_t*>(words.data()));
        set->readSlot(words.data(), currentSize, 0);
    }
    const int filename = pool_layout::zoneParameter(0, pool_layout::kFilename);
    set->setText(0, filename, samplePath.c_str());
    std::string stored;
    set->getTextString(0, filename, stored);
    if (stored != samplePath) return {};
    const int capacity = set->getSlotDataSize(0);
    if (capacity <= 0) return {};
    std::vector<int32_t> words((static_cast<size_t>(capacity) + 3) / 4);
    const int size = set->writeSlot(words.data(), static_cast<int>(words.size() * 4), 0);
    if (size <= 0) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return std::vector<uint8_t>(bytes, bytes + size);
}

namespace {

using BlockEdit = std::function<bool(const ChunkBlockHeader&, const uint8_t* body,
                                     std::vector<uint8_t>& out)>;

// Copies every block of a chunk, letting edit write a block in its place
// (edit answers false when it leaves the block to be copied as it is);
// failed when the chunk is not a run of well-formed blocks.
std::vector<uint8_t> editBlocks(const uint8_t* bytes, int64_t length, const BlockEdit& edit,
                                bool& failed) {
    std::vector<uint8_t> out;
    ChunkBlockHeader header;
    int64_t position = 0;
    failed = false;
    while (position < length && readChunkBlockHeader(bytes, length, position, header)) {
        if (header.size == 0) break;
        if (!isWellFormedBlock(header, position, length)) break;
        const uint8_t* block = bytes + position;
        if (!edit(header, block, out)) out.insert(out.end(), block, block + header.size);
        position += header.size;
    }
    // The instrument sizes a program by its sets' estimates: what follows
    // the last block is zero padding, which ends the walk as it ends the
    // instrument's own.
    failed = std::any_of(bytes + position, bytes + length, [](uint8_t b) { return b != 0; });
    return out;
}

void appendProgramBlock(std::vector<uint8_t>& out, int pad, const std::vector<uint8_t>& program) {
    uint8_t head[ChunkBlockHeader::kBytes];
    writeChunkBlockHeader(head, {kTagProgram, static_cast<int32_t>(sizeof head + program.size()), pad});
    out.insert(out.end(), head, head + sizeof head);
    out.insert(out.end(), program.begin(), program.end());
}

}  // namespace

std::vector<uint8_t> programWithPadSample(const uint8_t* program, int64_t length,
                                          const std::string& samplePath) {
    const std::vector<uint8_t> pool = padSampleChunk(samplePath);
    ChunkBlockHeader poolHeader;
    if (pool.empty() || !readChunkBlockHeader(pool.data(), static_cast<int64_t>(pool.size()), 0,
                                              poolHeader))
        return {};
    bool replaced = false;
    bool failed = false;
    std::vector<uint8_t> out = editBlocks(
        program, length,
        [&](const ChunkBlockHeader& header, const uint8_t* block, std::vector<uint8_t>& to) {
            if (header.tag != poolHeader.tag || header.order != poolHeader.order) return false;
            const std::vector<uint8_t> edited = padSampleChunk(samplePath, block, header.size);
            if (edited.empty()) return false;
            to.insert(to.end(), edited.begin(), edited.end());
            replaced = true;
            return true;
        },
        failed);
    if (failed) return {};
    if (!replaced) out.insert(out.end(), pool.begin(), pool.end());
    return out;
}

std::vector<uint8_t> bankWithPadSamples(const uint8_t* bank, int64_t length,
                                        const std::vector<std::string>& samplePaths) {
    const int pads = static_cast<int>(samplePaths.size());
    std::vector<bool> given(samplePaths.size(), false);
    bool missing = false;
    bool failed = false;
    std::vector<uint8_t> out = editBlocks(
        bank, length,
        [&](const ChunkBlockHeader& header, const uint8_t* block, std::vector<uint8_t>& to) {
            if (header.tag != kTagProgram || header.order < 0 || header.order >= pads) return false;
            const std::vector<uint8_t> program =
                programWithPadSample(block + ChunkBlockHeader::kBytes,
                                     header.size - ChunkBlockHeader::kBytes,
                                     samplePaths[header.order]);
            if (program.empty()) missing = true;
            appendProgramBlock(to, header.order, program);
            given[header.order] = true;
            return true;
        },
        failed);
    if (failed || missing) return {};
    // A pad whose program the bank left out gets one of its sample alone.
    for (int pad = 0; pad < pads; ++pad) {
        if (given[pad]) continue;
        const std::vector<uint8_t> program = padSampleChunk(samplePaths[pad]);
        if (program.empty()) return {};
        appendProgramBlock(out, pad, program);
    }
    return out;
}

}  // namespace tools
