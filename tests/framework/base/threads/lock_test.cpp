// Lock_c: waits, tries, recursion and releases from threads that do not hold it.
#include "framework/base/threads/lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Holds a lock on its own thread until told to let go.
class Holder {
public:
    // The constructor waits on the taken_ future, so tookIt holds the thread's lock() result
    // before any test reads it.
    explicit Holder(Lock_c& lock) {
        thread_ = std::thread([this, &lock] {
            taken_.set_value(lock.lock());
            release_.get_future().wait();
            lock.unlock();
        });
        tookIt = taken_.get_future().get();
    }
    // Lets go and joins, so a test that never calls letGo still ends the holder thread.
    ~Holder() {
        letGo();
        thread_.join();
    }
    // released_ keeps set_value from running twice on the same promise, which would throw
    // std::future_error.
    void letGo() {
        if (!released_) release_.set_value();
        released_ = true;
    }

    bool tookIt = false;

private:
    std::promise<bool> taken_;
    std::promise<void> release_;
    bool released_ = false;
    std::thread thread_;
};

// std::launch::async runs the try on another thread and get waits for it; a successful take is
// released at once so the lock is left as it was.
bool tryFromOtherThread(Lock_c& lock) {
    return std::async(std::launch::async,
                      [&lock] {
                          const bool taken = lock.tryLock();
                          if (taken) lock.unlock();
                          return taken;
                      })
        .get();
}

TEST(LockTest, LockAndUnlockOnFreeLock) {
    Lock_c lock;
    EXPECT_TRUE(lock.lock());
    EXPECT_TRUE(lock.isHeldByCaller());
    lock.unlock();
    EXPECT_FALSE(lock.isHeldByCaller());
    EXPECT_TRUE(tryFromOtherThread(lock));
}

TEST(LockTest, TryOnHeldLockFails) {
    Lock_c lock;
    Holder holder(lock);
    ASSERT_TRUE(holder.tookIt);
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(lock.isHeldByCaller());
}

// The holder lets go after 100 ms, within the wait of lock(), so the waiting take succeeds.
TEST(LockTest, WaitSucceedsWhenHolderReleasesInTime) {
    Lock_c lock;
    Holder holder(lock);
    ASSERT_TRUE(holder.tookIt);
    std::thread releaser([&holder] {
        std::this_thread::sleep_for(100ms);
        holder.letGo();
    });
    EXPECT_TRUE(lock.lock());
    lock.unlock();
    releaser.join();
}

// With the default wait, lock() gives up and returns false only once at least Lock_c::kWait has
// passed.
TEST(LockTest, WaitTimesOutAfterFiveSeconds) {
    Lock_c lock;
    Holder holder(lock);
    ASSERT_TRUE(holder.tookIt);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_FALSE(lock.lock());
    EXPECT_GE(std::chrono::steady_clock::now() - begin, Lock_c::kWait);
    EXPECT_FALSE(lock.isHeldByCaller());
}

// The 1 ms wait keeps the test fast; only lock() calls that time out are counted, tryLock failures
// and later successes are not.
TEST(LockTest, ShortenedWaitTimesOutAndIsCounted) {
    Lock_c lock(1ms);
    EXPECT_EQ(lock.timedOutWaits(), 0u);
    {
        Holder holder(lock);
        ASSERT_TRUE(holder.tookIt);
        EXPECT_FALSE(lock.tryLock());  // a failed attempt is no wait
        EXPECT_FALSE(lock.lock());
        EXPECT_FALSE(lock.lock());
        EXPECT_EQ(lock.timedOutWaits(), 2u);
    }  // released, its thread ended
    EXPECT_TRUE(lock.lock());
    lock.unlock();
    EXPECT_EQ(lock.timedOutWaits(), 2u);
}

