// The peers' reference groove, made in code: 60 s at 120 BPM (30 bars of 4/4)
// of General MIDI drums, the same 878 notes, velocities and lengths as the
// script the other players render it from, so that this instrument plays
// exactly what they play.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/host_session.h"

namespace tools {

// The groove's General MIDI keys.
constexpr int kGrooveKick = 36;
constexpr int kGrooveSnare = 38;
constexpr int kGrooveClap = 39;
constexpr int kGrooveClosedHat = 42;
constexpr int kGrooveOpenHat = 46;
constexpr int kGrooveRide = 51;

constexpr int kGrooveTicksPerQuarter = 480;
constexpr double kGrooveTempo = 120.0;
constexpr int kGrooveBars = 30;
// Its length, and the render's: one empty bar after it lets the last notes ring.
constexpr double kGrooveSeconds = 60.0;
constexpr double kGrooveRenderSeconds = 62.0;

// A note of the groove in ticks; its length is always a thirty-second.
struct GrooveHit {
    int tick = 0;
    int key = 0;
    int velocity = 0;
};

// The notes in the order the script sorts them (tick, key, velocity).
std::vector<GrooveHit> peerGrooveHits();

// The hits as a host schedules them at this rate on the kit's channel 0,
// from firstTick (which becomes frame 0) up to endTick.
std::vector<HostNote> grooveNotes(const std::vector<GrooveHit>& hits, float sampleRate,
                                  int firstTick = 0, int endTick = 1 << 30);

// The frame a tick falls on at this rate.
int64_t grooveFrame(int tick, float sampleRate);

}  // namespace tools
