// Synth::HandOverScope: the one piece of code every owner of the render
// hand-over uses (resume, the bank load and its post-processing, block-size
// changes of the engine and the instrument).
#pragma once

#include "framework/engine/host/synth.h"

// From construction on no block is in progress or starts; the readiness test
// runs again when the last overlapping scope ends, on whichever thread.
class Synth::HandOverScope {
public:
    explicit HandOverScope(Synth& synth) : synth_(synth) {
        synth_.handOver_.take();
        synth_.renderReady_.store(false);
        synth_.handOver_.waitForBlocks();
    }
    ~HandOverScope() {
        if (synth_.handOver_.release()) synth_.updateReadyState();
    }
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;

private:
    Synth& synth_;
};
