// Conversions from seconds to counted units (frames, control ticks). They are
// computed in double precision and saturate to the int range: a long time at a
// high rate or an absurd tempo gives the largest count instead of overflowing.
#pragma once

// value rounded toward zero and limited to the int range; 0 when not a number.
int saturatingCount(double value);
// seconds * sampleRate frames, saturating.
int secondsToFrames(double seconds, double sampleRate);
// seconds * sampleRate / framesPerTick ticks, saturating; 0 for framesPerTick <= 0.
int secondsToTicks(double seconds, double sampleRate, int framesPerTick);
