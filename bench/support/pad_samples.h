// The benchmarks' kit: an opened instrument whose 48 pads each play a sample
// file of their own (half a second of 16-bit mono at 44.1 kHz, a decaying
// tone whose pitch tells the pads apart), written into a folder of the
// benchmark's.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "instrument/vintrel.h"
#include "sound/sources/pool/wave_ram2_layout.h"

namespace bench {

constexpr int kPadFrames = 22050;

inline void putLittle(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

inline void writePadWav(const std::string& path, int pad) {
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

// The path of pad n's sample file in the folder.
inline std::string padSamplePath(const std::string& folder, int pad) {
    return folder + "/pad" + std::to_string(pad) + ".wav";
}

inline std::unique_ptr<Vintrel_c> sampledKit(const std::string& folder) {
    std::unique_ptr<Vintrel_c> instance = createVintrel(nullptr, 8, 8);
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
