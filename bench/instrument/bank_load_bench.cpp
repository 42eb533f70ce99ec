// A whole-bank setChunk of an opened 8 + 8 instrument, as a host recalls a
// project or a preset: the bank a fresh instance saves (every sound at its
// defaults), the same bank after every sound was given another key, level
// and name, and the first blocks of the default bank up to 8 KB (what the
// bank chunk fuzz target mostly hands over). Each load resets every module
// and sound, reads the blocks and sets up every sound's program again.
// Times are per load (ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/private_settings.h"
#include "framework/engine/chunks/chunk_block_header.h"
#include "instrument/settings/vintrel_glo_ins.h"
#include "instrument/vintrel.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

const bench::PrivateSettings kSettings("vintrel-bank-load-bench");

std::vector<uint8_t> savedBank(Vintrel_c& instrument) {
    void* data = nullptr;
    const int32_t size = instrument.getChunk(&data, false);
    if (size <= 0 || data == nullptr) return {};
    const auto* bytes = static_cast<const uint8_t*>(data);
    return std::vector<uint8_t>(bytes, bytes + size);
}

ParaSet_c* soundSettings(Vintrel_c& instrument) {
    const RegisteredBlocks& blocks = instrument.registeredBlocks();
    for (int b = 0; b < blocks.count(); ++b) {
        if (blocks.at(b)->tag == VintrelGloIns_c::kPartId) return blocks.at(b)->parameterSet;
    }
    return nullptr;
}

// Every sound's key, volume and name moved away from its default.
bool moveEverySound(Vintrel_c& instrument) {
    ParaSet_c* perPart = instrument.partSettings().getParaSet();
    ParaSet_c* sounds = soundSettings(instrument);
    if (perPart == nullptr || sounds == nullptr) return false;
    for (int i = 0; i < Vintrel_c::kSoundCount; ++i) {
        perPart->setValue(i, SynGloIns_c::kTrigger, 36 + i % 60);
        sounds->setValue(i, VintrelGloIns_c::kMainVolume, i % 100);
        sounds->setText(i, VintrelGloIns_c::kProgramName, "Moved Kit");
    }
    return true;
}

// The bank's whole blocks that fit in `limit` bytes.
std::vector<uint8_t> firstBlocks(std::vector<uint8_t> bank, int64_t limit) {
    int64_t end = 0;
    ChunkBlockHeader head;
    const auto length = static_cast<int64_t>(bank.size());
    while (readChunkBlockHeader(bank.data(), length, end, head) &&
           isWellFormedBlock(head, end, length) && end + head.size <= limit) {
        end += head.size;
    }
    bank.resize(static_cast<size_t>(end));
    return bank;
}

enum class Bank { Default, Moved, First8K };

void bankLoad(benchmark::State& state, Bank kind) {
    const bool moved = kind == Bank::Moved;
    auto instrument = std::make_unique<graph_test::TestVintrel>(8, 8);
    instrument->open();
    instrument->setSampleRate(44100.0f);
    instrument->setBlockSize(256);
    instrument->negotiate(8, 8);
    instrument->resume();
    if (moved && !moveEverySound(*instrument)) {
        state.SkipWithError("the instrument has no sound settings");
        return;
    }
    std::vector<uint8_t> bank = savedBank(*instrument);
    if (kind == Bank::First8K) bank = firstBlocks(std::move(bank), 8192);
    if (bank.empty()) {
        state.SkipWithError("the instrument saved no bank");
        return;
    }
    for (auto _ : state) {
        const int32_t read =
            instrument->setChunk(bank.data(), static_cast<int32_t>(bank.size()), false);
        if (read != static_cast<int32_t>(bank.size())) {
            state.SkipWithError("the bank was not read whole");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bank.size()));
    state.counters["bank_bytes"] = static_cast<double>(bank.size());
}

void BM_DefaultBankLoad(benchmark::State& state) {
    bankLoad(state, Bank::Default);
}
void BM_MovedBankLoad(benchmark::State& state) {
    bankLoad(state, Bank::Moved);
}
void BM_First8KOfBankLoad(benchmark::State& state) {
    bankLoad(state, Bank::First8K);
}

BENCHMARK(BM_DefaultBankLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MovedBankLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_First8KOfBankLoad)->Unit(benchmark::kMillisecond);

}  // namespace
