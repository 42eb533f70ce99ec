// VoiceControlArrays: the control values of the voice that is rendering, one
// per 8-frame step of a block: pitch (read by the sample voice and the drum
// synthesiser), cutoff and resonance (read by the voice filter), amplitude
// (read by the panner's gain ramp) and two spare arrays. The instrument owns
// one set that all 64 voices share: voices render one after another on the
// audio thread, each filling the arrays before its modules read them.
#pragma once

struct VoiceControlArrays {
    // One value per step of a 256-frame block, one more, and room for the
    // step that a carried control phase adds.
    static constexpr int kValues = 40;

    float pitch[kValues] = {};
    float cutoff[kValues] = {};
    float resonance[kValues] = {};
    float amplitude[kValues] = {};
    float spare1[kValues] = {};
    float spare2[kValues] = {};
};
