// ControllerTicks: the five MIDI controllers an instrument glides rather than
// jumps (pitch bend, mod wheel, breath, foot, expression). A received value
// only sets a target; once per rendered block the path from the current value
// to the target is computed for every 64-frame tick of the block, and every
// voice of the instrument replays the same ticks while it renders, so all
// voices see the same controller values and the work is done once.
#pragma once

class ControllerTicks {
public:
    enum Controller { kPitchBend = 0, kModWheel, kBreath, kFoot, kExpression, kCount };
    static constexpr int kTickFrames = 64;
    // A sub-block is at most 256 frames: four ticks, one spare.
    static constexpr int kMaxTicks = 5;
    // Values closer to 0 than this become exactly 0 (no endless tails).
    static constexpr float kFloor = 1e-5f;

    // The one-pole coefficient for a sample rate: 1400 / rate, within
    // 0.0025 .. 0.25.
    static float coefficientFor(float inverseSampleRate);

    // Fills the ticks of a block of `frames` (at most 256) and rewinds.
    void smooth(int frames, float coefficient);
    void rewind() { cursor_ = 0; }
    // The current values take the tick under the cursor; the cursor moves on
    // (it stays on the block's last tick).
    void nextTick();
    void lastTick();

    // The current values jump to their targets (no glide from stale values).
    void jumpToTargets();
    void setTarget(Controller c, float x) { target_[c] = x; }
    void setCurrentAndTarget(Controller c, float x) { current_[c] = target_[c] = x; }
    float target(Controller c) const { return target_[c]; }
    float current(Controller c) const { return current_[c]; }
    // The current value's address, for voices that read it as a source.
    const float* currentValue(Controller c) const { return &current_[c]; }
    int tickCount() const { return tickCount_; }
    float tickValue(int tick, Controller c) const { return ticks_[tick][c]; }

private:
    void copyTick(int tick);

    float current_[kCount] = {};
    float target_[kCount] = {};
    float ticks_[kMaxTicks][kCount] = {};
    int tickCount_ = 0;
    int cursor_ = 0;
};
