// Synth::HandOverScope: the one piece of code every owner of the render
// hand-over uses (resume, the bank load and its post-processing, block-size
// changes of the engine and the instrument).
#pragma once

#include "framework/engine/host/synth.h"

// From construction on no block starts. When held() the block in progress
// has ended too; when not, one stayed in progress past the longest wait, and
// the owner changes nothing of what blocks read. The readiness test runs
// again when the last overlapping scope ends, on whichever thread.
class Synth::HandOverScope {
public:
    explicit HandOverScope(Synth& synth) : synth_(synth) {
        synth_.handOver_.take();
        synth_.engineLock_.noteReplacement();
        synth_.renderReady_.store(false);
        held_ = synth_.handOver_.waitForBlocks();
        if (!held_) debugTrace("engine: a change was refused, a block did not end");
    }
    ~HandOverScope() {
        if (synth_.handOver_.release()) synth_.updateReadyState();
    }
    HandOverScope(const HandOverScope&) = delete;
    HandOverScope& operator=(const HandOverScope&) = delete;

    bool held() const { return held_; }

private:
    Synth& synth_;
    bool held_ = false;
};
