// The peers' reference drum kit, synthesised in code: six instruments (kick,
// snare, clap, closed and open hi-hat, ride) with four velocity layers each,
// 24 stereo samples at 44.1 kHz made by the same recipes, seeds and levels as
// the script the other players load them from.
#pragma once

#include <string>
#include <vector>

#include "tools/pad_sample_chunk.h"

namespace tools {

constexpr float kKitSampleRate = 44100.0f;
constexpr int kKitLayers = 4;

// One instrument: its name, General MIDI key, length in seconds and stereo
// position (-1 left .. +1 right).
struct KitInstrument {
    const char* name;
    int key;
    double seconds;
    double pan;
};

const std::vector<KitInstrument>& peerKitInstruments();
// The instrument a key plays, or nullptr.
const KitInstrument* kitInstrumentForKey(int key);

struct StereoSample {
    std::vector<float> left;
    std::vector<float> right;
};

// Layer 0 (softest) .. 3 of an instrument, as the script computes it before
// writing it as 24-bit.
StereoSample peerKitSample(int instrument, int layer);

// Writes the 24 samples into the folder as 24-bit WAV files and gives, for
// each pad from 0 (pad p plays key 35 + p) up to the highest the kit uses,
// the zones of its instrument's layers: layer l takes velocities 32 l + 1 ..
// 32 l + 32 (127 for the top one). Pads the kit does not use get no zones.
// Empty when a file cannot be written.
std::vector<std::vector<PadZone>> writePeerKit(const std::string& folder);

}  // namespace tools