// lock, tryLock and lock make three takes by one thread; two unlocks leave one, so another thread
// still cannot take the lock.
TEST(LockTest, RecursiveTakeNeedsAsManyUnlocks) {
    Lock_c lock;
    ASSERT_TRUE(lock.lock());
    ASSERT_TRUE(lock.tryLock());
    ASSERT_TRUE(lock.lock());
    lock.unlock();
    lock.unlock();
    EXPECT_FALSE(tryFromOtherThread(lock));
    lock.unlock();
    EXPECT_TRUE(tryFromOtherThread(lock));
}

// A holder that lets the lock go for a while releases every take at once
// and takes as many back, however long another thread keeps it meanwhile.
TEST(LockTest, AllTakesAreLetGoAndTakenBackPastTimeOuts) {
    // unlockAll returns how many takes it released, 2 here and 0 on a lock not held;
    // lockUntilHeld(2) keeps retrying past time-outs and then holds two takes again, and the test
    // waits for three time-outs so the taker has certainly retried while the holder kept the lock.
    Lock_c lock(1ms);
    ASSERT_TRUE(lock.lock());
    ASSERT_TRUE(lock.lock());
    EXPECT_EQ(lock.unlockAll(), 2u);
    EXPECT_EQ(lock.unlockAll(), 0u);
    std::atomic<bool> retaken{false};
    {
        Holder holder(lock);
        ASSERT_TRUE(holder.tookIt);
        std::thread taker([&] { retaken = lock.lockUntilHeld(2) && lock.unlockAll() == 2u; });
        while (lock.timedOutWaits() < 3u) std::this_thread::yield();
        EXPECT_FALSE(retaken.load());
        holder.letGo();
        taker.join();
    }
    EXPECT_TRUE(retaken.load());
    Lock_c none{Lock_c::NoMutex{}};
    EXPECT_FALSE(none.lockUntilHeld());
}

// Unlocks from a thread that does not hold the lock are ignored, so the holder keeps it.
TEST(LockTest, ForeignUnlockLeavesLockHeld) {
    Lock_c lock;
    Holder holder(lock);
    ASSERT_TRUE(holder.tookIt);
    lock.unlock();
    lock.unlock();
    EXPECT_FALSE(lock.tryLock());
    EXPECT_FALSE(tryFromOtherThread(lock));
    holder.letGo();
}

// Unlocking a free lock leaves no debt: a single take and a single unlock still balance
// afterwards.
TEST(LockTest, UnlockOfFreeLockChangesNothing) {
    Lock_c lock;
    lock.unlock();
    ASSERT_TRUE(lock.lock());
    EXPECT_FALSE(tryFromOtherThread(lock));
    lock.unlock();
    EXPECT_TRUE(tryFromOtherThread(lock));
}

// A lock built with NoMutex fails every take and ignores unlock.
TEST(LockTest, LockWithoutMutexAnswersFalse) {
    Lock_c lock{Lock_c::NoMutex{}};
    EXPECT_FALSE(lock.lock());
    EXPECT_FALSE(lock.tryLock());
    lock.unlock();
    EXPECT_FALSE(lock.isHeldByCaller());
    EXPECT_FALSE(lock.lock());
}

// Destroys a lock its caller still holds twice; the test only checks this ends without a crash.
TEST(LockTest, DestroyingHeldLockIsSafe) {
    auto lock = std::make_unique<Lock_c>();
    ASSERT_TRUE(lock->lock());
    ASSERT_TRUE(lock->lock());
    lock.reset();
}

// inside counts the threads between lock and unlock, so any entry that finds it above zero marks
// an overlap; 3 threads times 2000 rounds give 6000.
TEST(LockTest, ExcludesOtherThreads) {
    Lock_c lock;
    int counter = 0;
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    auto work = [&] {
        for (int i = 0; i < 2000; ++i) {
            ASSERT_TRUE(lock.lock());
            if (inside.fetch_add(1) != 0) overlapped = true;
            ++counter;
            inside.fetch_sub(1);
            lock.unlock();
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counter, 6000);
}

}  // namespace
