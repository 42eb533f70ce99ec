// FxSend_c: the send bus's block.
#include "framework/engine/instruments/fx_send.h"

void FxSend_c::renderVoices(int frames) {
    if (getOwner() == nullptr) return;
    processInserts(frames);
    if (phasesRunning()) advancePhases(frames);
}
