// ControllerTicks: the per-tick glide of the smoothed controllers.
#include "framework/engine/instruments/controller_ticks.h"

#include <algorithm>
#include <cmath>

float ControllerTicks::coefficientFor(float inverseSampleRate) {
    const float k = 1400.0f * inverseSampleRate;
    if (!(k >= 0.0025f)) return 0.0025f;
    return std::min(k, 0.25f);
}

void ControllerTicks::smooth(int frames, float coefficient) {
    const float keep = 1.0f - coefficient;
    tickCount_ = std::clamp((frames + kTickFrames - 1) / kTickFrames, 1, kMaxTicks);
    for (int c = 0; c < kCount; ++c) {
        float value = current_[c];
        const float pull = coefficient * target_[c];
        for (int t = 0; t < tickCount_; ++t) {
            // The glide runs on unrounded values; only what the voices see is
            // rounded to 0. Pitch bend is bipolar, the other four are not.
            value = keep * value + pull;
            const bool negligible = c == kPitchBend ? std::fabs(value) < kFloor : value < kFloor;
            ticks_[t][c] = negligible ? 0.0f : value;
        }
    }
    cursor_ = 0;
}

void ControllerTicks::copyTick(int tick) {
    for (int c = 0; c < kCount; ++c) current_[c] = ticks_[tick][c];
}

void ControllerTicks::nextTick() {
    if (tickCount_ <= 0) return;
    copyTick(std::min(cursor_, tickCount_ - 1));
    if (cursor_ < tickCount_ - 1) ++cursor_;
}

void ControllerTicks::lastTick() {
    if (tickCount_ > 0) copyTick(tickCount_ - 1);
}

void ControllerTicks::jumpToTargets() {
    for (int c = 0; c < kCount; ++c) current_[c] = target_[c];
}
