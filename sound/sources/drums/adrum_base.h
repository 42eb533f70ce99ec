// ADrumBase_c: the base of the synthesised drum voices that shape their sound
// from their own envelopes (kicks, snares, tom, claps, hi-hats, ride, plop).
// It holds the voice's pitch factor, taken once per note from the voice's
// pitch modulation (1.0 means four octaves up), the frame count that paces
// the voices' control-rate work every 8 frames, the sounding flag, and the
// damping that fades up to two of the voice's envelopes out within 5 ms when
// the engine takes the voice away.
//
// Threads: notes, modulation, damping and rendering run on the audio thread.
#pragma once

#include <cstdint>

#include "sound/sources/generators/generator.h"

class ADrumBase_c : public Generator_c {
public:
    // Damping fades from the current level to 0 at this many levels per
    // second: within 5 ms.
    static constexpr float kDampRate = 200.0f;

    // Each pair is the per-frame increment and the level of one envelope of
    // the subclass that damping fades; either pair may be null.
    ADrumBase_c(float* fadeRate1, float* fadeLevel1, float* fadeRate2, float* fadeLevel2);
    ~ADrumBase_c() override = default;

    // The voice's pitch-modulation value, read at each modulate; a null
    // pointer leaves the source as it was.
    void setPitchModSource(const float* source);

    // With a row: the frame count restarts and the note sounds.
    void beginNote(int slot, Note_c note, bool keepState) override;
    // pitchFactor = 2^(4x), x the source's value limited to -1..1.
    void modulate() override;
    // Each bound envelope falls linearly to 0 within 5 ms.
    void damp() override;
    // Adds the voice's frames to the main output bus; true when the note has
    // finished. A voice that is not sounding renders nothing.
    bool render(int frames) override;

    // ---- state for owners and tests ----
    float getPitchFactor() const { return pitchFactor; }
    bool isSounding() const { return active; }
    uint32_t getTickCounter() const { return tickCounter; }

protected:
    // The second envelope damping fades, for a subclass whose envelope is a
    // member object: its fields can be named only once it is constructed,
    // so in the constructor's body, not in its initialiser list.
    void setSecondFade(float* rate, float* level) {
        fadeRate2 = rate;
        fadeLevel2 = level;
    }
    // The voice's frames, added into out.
    virtual void renderFrames(float* out, int frames) = 0;
    // After each block: whether the note has finished.
    virtual bool blockFinished() = 0;
    // Counts a frame; true when the count before it was a multiple of 8, the
    // frames on which control-rate work runs.
    bool controlTick() { return (tickCounter++ & 7u) == 0; }
    // The current row's scaled value of parameter p.
    float value(int p) const;

    float pitchFactor = 1.0f;
    const float* pitchModSource = nullptr;
    uint32_t tickCounter = 0;
    // The note sounds. (Not the part's activation by its voice: Part_c keeps that.)
    bool active = false;

private:
    float* fadeRate1;
    float* fadeLevel1;
    float* fadeRate2;
    float* fadeLevel2;
};
