// Synth::BlockEntry: the scope of an audio-thread entry (a host block or the
// events that come with it), shared by the files that implement such entries.
#pragma once

#include "framework/engine/host/render_hand_over.h"
#include "framework/engine/host/synth.h"

// Raises the render depth before the entry does anything else and only then
// asks whether a hand-over holds: a holder that counted itself and then saw
// the depth at 0 knows that no entry reads what it replaces (the output
// pointers, the scratch channel, the parts' queues), nor will start to until
// the last holder ends. An entry that finds a holder does nothing of its own.
class Synth::BlockEntry {
public:
    explicit BlockEntry(Synth& synth) : handOver_(synth.handOver_) {
        handOver_.enterBlock();
        open_ = !handOver_.held();
    }
    ~BlockEntry() { handOver_.leaveBlock(); }
    BlockEntry(const BlockEntry&) = delete;
    BlockEntry& operator=(const BlockEntry&) = delete;

    bool open() const { return open_; }

private:
    RenderHandOver& handOver_;
    bool open_ = false;
};
