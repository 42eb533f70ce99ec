// PanVol_c: the last stage of every drum voice ("Panner"). It applies the
// voice's amplitude, ramped over 8 frames between control-rate values, and the
// pan position, and adds the result into the voice's output bus: as a panned
// stereo pair, or into one mono channel without panning.
//
// Threads: audio thread only, inside the voice; renderToOutput raises the busy
// flag so that deactivate elsewhere waits for the block to end.
#pragma once

#include "framework/engine/effects/variator_tone.h"
#include "sound/processors/part_id.h"

class PanVol_c : public VariatorTone_c {
public:
    static constexpr int32_t kPartId = partIdOf("VP03");
    enum Param : int { kVersion, kOnOff, kPan, kPanMode, kParameterCount };
    enum PanMode : int { kEqVol = 0, kEqPow = 1 };
    // Each side's pan factor stays within this range, so a hard pan keeps a trace.
    static constexpr float kMinSideGain = 1e-5f;
    static constexpr float kMaxSideGain = 1.99999f;

    PanVol_c() = default;
    ~PanVol_c() override = default;

    // The voice's amplitude array, one value per 8 frames, read from its start
    // at every block (and every 256-frame slice of a longer one).
    void setGainSource(const float* values) { gainSource_ = values; }
    // x -1..1 (limited) with the row's pan law: EqPow keeps left^2 + right^2 =
    // 1.96, EqVol left + right = 2. Nothing without a parameter row.
    void setPan(float x);
    // The ramp of the next block starts from g.
    void setStartGain(float g) { currentGain_ = g; }
    // Adds the input bus into the output bus: stereo (panned) or, with
    // monoOutput, into channel 0 without panning. Silent input renders nothing
    // and leaves the ramp where it was.
    void renderToOutput(bool monoOutput, int frames);
    // Renders (stereo) what renderToOutput would after the input bus, just
    // started, took in source's content: source is read with the input bus's
    // fill level added, frame by frame as the mix would add it, so the input
    // bus is neither written nor cleared again. An input bus already written
    // in this block takes the mix in first, as before.
    void renderToOutputThrough(InBuffer2_c& source, int frames);
    // Renders what renderToOutputThrough would after a sample bus, started
    // and holding sampleFill from frame 0, took in one zone's frames (left,
    // and right or null for mono) scaled by zoneGain: each input sample is
    // taken as that bus would have held it, so that bus is never written.
    // False, having done nothing, where the input bus was already written
    // in this block: then the sample bus must be rendered and passed through.
    bool renderZoneThrough(const float* left, const float* right, float zoneGain,
                           const float* sampleFill, int frames);

    void defineParameters(ParaSet_c** shared, int programs) override;
    int getPartId() const override { return kPartId; }
    void beginNote(int slot, Note_c note, bool keepState) override;
    // Ready also needs a gain source.
    void validate() override;

    // ---- state for tests ----
    float getLeftGain() const { return leftGain_; }
    float getRightGain() const { return rightGain_; }
    float getCurrentGain() const { return currentGain_; }
    // Samples counted since the note start, modulo 8.
    int getStepPhase() const { return phase_; }

private:
    // Input and output positions of one slice (right equals left where one
    // channel); fill, when set, is added to each input sample as it is read.
    // With sampleFill set as well, each input sample is first scaled by
    // zoneGain and added onto sampleFill, as a sample bus would hold it.
    struct Lanes {
        const float* inL;
        const float* inR;
        float* outL;
        float* outR;
        const float* fill;
        const float* sampleFill;
        float zoneGain;
    };
    // gains[0 .. frames) for one slice (at most 256 frames); moves the ramp on.
    void fillGainRamp(int frames, float targetScale, float* gains);
    int continueStep(int frames, float* gains);
    bool gainHolds(int frames, float targetScale) const;
    void holdGain(int frames);
    template <class Input, class Gain>
    void renderKernel(bool monoOutput, bool stereoInput, const Lanes& io, Gain gain, int frames);
    template <class Gain>
    void renderInput(bool monoOutput, bool stereoInput, const Lanes& io, Gain gain, int frames);
    void renderSlice(bool monoOutput, bool stereoInput, const Lanes& lanes, int frames);
    // Renders input's mono or stereo content (silent input renders nothing),
    // with fill, when set, added to each input sample.
    void renderFrom(InBuffer2_c& input, bool monoOutput, const float* fill, int frames);
    // Writes the input lanes into the output bus, in slices.
    void renderLanes(bool monoOutput, bool stereoInput, const Lanes& lanes, int frames);
    // Whether the input bus still holds only its fill block, so that the
    // through renders may read around it.
    bool throughUntouched(int frames) const;

    const float* gainSource_ = nullptr;
    float leftGain_ = 1.0f;
    float rightGain_ = 1.0f;
    float currentGain_ = 0.0f;
    float gainStep_ = 0.0f;
    int phase_ = 0;
};
