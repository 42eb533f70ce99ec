// ADrumBase_c: note start, pitch factor and damping shared by the drum voices.
#include "sound/sources/drums/adrum_base.h"

#include <cmath>

#include "framework/base/params/parameter.h"
#include "sound/processors/safe_limits.h"
#include "sound/sources/drums/mono_output.h"

// The four envelope pointers are stored, not owned, and damp skips any pair with a null member.
ADrumBase_c::ADrumBase_c(float* rate1, float* level1, float* rate2, float* level2)
    : Generator_c(true),
      fadeRate1(rate1),
      fadeLevel1(level1),
      fadeRate2(rate2),
      fadeLevel2(level2) {}

void ADrumBase_c::setPitchModSource(const float* source) {
    if (source != nullptr) pitchModSource = source;
}

void ADrumBase_c::beginNote(int slot, Note_c n, bool keepState) {
    Generator_c::beginNote(slot, n, keepState);
    // If the base class leaves no row, the frame count and the sounding flag keep their old
    // values.
    if (currentRow == nullptr) return;
    tickCounter = 0;
    active = true;
}

void ADrumBase_c::modulate() {
    if (pitchModSource == nullptr) return;
    const float x = limitOrLow(*pitchModSource, -1.0f, 1.0f);
    // For example, x = 0.25 gives 2, one octave up, and x = -1 gives 1/16.
    pitchFactor = std::pow(2.0f, 4.0f * x);
}

void ADrumBase_c::damp() {
    // At 48000 Hz, fade is -200 / 48000 per frame; times a level of 1, the level reaches 0 after
    // 240 frames, which is 5 ms.
    const float fade = -kDampRate / sampleRate;
    if (fadeRate1 != nullptr && fadeLevel1 != nullptr) *fadeRate1 = *fadeLevel1 * fade;
    if (fadeRate2 != nullptr && fadeLevel2 != nullptr) *fadeRate2 = *fadeLevel2 * fade;
}

bool ADrumBase_c::render(int frames) {
    if (!active) return true;
    // The frames are rendered even when no bus takes them, so the note still advances and can
    // finish.
    drum::renderMono(*this, frames, [this](float* out, int n) { renderFrames(out, n); });
    return blockFinished();
}

float ADrumBase_c::value(int p) const {
    return currentRow[p].getScaledValue();
}
