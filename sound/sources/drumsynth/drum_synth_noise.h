// The drum synthesiser's noise: one table of 2048 values in -1..1 that every
// drum synthesiser of the process reads. It is filled once, on first use,
// from the process's random generator; later constructions find it filled,
// so no instance rewrites it while another renders from it.
#pragma once

namespace drum_synth {

inline constexpr int kNoiseLength = 2048;

// The table, filled on the first call. Make the first call off the audio
// thread (the drum synthesiser's constructor does).
const float* noiseTable();

}  // namespace drum_synth
