// The benchmarks' kit: an opened instrument whose 48 pads each play a sample
// file of their own (half a second of 16-bit mono at 44.1 kHz, a decaying
// tone whose pitch tells the pads apart), written into a folder of the
// benchmark's.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace bench {

constexpr int kPadFrames = 22050;

inline void writePadWav(const std::string& path, int pad) {
    const int period = 40 + pad;
    std::vector<int16_t> samples(kPadFrames);
    for (int i = 0; i < kPadFrames; ++i) {
        const int level = 20000 * (kPadFrames - i) / kPadFrames;
        samples[i] = static_cast<int16_t>((i % period) < period / 2 ? level : -level);
    }
    std::ofstream(path, std::ios::binary) << sample_fixtures::wavOf(samples);
}

// The path of pad n's sample file in the folder.
inline std::string padSamplePath(const std::string& folder, int pad) {
    return folder + "/pad" + std::to_string(pad) + ".wav";
}

inline vst2::OwnedEffect<Vintrel_c> sampledKit(const std::string& folder) {
    vst2::OwnedEffect<Vintrel_c> instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    instance->open();
    instance->setSampleRate(44100.0f);
    using namespace pool_layout;
    for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
        const std::string path = padSamplePath(folder, pad);
        writePadWav(path, pad);
        instance->samplePool().setText(pad, zoneParameter(0, kCmdLoadFilename), path.c_str());
    }
    return instance;
}

}  // namespace bench
