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

namespace {

// The pool's block with each zone's file (and, when asked, velocity range)
// set; empty when a path does not fit.
std::vector<uint8_t> poolChunk(const std::vector<PadZone>& zones, bool setVelocities,
                               const uint8_t* current, int currentSize) {
    // A pool of its own lends its parameter table; one program row is enough.
    auto pool = std::make_unique<WaveRAM2_c>();
    ParaSet_c* set = nullptr;
    pool->defineParameters(&set, 1);
    if (set == nullptr || !set->isValid()) return {};
    if (zones.size() > static_cast<size_t>(pool_layout::kZonesPerSet)) return {};
    // The instrument's pool is its block of order 0.
    set->setBlockOrder(0);
    // The sound's own zones (their keys and windows) are kept: only the
    // file names (and velocity ranges) change.
    if (current != nullptr && currentSize > 0) {
        std::vector<int32_t> words((static_cast<size_t>(currentSize) + 3) / 4);
        std::copy(current, current + currentSize, reinterpret_cast<uint8_t*>(words.data()));
        set->readSlot(words.data(), currentSize, 0);
    }
    for (size_t z = 0; z < zones.size(); ++z) {
        const int zone = static_cast<int>(z);
        const int filename = pool_layout::zoneParameter(zone, pool_layout::kFilename);
        set->setText(0, filename, zones[z].path.c_str());
        std::string stored;
        set->getTextString(0, filename, stored);
        if (stored != zones[z].path) return {};
        if (!setVelocities) continue;
        set->setValue(0, pool_layout::zoneParameter(zone, pool_layout::kVeloLo),
                      zones[z].velocityLow);
        set->setValue(0, pool_layout::zoneParameter(zone, pool_layout::kVeloHi),
                      zones[z].velocityHigh);
    }
    const int capacity = set->getSlotDataSize(0);
    if (capacity <= 0) return {};
    std::vector<int32_t> words((static_cast<size_t>(capacity) + 3) / 4);
    const int size = set->writeSlot(words.data(), static_cast<int>(words.size() * 4), 0);
    if (size <= 0) return {};
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace

std::vector<uint8_t> padSampleChunk(const std::string& samplePath, const uint8_t* current,
                                    int currentSize) {
    return poolChunk({{samplePath}}, false, current, currentSize);
}

std::vector<uint8_t> padZonesChunk(const std::vector<PadZone>& zones, const uint8_t* current,
                                   int currentSize) {
    return poolChunk(zones, true, current, currentSize);
}

namespace {

using BlockEdit =
    std::function<bool(const ChunkBlockHeader&, const uint8_t* body, std::vector<uint8_t>& out)>;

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
    writeChunkBlockHeader(head,
                          {kTagProgram, static_cast<int32_t>(sizeof head + program.size()), pad});
    out.insert(out.end(), head, head + sizeof head);
    out.insert(out.end(), program.begin(), program.end());
}

using PoolEdit = std::function<std::vector<uint8_t>(const uint8_t* current, int currentSize)>;

// A program with its sample-pool block written by edit (or added when it had none).
std::vector<uint8_t> programWithPool(const uint8_t* program, int64_t length, const PoolEdit& edit) {
    const std::vector<uint8_t> pool = edit(nullptr, 0);
    ChunkBlockHeader poolHeader;
    if (pool.empty() ||
        !readChunkBlockHeader(pool.data(), static_cast<int64_t>(pool.size()), 0, poolHeader))
        return {};
    bool replaced = false;
    bool failed = false;
    std::vector<uint8_t> out = editBlocks(
        program, length,
        [&](const ChunkBlockHeader& header, const uint8_t* block, std::vector<uint8_t>& to) {
            if (header.tag != poolHeader.tag || header.order != poolHeader.order) return false;
            const std::vector<uint8_t> edited = edit(block, header.size);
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

}  // namespace

std::vector<uint8_t> programWithPadSample(const uint8_t* program, int64_t length,
                                          const std::string& samplePath) {
    return programWithPool(program, length, [&](const uint8_t* current, int size) {
        return padSampleChunk(samplePath, current, size);
    });
}

std::vector<uint8_t> programWithPadZones(const uint8_t* program, int64_t length,
                                         const std::vector<PadZone>& zones) {
    return programWithPool(program, length, [&](const uint8_t* current, int size) {
        return padZonesChunk(zones, current, size);
    });
}

std::vector<uint8_t> bankWithPadZones(const uint8_t* bank, int64_t length,
                                      const std::vector<std::vector<PadZone>>& zones) {
    const int pads = static_cast<int>(zones.size());
    std::vector<bool> given(zones.size(), false);
    bool missing = false;
    bool failed = false;
    std::vector<uint8_t> out = editBlocks(
        bank, length,
        [&](const ChunkBlockHeader& header, const uint8_t* block, std::vector<uint8_t>& to) {
            if (header.tag != kTagProgram || header.order < 0 || header.order >= pads) return false;
            if (zones[header.order].empty()) return false;
            const std::vector<uint8_t> program =
                programWithPadZones(block + ChunkBlockHeader::kBytes,
                                    header.size - ChunkBlockHeader::kBytes, zones[header.order]);
            if (program.empty()) missing = true;
            appendProgramBlock(to, header.order, program);
            given[header.order] = true;
            return true;
        },
        failed);
    if (failed || missing) return {};
    // A pad whose program the bank left out gets one of its zones alone.
    for (int pad = 0; pad < pads; ++pad) {
        if (given[pad] || zones[pad].empty()) continue;
        const std::vector<uint8_t> program = padZonesChunk(zones[pad]);
        if (program.empty()) return {};
        appendProgramBlock(out, pad, program);
    }
    return out;
}

std::vector<uint8_t> bankWithPadSamples(const uint8_t* bank, int64_t length,
                                        const std::vector<std::string>& samplePaths) {
    std::vector<std::vector<PadZone>> zones;
    for (const std::string& path : samplePaths) zones.push_back({{path}});
    return bankWithPadZones(bank, length, zones);
}

}  // namespace tools
