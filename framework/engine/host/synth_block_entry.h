// Synth::BlockEntry: the scope of an audio-thread entry (a host block or the
// events that come with it), shared by the files that implement such entries.
#pragma once

#include <atomic>

#include "framework/engine/host/synth.h"

// Raises the render depth before the entry does anything else and only then
// reads the loading flag: a loader that raised loading and then saw the depth
// at 0 knows that no entry reads what it replaces (the output pointers, the
// scratch channel, the parts' queues), nor will start to until loading falls.
// An entry that finds loading set does nothing of its own.
class Synth::BlockEntry {
public:
    explicit BlockEntry(Synth& synth) : depth_(synth.renderDepth_) {
        depth_.fetch_add(1);
        open_ = !synth.loading_.load();
    }
    ~BlockEntry() { depth_.fetch_sub(1); }
    BlockEntry(const BlockEntry&) = delete;
    BlockEntry& operator=(const BlockEntry&) = delete;

    // False while a loader holds the engine's state.
    bool open() const { return open_; }

private:
    std::atomic<int>& depth_;
    bool open_ = false;
};
