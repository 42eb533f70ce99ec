// GeneratorType: the number by which a sound names the generator that plays
// it (the sound settings' list "Gen 0 Type"), with the table that ties each
// number to its display item, its part id and the patch-bay module name under
// which the audio graph connects its output. A stored number outside 0..12
// plays the sample voice, so an unknown value from a newer or damaged file
// still makes sound.
#pragma once

#include <cstdint>

enum GeneratorType : int32_t {
    kGeneratorSampler = 0,
    kGeneratorKick1 = 1,
    kGeneratorKick2 = 2,
    kGeneratorSnare1 = 3,
    kGeneratorSnare2 = 4,
    kGeneratorTom = 5,
    kGeneratorOpenHat = 6,
    kGeneratorClosedHat = 7,
    kGeneratorRide = 8,
    kGeneratorCymbal2 = 9,
    kGeneratorClaps = 10,
    kGeneratorPlop = 11,
    kGeneratorDrumSynth = 12,
};

inline constexpr int kGeneratorTypeCount = 13;
// Width of one display item of "Gen 0 Type".
inline constexpr int kGeneratorItemWidth = 10;
// The 13 display items, 10 characters each, blanks included.
inline constexpr const char* kGeneratorTypeItems =
    "Sampler   Kick 1    Kick 2    Snare 1   Snare 2   Tom       Open Hat  Closed Hat"
    "Ride Cymb.Cymbal 2  Claps     Plop      Drum Synth";

struct GeneratorTypeInfo {
    GeneratorType type;
    int32_t partId;          // four characters, the first in the high byte
    const char* moduleName;  // the generator's output in the audio graph
};

// The generator a stored "Gen 0 Type" value selects.
GeneratorType generatorTypeOf(int storedValue);
// The table row of a type (the sampler's for a value outside 0..12).
const GeneratorTypeInfo& generatorTypeInfo(int storedValue);
