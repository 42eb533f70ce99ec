// Foreign kits at their everyday size (ms per load): a text kit list and an
// XML kit of 48 pads with 6 velocity layers each, every layer a generated
// sample of its own (a tenth of a second of 16-bit mono at 44.1 kHz), and a
// predecessor's kit of 18 pads of 3 zones, each on a key of its own,
// spread over the pads by key. Settings and files live in a private temporary
// folder, with no content root.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace {

constexpr int kLayers = 6;
constexpr int kSampleFrames = 4410;

const std::string& privateFolder() {
    static const bench::PrivateSettings settings("vintrel-kit-import-bench");
    return settings.folder;
}

// A mono 16-bit WAV of a square tone whose period tells the samples apart.
void writeWav(const std::string& path, int n) {
    const int period = 20 + n % 200;
    std::vector<int16_t> samples(kSampleFrames);
    for (int i = 0; i < kSampleFrames; ++i)
        samples[i] = static_cast<int16_t>((i % period) < period / 2 ? 12000 : -12000);
    std::ofstream(path, std::ios::binary) << sample_fixtures::wavOf(samples);
}

std::string layerName(int pad, int layer) {
    return "p" + std::to_string(pad) + "l" + std::to_string(layer) + ".wav";
}

void writeSamples(const std::string& folder) {
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad)
        for (int layer = 0; layer < kLayers; ++layer)
            writeWav(folder + "/" + layerName(pad, layer), pad * kLayers + layer);
}

vst2::OwnedEffect<Vintrel_c> openedInstance() {
    privateFolder();
    vst2::OwnedEffect<Vintrel_c> instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    instance->open();
    instance->setSampleRate(44100.0f);
    return instance;
}

std::string textKit() {
    const std::string folder = privateFolder();
    std::ostringstream text;
    text << "Kit list\nversion\n" << folder << "/text samples,\n\n";
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad)
        for (int layer = 0; layer < kLayers; ++layer)
            text << "0,0,0," << 36 + pad << ",Pad " << pad << "," << layerName(pad, layer) << ","
                 << layer * 21 << "," << layer * 21 + 20 << ",0,0,1,1,0,0,\n";
    const std::string path = folder + "/bench.txt";
    std::ofstream(path) << text.str();
    return path;
}

std::string xmlKit() {
    const std::string folder = privateFolder();
    std::ostringstream text;
    text << "<?xml version=\"1.0\"?>\n<BatteryPatch name=\"bench\" volume=\"1\">\n";
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
        text << "  <SampleSlot index=\"" << pad << "\" label=\"Pad " << pad
             << "\" volume=\"0.8\" pan=\"0.5\" rootKey=\"" << 36 + pad << "\" pitch=\"1\">\n";
        for (int layer = 0; layer < kLayers; ++layer)
            text << "    <Sample file=\"" << layerName(pad, layer) << "\" lowVelo=\""
                 << layer * 21 + 1 << "\" highVelo=\"" << layer * 21 + 21
                 << "\" layerVolume=\"1\"/>\n";
        text << "  </SampleSlot>\n";
    }
    text << "</BatteryPatch>\n";
    const std::string path = folder + "/bench.kit";
    std::ofstream(path) << text.str();
    return path;
}

void loadEach(benchmark::State& state, const std::string& path) {
    vst2::OwnedEffect<Vintrel_c> instance = openedInstance();
    for (auto _ : state) {
        if (instance->loadFile(path.c_str()) != 1) state.SkipWithError("not loaded");
    }
}

void BM_TextKitOf48PadsOf6Layers(benchmark::State& state) {
    static const bool made = [] {
        std::filesystem::create_directories(privateFolder() + "/text samples");
        writeSamples(privateFolder() + "/text samples");
        return true;
    }();
    (void)made;
    loadEach(state, textKit());
}
BENCHMARK(BM_TextKitOf48PadsOf6Layers)->Unit(benchmark::kMillisecond);

void BM_XmlKitOf48PadsOf6Layers(benchmark::State& state) {
    static const bool made = [] {
        std::filesystem::create_directories(privateFolder() + "/bench samples");
        writeSamples(privateFolder() + "/bench samples");
        return true;
    }();
    (void)made;
    loadEach(state, xmlKit());
}
BENCHMARK(BM_XmlKitOf48PadsOf6Layers)->Unit(benchmark::kMillisecond);

// 18 pads, each with zones on its own key, on the next pad's key and on a
// key no pad has: one zone of each pad moves to a pad with its key, one to
// a free pad.
std::string predecessorKit() {
    const std::string folder = privateFolder() + "/ds4";
    std::filesystem::create_directories(folder);
    vst2::OwnedEffect<Vintrel_c> instance = openedInstance();
    instance->kitSettings().setText(0, KitGlo_c::kKitName, "Bench");
    using namespace pool_layout;
    for (int pad = 0; pad < 18; ++pad) {
        instance->partSettings().setValue(pad, SynGloIns_c::kTrigger, 36 + pad);
        for (int z = 0; z < 3; ++z) {
            const std::string sample = folder + "/" + layerName(pad, z);
            writeWav(sample, pad * 3 + z);
            const int keys[] = {36 + pad, 36 + (pad + 1) % 18, 60 + pad};
            const int key = keys[z];
            instance->samplePool().setText(pad, zoneParameter(z, kFilename), sample.c_str());
            instance->samplePool().setValue(pad, zoneParameter(z, kZoneHi), key);
            instance->samplePool().setValue(pad, zoneParameter(z, kZoneLo), key);
        }
    }
    const std::string saved = folder + "/bench.KQ_V_Kit";
    if (!instance->saveKitFile(saved.c_str(), false, true)) return {};
    std::ifstream in(saved, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12) return {};
    bytes.erase(4, 8);
    const int32_t length = static_cast<int32_t>(bytes.size()) - 4;
    std::memcpy(bytes.data(), &length, 4);
    const std::string path = folder + "/bench.ds4";
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

void BM_PredecessorKitOf18PadsSpreadByKey(benchmark::State& state) {
    const std::string path = predecessorKit();
    if (path.empty()) {
        state.SkipWithError("kit not written");
        return;
    }
    loadEach(state, path);
}
BENCHMARK(BM_PredecessorKitOf18PadsSpreadByKey)->Unit(benchmark::kMillisecond);

}  // namespace
