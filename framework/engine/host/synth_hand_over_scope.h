// Synth::HandOverScope: the one piece of code every owner of the render
// hand-over uses (resume, the bank load and its post-processing, block-size
// changes of the engine and the instrument).
#pragma once

#include "framework/engine/host/synth.h"

// From construction on no block starts. When held() the block in progress
// has ended too; when not, one stayed in progress past the longest wait, and
// the owner changes nothing of what blocks read. The readiness test runs
// again when the last overlapping scope ends, on whichever thread.
//
// A box open meanwhile on another thread learns what the scope replaced: a
// part of the state (one pad, one loop, a setting) is an edit beside that
// thread's work, the whole state (a kit, the host's bank) leaves that work
// nothing to finish.
class Synth::HandOverScope {
public:
    enum class Replaces { kPart, kWholeState };

    explicit HandOverScope(Synth& synth, Replaces replaces = Replaces::kPart) : synth_(synth) {
        synth_.handOver_.take();
        synth_.renderReady_.store(false);
        held_ = synth_.handOver_.waitForBlocks();
        if (!held_) {
            debugTrace("engine: a change was refused, a block did not end");
            return;
        }
        // Only a change that will be made replaces anything. Counted after
        // the wait, it is still counted before the change: off the audio
        // thread the holder has the engine lock, which a box's thread takes
        // back only after it, and on the audio thread nothing is waited for.
        if (replaces == Replaces::kWholeState) {
            synth_.engineLock_.noteWholeReplacement();
        } else {
            synth_.engineLock_.noteReplacement();
        }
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
