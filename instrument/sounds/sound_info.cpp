// Vintrel_c's sound information: the sample rate, bit depth, channels,
// length and type the editor and the librarian show for a sound, from its
// zones or, for a synthesised sound, from its generator.
#include <array>

#include "instrument/vintrel.h"

namespace {

constexpr int kSampler = 0;
constexpr int kSynthesisedBitDepth = 32;
constexpr int kSynthesisedLengthMs = 500;
constexpr int kMono = 0;

// "Type" for each "Gen 0 Type"; -1 leaves it as it is ("Drum Synth").
constexpr std::array<int, 13> kTypeOfGenerator = {
    -1,     // sampler
    1,  1,  // "Kick 1", "Kick 2": "Kick"
    2,  2,  // "Snare 1", "Snare 2": "Snare"
    8,      // "Tom"
    4,      // "Open Hat": "OpenHat"
    3,      // "Closed Hat": "ClosedHat"
    6,  6,  // "Ride Cymb.", "Cymbal 2": "Ride/Cymbal"
    5,      // "Claps": "Clap"
    14,     // "Plop": "Plop/Bleep/Glitch"
    -1,     // "Drum Synth"
};

}  // namespace

void Vintrel_c::updateSoundInfo(int n) {
    if (n < 0 || n >= kSoundCount) return;
    VintrelGloIns_c& s = soundSettings_;
    const int generator = s.getValue(n, VintrelGloIns_c::kGeneratorType);
    if (generator == kSampler) {
        s.setValue(n, VintrelGloIns_c::kSampleRate, samplePool_.maxSampleRate(n));
        s.setValue(n, VintrelGloIns_c::kBitDepth, samplePool_.maxBitDepth(n));
        s.setValue(n, VintrelGloIns_c::kChannels, samplePool_.maxChannels(n) - 1);
        s.setValue(n, VintrelGloIns_c::kSoundLength,
                   static_cast<int>(samplePool_.maxDuration(n) * 1000.0));
        return;
    }
    if (generator < 0 || generator >= static_cast<int>(kTypeOfGenerator.size()) ||
        kTypeOfGenerator[generator] < 0)
        return;
    s.setValue(n, VintrelGloIns_c::kSampleRate, static_cast<int>(sampleRate()));
    s.setValue(n, VintrelGloIns_c::kBitDepth, kSynthesisedBitDepth);
    s.setValue(n, VintrelGloIns_c::kChannels, kMono);
    s.setValue(n, VintrelGloIns_c::kSoundLength, kSynthesisedLengthMs);
    s.setValue(n, VintrelGloIns_c::kSoundType, kTypeOfGenerator[generator]);
}

void Vintrel_c::updateLoopSampleInfo(int k) {
    if (k < 0 || k >= kLoopSlots) return;
    const int first = firstSoundOfLoop(k);
    WaveSlicer_c& slicer = slicers_[k];
    slicer.setValue(0, WaveSlicer_c::kSampleRate, samplePool_.maxSampleRate(first));
    slicer.setValue(0, WaveSlicer_c::kBitDepth, samplePool_.maxBitDepth(first));
    slicer.setValue(0, WaveSlicer_c::kChannels, samplePool_.maxChannels(first) - 1);
}
