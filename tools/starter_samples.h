// The samples of the start-up content, rendered by our own code: a side-stick
// click for the one pad no generator fits, and the groove loop, one bar at
// 120 BPM of eight eighth-note hits made from the peers' kit recipes.
// Deterministic: the same frames on every run.
#pragma once

#include <vector>

#include "tools/peer_kit.h"

namespace tools {

constexpr int kGrooveHits = 8;
constexpr double kGrooveTempo = 120.0;
// Frames from one eighth-note hit to the next at 44.1 kHz and 120 BPM.
constexpr int kGrooveHitFrames = 11025;

// A short wooden click, mono, peak about 0.8.
std::vector<float> sideStickClick();
// Kick, hat, snare, hat, kick, hat, snare, hat: each hit starts exactly on
// its eighth and ends, faded, before the next.
StereoSample grooveLoop();

}  // namespace tools
