// The real-time check itself: what it counts on the audio thread (allocations,
// frees, waiting lock takes) and what it leaves alone (other threads, code
// outside the scope, wait-free takes).
#include "support/realtime_check.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock.h"

namespace {

// Called through volatile pointers so that no optimiser can drop the pairs.
void* (*volatile allocateBytes)(size_t) = std::malloc;
void (*volatile freeBytes)(void*) = std::free;

void allocateAndFreeTwice() {
    freeBytes(allocateBytes(24));
    void* object = ::operator new(24);
    ::operator delete(object);
}

template <typename Work>
void onFreshAudioThread(Work work) {
    std::thread audio([&] {
        AudioThreadScope audioThread;
        work();
    });
    audio.join();
}

TEST(RealtimeCheckTest, CountsMallocAndNewWithTheirFreesInsideTheAudioScope) {
    RealtimeCheck check;
    onFreshAudioThread(allocateAndFreeTwice);
    EXPECT_EQ(check.allocations(), 2u);
    EXPECT_EQ(check.frees(), 2u);
    EXPECT_FALSE(check.clean());
}

TEST(RealtimeCheckTest, LeavesAllocationsOutsideTheScopeUncounted) {
    RealtimeCheck check;
    allocateAndFreeTwice();
    std::thread other(allocateAndFreeTwice);
    other.join();
    onFreshAudioThread([] {
        { AudioThreadScope nested; }
        EXPECT_TRUE(isAudioThread());  // the outer scope still marks the thread
    });
    EXPECT_TRUE(check.clean()) << check.report();
}

TEST(RealtimeCheckTest, CountsEveryWaitingLockTakeEvenOnAFreeLock) {
    Lock_c lock;
    RealtimeCheck check;
    onFreshAudioThread([&] {
        if (lock.tryLock()) lock.unlock();
        EXPECT_TRUE(lock.lock());
        lock.unlock();
    });
    EXPECT_EQ(check.waitingTakes(), 1u);
    EXPECT_EQ(check.allocations(), 0u);
}

TEST(RealtimeCheckTest, StartsFromZeroWhateverWasCountedBefore) {
    onFreshAudioThread(allocateAndFreeTwice);
    RealtimeCheck check;
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
