// The control rate of the voice's tone modules and the block limit it implies.
// Voices compute their modulation (cutoff, resonance, gain, pan) once per 8
// frames into arrays that a module (and the tone modules' panner) reads from
// their start at every block; the arrays hold one value per step of the
// instrument's longest sub-block, so a longer block is worked through in
// slices of that length, each slice reading the arrays from their start again.
#pragma once

#include <algorithm>

namespace control_rate {

inline constexpr int kStep = 8;
inline constexpr float kStepInverse = 0.125f;
// The instrument's longest sub-block; the voices' arrays cover it.
inline constexpr int kMaxBlockFrames = 256;

// Calls slice(start, frames) for consecutive slices of at most kMaxBlockFrames.
template <class Slice>
void forEachSlice(int frames, Slice&& slice) {
    for (int start = 0; start < frames; start += kMaxBlockFrames) {
        slice(start, std::min(kMaxBlockFrames, frames - start));
    }
}

}  // namespace control_rate
