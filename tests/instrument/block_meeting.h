// BlockMeeting: makes each write of a stress test's writer meet a block of
// the render, whatever the machine's speed or number of cores. The write
// stops in its first reaction (or an idle call at its first job), holding
// whatever it holds (its sound's hand-over, the shared settings' hold, the
// engine lock), until the audio thread has begun a block since, and then
// goes on beside that block's render: a block always renders while the
// write is inside, rather than when the threads' timing happens to let it.
//
// The block's start is the only hand-shake: the audio thread signals it and
// the writer looks. The writer's look orders nothing of its write before the
// block, so the race checker judges the rest of the write and the block's
// render as concurrent in every round, and the audio thread never waits
// inside a block, as in a host. That a write waits is told to the audio
// thread only to pace its blocks (wanted), relaxed, so that it orders
// nothing either. The writer sleeps between looks, so that on one core the
// audio thread gets the time to begin its block.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

class BlockMeeting {
public:
    // Longer than any block takes: only a stalled render makes a write wait
    // this long.
    static constexpr std::chrono::seconds kLongestWait{10};
    static constexpr std::chrono::microseconds kLookEvery{50};

    // On the audio thread, as a block's render begins, before any part
    // renders.
    void blockBegins() { begun_.fetch_add(1); }
    // On the audio thread, between blocks: whether a write waits for one.
    bool wanted() const { return waiting_.load(std::memory_order_relaxed) > 0; }

    // On a writer's thread: makes the write, which stops at its first
    // reaction until a block has begun. A write that reaches no reaction (it
    // was refused, or an idle call found nothing to do) is counted as such.
    template <typename Write>
    void meet(Write&& write) {
        tMeeting = true;
        write();
        if (tMeeting) unreacted_.fetch_add(1);
        tMeeting = false;
    }

    // In a write's reaction, on any thread: the stop, for the first reaction
    // of a write made through meet only.
    void reacting() {
        if (!tMeeting) return;
        tMeeting = false;
        waiting_.fetch_add(1, std::memory_order_relaxed);
        (waitForABlock() ? met_ : stalled_).fetch_add(1);
        waiting_.fetch_sub(1, std::memory_order_relaxed);
    }

    // Writes that met a block, that waited in vain, and that reached no
    // reaction.
    int met() const { return met_.load(); }
    int stalled() const { return stalled_.load(); }
    int unreacted() const { return unreacted_.load(); }

private:
    bool waitForABlock() const {
        const uint64_t seen = begun_.load();
        const auto giveUp = std::chrono::steady_clock::now() + kLongestWait;
        while (begun_.load() == seen) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            std::this_thread::sleep_for(kLookEvery);
        }
        return true;
    }

    static inline thread_local bool tMeeting = false;

    std::atomic<uint64_t> begun_{0};
    std::atomic<int> waiting_{0};
    std::atomic<int> met_{0};
    std::atomic<int> stalled_{0};
    std::atomic<int> unreacted_{0};
};
