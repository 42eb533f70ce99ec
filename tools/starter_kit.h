// The start-up kit's pads: pad p on the General MIDI key 35 + p, named as
// General MIDI names the key, with its sound "Type" and the generator that
// plays it; the one pad no generator fits plays a sample of ours instead.
#pragma once

#include "sound/sources/generators/generator_type.h"

namespace tools {

struct StarterPad {
    const char* name;
    int soundType;  // "Type": 1 Kick, 2 Snare, 3 ClosedHat, 4 OpenHat, ...
    GeneratorType generator;
};

// The sound "Type" values the table uses.
enum StarterSoundType : int {
    kTypeKick = 1,
    kTypeSnare = 2,
    kTypeClosedHat = 3,
    kTypeOpenHat = 4,
    kTypeClap = 5,
    kTypeRide = 6,
    kTypeCrash = 7,
    kTypeTom = 8,
    kTypeRimshot = 10,
};

inline constexpr StarterPad kStarterPads[] = {
    {"Acoustic Bass Drum", kTypeKick, kGeneratorKick1},
    {"Bass Drum", kTypeKick, kGeneratorKick2},
    {"Side Stick", kTypeRimshot, kGeneratorSampler},
    {"Acoustic Snare", kTypeSnare, kGeneratorSnare1},
    {"Hand Clap", kTypeClap, kGeneratorClaps},
    {"Electric Snare", kTypeSnare, kGeneratorSnare2},
    {"Low Floor Tom", kTypeTom, kGeneratorTom},
    {"Closed Hi-Hat", kTypeClosedHat, kGeneratorClosedHat},
    {"High Floor Tom", kTypeTom, kGeneratorTom},
    {"Pedal Hi-Hat", kTypeClosedHat, kGeneratorClosedHat},
    {"Low Tom", kTypeTom, kGeneratorTom},
    {"Open Hi-Hat", kTypeOpenHat, kGeneratorOpenHat},
    {"Low-Mid Tom", kTypeTom, kGeneratorTom},
    {"Hi-Mid Tom", kTypeTom, kGeneratorTom},
    {"Crash Cymbal", kTypeCrash, kGeneratorCymbal2},
    {"High Tom", kTypeTom, kGeneratorTom},
    {"Ride Cymbal", kTypeRide, kGeneratorRide},
};

inline constexpr int kStarterFirstKey = 35;

}  // namespace tools
