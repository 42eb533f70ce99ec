// HumNetwork: the voice hum's three-stage phase-shift network as block kernels.
//
// Each stage with memory s and input u computes t = u - s, s = s + c t and
// outputs s - t; the three stages run in series on one input per frame. Run
// frame by frame, every frame waits for the previous one through the three
// memories, which made the hum cost more than the rest of a voice. The
// network is linear, so four frames' outputs and the memories after them
// are fixed weighted sums of the memories before them and the four inputs.
// The kernels step four frames at a time with those weights (SSE2, both on
// x86-64 and on the i386 builds) and run the frames left over, or every frame
// where SSE2 is missing, one at a time with the stage formula itself. The
// results agree with the frame-by-frame form to float rounding, and a block
// of any length continues the memories the previous block left.
#pragma once

class HumNetwork {
public:
    static constexpr int kStages = 3;
    // Frames per step of the block kernels.
    static constexpr int kStep = 4;

    // One stage: t = u - s; s += c t; returns the new s - t.
    static float stage(float& s, float u, float c) {
        const float t = u - s;
        s += c * t;
        return s - t;
    }

    // Zeroes the memories; the coefficient stays.
    void clear() { memories_[0] = memories_[1] = memories_[2] = 0.0f; }
    // Sets the stages' coefficient and the block kernels' weights for it.
    void setCoefficient(float c);
    float coefficient() const { return c_; }
    const float* memories() const { return memories_; }

    // x += network(0.5 x) * amount, in place.
    void runMono(float* x, int frames, float amount) noexcept;
    // One network on (left + right) * 0.25; its output times amount is added
    // to both sides.
    void runStereo(float* left, float* right, int frames, float amount) noexcept;

private:
    // The network on one input, one frame.
    float runFrame(float u) {
        return stage(memories_[2], stage(memories_[1], stage(memories_[0], u, c_), c_), c_);
    }

    // Weights of a four-frame step, one column per source: sources 0..2 are
    // the memories s1..s3 before the step, 3..6 the inputs of frames 0..3.
    // output[k][j] is source k's weight in frame j's output, memory[k][m] its
    // weight in memory m after the step (lane 3 unused, 0).
    struct StepWeights {
        float output[kStages + kStep][kStep];
        float memory[kStages + kStep][kStep];
    };

    float memories_[kStages] = {};
    float c_ = 0.0f;
    StepWeights weights_ = {};
};
