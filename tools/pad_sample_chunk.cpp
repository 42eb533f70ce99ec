// The sample-pool block of one sound, written for a host's program chunk.
#include "tools/pad_sample_chunk.h"

#include <memory>

#include "framework/base/params/para_set.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace tools {

std::vector<uint8_t> padSampleChunk(const std::string& samplePath) {
    // A pool of its own lends its parameter table; one program row is enough.
    auto pool = std::make_unique<WaveRAM2_c>();
    ParaSet_c* set = nullptr;
    pool->defineParameters(&set, 1);
    if (set == nullptr || !set->isValid()) return {};
    // The instrument's pool is its block of order 0.
    set->setBlockOrder(0);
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

std::vector<uint8_t> bankWithPadSamples(const uint8_t* bank, int64_t length,
                                        const std::vector<std::string>& samplePaths) {
    const int pads = static_cast<int>(samplePaths.size());
    std::vector<uint8_t> out;
    ChunkBlockHeader header;
    int64_t position = 0;
    while (position < length && readChunkBlockHeader(bank, length, position, header)) {
        if (!isWellFormedBlock(header, position, length)) return {};
        const bool replaced = header.tag == kTagProgram && header.order >= 0 && header.order < pads;
        if (!replaced) out.insert(out.end(), bank + position, bank + position + header.size);
        position += header.size;
    }
    if (position != length) return {};
    for (int pad = 0; pad < pads; ++pad) {
        const std::vector<uint8_t> program = padSampleChunk(samplePaths[pad]);
        if (program.empty()) return {};
        uint8_t head[ChunkBlockHeader::kBytes];
        writeChunkBlockHeader(
            head, {kTagProgram, static_cast<int32_t>(ChunkBlockHeader::kBytes + program.size()), pad});
        out.insert(out.end(), head, head + sizeof head);
        out.insert(out.end(), program.begin(), program.end());
    }
    return out;
}

}  // namespace tools
