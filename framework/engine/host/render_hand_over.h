// RenderHandOver: how another thread takes rendering away from the audio
// thread while it replaces what blocks read (a resume's reset, a bank load,
// a new block size). Any number of holders may overlap, on one thread or on
// several: rendering stays off until the last of them has ended, so no
// holder's end gives rendering back while another still changes the state.
//
// The audio thread's side is the render depth: a block (or an event list)
// raises it before it asks whether a hand-over holds, so a holder that has
// raised its count and then sees the depth at 0 knows no block is rendering
// and none will start until it ends. A host that renders blocks back to back
// (an offline bounce, a busy machine) leaves the depth at 0 only for an
// instant, which a sleeping holder would rarely see: the last entry out also
// counts a gap, in the same atomic step, and a holder that sees a gap newer
// than its count knows every entry it waited for has ended.
//
// Part holds are the narrower hand-over of one part's program or parameter
// lock (a program install, an effect exchange, a parameter write from
// another thread). A block on the audio thread may render its parts without
// trying their locks while no part is held: it raises the free depth and
// then reads the holders. A thread about to take such a lock counts itself
// first and then waits until no free block is in progress, so every later
// block tries the locks as before.
//
// Every wait is for one block at most, and bounded as a lock's wait is. A
// block that has not ended by then is stuck (in a host callback that waits
// for the waiting thread, say): the wait gives up and says so, and its
// holder then changes nothing, since the stuck block would read the change
// half-made, or freed, when it goes on.
#pragma once

#include <atomic>
#include <cstdint>

class RenderHandOver {
public:
    static constexpr uint32_t kSleepMs = 30;
    // A part holder waits one block at most, so it looks again sooner.
    static constexpr uint32_t kPartSleepMs = 1;
    // The longest wait for a block, as long as a lock waits.
    static constexpr uint32_t kLongestWaitMs = 5000;

    // The audio thread's entry into and exit from a block or event list.
    void enterBlock() { entries_.fetch_add(1); }
    void leaveBlock() {
        uint64_t seen = entries_.load();
        while (!entries_.compare_exchange_weak(seen,
                                               depthOf(seen) == 1 ? seen - 1 + kGap : seen - 1)) {
        }
    }
    int depth() const { return static_cast<int>(depthOf(entries_.load())); }

    // True while any holder holds: no block renders.
    bool held() const { return holders_.load() > 0; }
    int holders() const { return holders_.load(); }

    // A new holder counts from here on; blocks that test after this see it.
    void take() { holders_.fetch_add(1); }
    // Sleeps until no block that was in progress at the call is any more;
    // false when one still was after the longest wait. A holder on the audio thread (a host
    // that resumes from inside a block) does not wait: the block in progress
    // is its own, and the audio thread never sleeps.
    bool waitForBlocks() const;
    // True when this was the last holder: rendering may come back.
    bool release() { return holders_.fetch_sub(1) == 1; }

    // The audio thread's entry into a block that leaves the parts' locks
    // untried: true when no part is held, and then leaveFreeBlock follows
    // the block; false when the block must try the locks.
    bool enterFreeBlock() {
        freeDepth_.fetch_add(1);
        if (partHolders_.load() == 0) return true;
        leaveFreeBlock();
        return false;
    }
    // The last free block out marks a quiet point, by which a waiting part
    // holder knows that the block it waits for has ended.
    void leaveFreeBlock() {
        if (freeDepth_.fetch_sub(1) == 1) quietPoints_.fetch_add(1);
    }
    int partHolders() const { return partHolders_.load(); }
    // Counts a part holder and, off the audio thread, waits until no free
    // block is in progress; false when one still was after the longest wait
    // (the count stays until releasePart). A holder on the audio thread does
    // not wait: a block in progress there is its own.
    bool holdPart();
    // Ends a part hold, after its lock was released: a block that finds no
    // part held again starts after the holder is done.
    void releasePart() { partHolders_.fetch_sub(1); }
    // Tests shorten the longest wait to see what holders do when it ends.
    void setLongestWait(uint32_t ms) { longestWaitMs_.store(ms); }

private:
    // The depth in the low half of one word, the count of gaps (the depth
    // falling to 0) in the high half, so that a gap is counted in the same
    // step as the exit that makes it.
    static constexpr uint64_t kGap = uint64_t{1} << 32;
    static uint64_t depthOf(uint64_t entries) { return entries & (kGap - 1); }
    static uint64_t gapsOf(uint64_t entries) { return entries >> 32; }

    std::atomic<int> holders_{0};
    std::atomic<uint64_t> entries_{0};
    std::atomic<int> partHolders_{0};
    std::atomic<int> freeDepth_{0};
    std::atomic<unsigned> quietPoints_{0};
    std::atomic<uint32_t> longestWaitMs_{kLongestWaitMs};
};
