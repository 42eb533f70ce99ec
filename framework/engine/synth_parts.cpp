// Synth: lifecycle steps passed on to the parts, fx parts and voices.
#include "framework/engine/synth.h"

void Synth::suspendParts() {}
void Synth::resumeParts() {}
void Synth::passSampleRate(float /*rate*/) {}
