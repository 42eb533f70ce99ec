// RenderHandOver: how another thread takes rendering away from the audio
// thread while it replaces what blocks read (a resume's reset, a bank load,
// a new block size). Any number of holders may overlap, on one thread or on
// several: rendering stays off until the last of them has ended, so no
// holder's end gives rendering back while another still changes the state.
//
// The audio thread's side is the render depth: a block (or an event list)
// raises it before it asks whether a hand-over holds, so a holder that has
// raised its count and then sees the depth at 0 knows no block is rendering
// and none will start until it ends.
#pragma once

#include <atomic>
#include <cstdint>

class RenderHandOver {
public:
    static constexpr uint32_t kSleepMs = 30;

    // The audio thread's entry into and exit from a block or event list.
    void enterBlock() { depth_.fetch_add(1); }
    void leaveBlock() { depth_.fetch_sub(1); }
    int depth() const { return depth_.load(); }

    // True while any holder holds: no block renders.
    bool held() const { return holders_.load() > 0; }
    int holders() const { return holders_.load(); }

    // A new holder counts from here on; blocks that test after this see it.
    void take() { holders_.fetch_add(1); }
    // Sleeps until no block is in progress. A holder on the audio thread
    // (a host that resumes from inside a block) does not wait: the block in
    // progress is its own, and the audio thread never sleeps.
    void waitForBlocks() const;
    // True when this was the last holder: rendering may come back.
    bool release() { return holders_.fetch_sub(1) == 1; }

private:
    std::atomic<int> holders_{0};
    std::atomic<int> depth_{0};
};
