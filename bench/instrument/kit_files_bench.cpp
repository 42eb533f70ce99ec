// Kit files at their everyday size: a kit of 48 sampled pads (each half a
// second of 16-bit mono at 44.1 kHz, a file of its own) saved to a kit file
// and loaded back, samples included (ms each). Settings and files live in a
// private temporary folder, with no content root.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace {

constexpr int kPadFrames = 22050;

const std::string& privateFolder() {
    static const bench::PrivateSettings settings("vintrel-kit-files-bench");
    return settings.folder;
}

void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

// A mono 16-bit WAV whose decaying tone's pitch tells the pads apart.
void writePadWav(const std::string& path, int pad) {
    std::string data;
    for (int i = 0; i < kPadFrames; ++i) {
        const int period = 40 + pad;
        const int level = 20000 * (kPadFrames - i) / kPadFrames;
        putLittle(
            data,
            static_cast<uint16_t>(static_cast<int16_t>((i % period) < period / 2 ? level : -level)),
            2);
    }
    std::string file = "RIFF";
    putLittle(file, static_cast<uint32_t>(36 + data.size()), 4);
    file += "WAVEfmt ";
    putLittle(file, 16, 4);
    putLittle(file, 1, 2);
    putLittle(file, 1, 2);
    putLittle(file, 44100, 4);
    putLittle(file, 88200, 4);
    putLittle(file, 2, 2);
    putLittle(file, 16, 2);
    file += "data";
    putLittle(file, static_cast<uint32_t>(data.size()), 4);
    std::ofstream(path, std::ios::binary) << file << data;
}

// An opened instrument whose 48 pads each play a sample of their own.
std::unique_ptr<Vintrel_c> sampledKit() {
    const std::string folder = privateFolder();
    std::unique_ptr<Vintrel_c> instance = createVintrel(nullptr, 8, 8);
    instance->open();
    instance->setSampleRate(44100.0f);
    using namespace pool_layout;
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
        const std::string path = folder + "/pad" + std::to_string(pad) + ".wav";
        writePadWav(path, pad);
        instance->samplePool().setText(pad, zoneParameter(0, kCmdLoadFilename), path.c_str());
    }
    return instance;
}

void BM_SaveKitOf48SampledPads(benchmark::State& state) {
    std::unique_ptr<Vintrel_c> instance = sampledKit();
    const std::string kit = privateFolder() + "/bench.KQ_V_Kit";
    for (auto _ : state) {
        if (!instance->saveKitFile(kit.c_str(), false, true)) state.SkipWithError("not saved");
    }
}
BENCHMARK(BM_SaveKitOf48SampledPads)->Unit(benchmark::kMillisecond);

void BM_LoadKitOf48SampledPads(benchmark::State& state) {
    std::unique_ptr<Vintrel_c> instance = sampledKit();
    const std::string kit = privateFolder() + "/bench.KQ_V_Kit";
    if (!instance->saveKitFile(kit.c_str(), false, true)) state.SkipWithError("not saved");
    for (auto _ : state) {
        if (instance->loadFile(kit.c_str()) == 0) state.SkipWithError("not loaded");
    }
    if (!instance->samplePool().hasSamples(Vintrel_c::kPadCount - 1))
        state.SkipWithError("the last pad lost its sample");
}
BENCHMARK(BM_LoadKitOf48SampledPads)->Unit(benchmark::kMillisecond);

}  // namespace
