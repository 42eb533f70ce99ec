// FxSend_c: the engine's send bus. An instrument without voices that the
// engine renders after every part in each block: what the parts sent to its
// input bus goes through its insert chain into its output. The instrument's
// send units derive from it and supply the effects, buses and parameters.
#pragma once

#include "framework/engine/instruments/instrument.h"

class FxSend_c : public Instrument_c {
public:
    static constexpr int kOutputChannels = 2;

    FxSend_c() : Instrument_c(kOutputChannels) {}

    // The insert chain only: no controllers, no voices. A send bus stays
    // sounding, so it is rendered in every block.
    void renderVoices(int frames) override;
};
