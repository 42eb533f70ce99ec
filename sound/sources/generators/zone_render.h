// The sample voice's kernels: one zone's run through a block, read with linear
// interpolation at a double position and added into the output, its step
// bent by the voice's pitch modulation once per 8 frames. The run stops after
// the frame at which the position reaches the zone's end.
//
// Two forms, mono and stereo, each with and without the end fade of a loop
// slice. `renderZoneRun` is the one the voice uses. Consecutive groups that
// share a modulation value share a step and play as one run. Where such a
// run plays at step 1 from a whole frame (no pitch change, equal rates) and
// without the fade, it adds the frames as they are in one plain scaled add
// the compiler vectorises; the other runs trace their positions (exactly
// the repeated additions of the reference, see zone_positions.h) up to the
// frame that reaches the end, run after run into a stretch of up to 64
// frames, then interpolate the stretch in one loop without the end test or
// the fade start test.
// For finite data the fast form writes the same values as
// `renderZoneRunReference` (at step 1 from a whole frame the interpolation
// weight is exactly 0); only a non-finite sample next to the one played
// differs (the reference multiplies it by 0).
#pragma once

namespace zone_render {

// Frames per value of the pitch-modulation array.
inline constexpr int kControlStep = 8;
// The end fade starts this many source frames before the end ...
inline constexpr double kFadeFrames = 200.0;
// ... and shrinks its per-frame factor by this much each output frame.
inline constexpr double kFadeShrink = 0.9996;

// What a run reads: the zone's channels (right null for mono) and its end
// (at most its length; the frame after the last one reads 0).
struct ZoneSource {
    const float* left = nullptr;
    const float* right = nullptr;
    double end = 0.0;
};

// The end fade shared by the zones of a note: the gain applied now and the
// factor it is multiplied by before each frame.
struct EndFade {
    float gain = 1.0f;
    float factor = 1.0f;
};

// One run: `frames` output frames from `position` (below the end) at
// baseStep (above 0) times the pitch factor of each modulation value (one
// per 8 frames; null means no modulation), scaled by gain, added into
// outLeft (and outRight for a stereo source). `fade` null plays without the
// end fade. Answers the frames rendered; `position` moves on.
int renderZoneRun(const ZoneSource& source, double& position, double baseStep,
                  const float* pitchModulation, float gain, EndFade* fade, float* outLeft,
                  float* outRight, int frames) noexcept;

// Whether renderZoneRun, without the end fade, would play all `frames` as
// one plain step-1 run from `position` (every modulation value of the block
// alike, a step that resolves as 1, a whole frame, the zone not ending before
// the last frame): each output frame is then the source frame at the same
// distance from `position`, times the gain, added in.
bool playsAsIs(const ZoneSource& source, double position, double baseStep,
               const float* pitchModulation, int frames) noexcept;

// Asks the cache for the frames the next run of `frames` frames at about
// `step` from `position` will read, so that the next block finds them close
// by rather than waiting on memory for each line.
void prefetchNextRun(const ZoneSource& source, double position, double step, int frames) noexcept;

// The same, one frame at a time exactly as described: the reference the
// fast form is checked against.
int renderZoneRunReference(const ZoneSource& source, double& position, double baseStep,
                           const float* pitchModulation, float gain, EndFade* fade, float* outLeft,
                           float* outRight, int frames) noexcept;

// p(m)^4 for m limited to -1..1 (a non-number counts as -1): a cubic fit of
// 2^(4m), so that ±1 bends the pitch by about ±4 octaves.
double pitchFactor(float m) noexcept;

// The whole frame at or below a position of 0 or more, by adding 1.5 * 2^52
// to position - 0.499999999999 and taking the low 32 bits.
int floorFrame(double position) noexcept;

}  // namespace zone_render
