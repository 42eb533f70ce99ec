// Tests of the library's process-wide objects: their contents at load and the
// bitmap-table lock's take.
#include "framework/base/threads/process_globals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// processGlobals returns the same object each call; step times size equal to 1 means the step is
// 1/512.
TEST(ProcessGlobalsTest, HoldsTheConstantsAtLoad) {
    ProcessGlobals& g = processGlobals();
    EXPECT_EQ(g.padSampleBrowserName, "PadSampleBrowser");
    EXPECT_EQ(g.loopSampleBrowserName, "LoopSampleBrowser");
    EXPECT_FLOAT_EQ(g.delaySineTableSize, 512.0f);
    EXPECT_FLOAT_EQ(g.delaySineTableStep * g.delaySineTableSize, 1.0f);
    EXPECT_EQ(&g, &processGlobals());
}

// librarian maps each kind to the member of the same name, by reference.
TEST(ProcessGlobalsTest, KindsReachTheirOwnStores) {
    ProcessGlobals& g = processGlobals();
    EXPECT_EQ(&g.librarian(LibrarianKind::kKit), &g.kit);
    EXPECT_EQ(&g.librarian(LibrarianKind::kLoop), &g.loop);
    EXPECT_EQ(&g.librarian(LibrarianKind::kMidiGroove), &g.midiGroove);
    EXPECT_EQ(&g.librarian(LibrarianKind::kPad), &g.pad);
}

// The folder list is cleared again before its lock is released, so later users still find it
// empty.
TEST(ProcessGlobalsTest, SharedListsStartEmptyAndTheirLocksWork) {
    ProcessGlobals& g = processGlobals();
    ASSERT_TRUE(g.sharedUserSampleFoldersLock.lock());
    EXPECT_TRUE(g.sharedUserSampleFolders.empty());
    g.sharedUserSampleFolders.push_back({"/samples/mine", "Mine"});
    EXPECT_EQ(g.sharedUserSampleFolders.front().name, "Mine");
    g.sharedUserSampleFolders.clear();
    g.sharedUserSampleFoldersLock.unlock();
    ASSERT_TRUE(g.sharedSearchFoldersLock.tryLock());
    EXPECT_TRUE(g.sharedSearchFolders.empty());
    g.sharedSearchFoldersLock.unlock();
}

// lockSharedBitmapTable takes sharedBitmapTableLock: another thread's tryLock fails while it is
// held, and after unlockSharedBitmapTable another thread can take and release it.
TEST(ProcessGlobalsTest, BitmapTableLockIsTakenAndReleased) {
    ASSERT_TRUE(lockSharedBitmapTable());
    bool otherGot = true;
    std::thread([&] { otherGot = processGlobals().sharedBitmapTableLock.tryLock(); }).join();
    EXPECT_FALSE(otherGot);
    unlockSharedBitmapTable();
    std::thread([&] {
        otherGot = lockSharedBitmapTable();
        unlockSharedBitmapTable();
    }).join();
    EXPECT_TRUE(otherGot);
}

// lockWhileMutexExists reads the lock through an atomic pointer and returns false rather than
// retrying when the lock has no mutex.
TEST(ProcessGlobalsTest, RetryStopsWhenTheLockHasNoMutex) {
    Lock_c noMutex{Lock_c::NoMutex{}};
    std::atomic<Lock_c*> pointer{&noMutex};
    EXPECT_FALSE(lockWhileMutexExists(pointer));  // returns instead of spinning
}

// A null pointer means no lock, so the retry returns false at once.
TEST(ProcessGlobalsTest, RetryStopsWhenTheLockIsGone) {
    std::atomic<Lock_c*> pointer{nullptr};
    EXPECT_FALSE(lockWhileMutexExists(pointer));
}

// The holder keeps the lock until the take has timed out twice, so the take
// certainly waits, times out and tries again, however the threads are run.
TEST(ProcessGlobalsTest, RetryWaitsForTheHolder) {
    // The 1 ms wait makes each time-out quick; returned lets the holder stop waiting if the take
    // returns early, so the test cannot hang.
    Lock_c lock(std::chrono::milliseconds(1));
    std::atomic<Lock_c*> pointer{&lock};
    std::atomic<bool> held{false};
    std::atomic<bool> returned{false};
    std::thread holder([&] {
        lock.lock();
        held = true;
        while (lock.timedOutWaits() < 2 && !returned) std::this_thread::yield();
        lock.unlock();
    });
    while (!held) std::this_thread::yield();
    const bool taken = lockWhileMutexExists(pointer);
    returned = true;
    EXPECT_TRUE(taken);
    EXPECT_GE(lock.timedOutWaits(), 2u);
    // Releases the take lockWhileMutexExists got for this thread before joining the holder.
    lock.unlock();
    holder.join();
}

}  // namespace
