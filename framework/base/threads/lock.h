// Lock_c: the one mutual-exclusion object of the engine. It wraps a recursive,
// thread-owned mutex and offers a bounded wait (5000 ms), a wait-free attempt for
// the audio thread, and a release that only the holding thread can perform.
// Every policy (skip, retry, give up) lies with the caller; Lock_c never logs.
#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

class Lock_c final {
public:
    // The longest time `lock` waits for another thread to release the mutex.
    static constexpr std::chrono::milliseconds kWait{5000};

    // Tag for a lock that has no mutex, as when the system refused to make one:
    // such a lock answers false to every take and ignores every release.
    struct NoMutex {};

    Lock_c() = default;
    explicit Lock_c(NoMutex) : hasMutex_(false) {}
    // A lock whose `lock` waits at most `wait`: tests shorten the wait to see
    // what callers do after a time-out without waiting five seconds.
    explicit Lock_c(std::chrono::milliseconds wait) : waitMs_(wait.count()) {}
    // A lock still held by the destroying thread is released first, so the
    // mutex is never destroyed while locked.
    ~Lock_c();

    Lock_c(const Lock_c&) = delete;
    Lock_c& operator=(const Lock_c&) = delete;

    // Waits at most kWait (or the wait it was made with); true when the mutex
    // was taken (again, when the calling thread already holds it), false on
    // time-out or without a mutex.
    bool lock();
    // Takes the mutex only when it is free at once or already held by the
    // calling thread; never waits, so it is the one take allowed on the audio path.
    bool tryLock();
    // Releases one take of the calling thread. A thread that does not hold the
    // mutex changes nothing, so a stray release cannot free another's lock.
    void unlock();
    // Releases every take of the calling thread at once and answers how many
    // there were (0 when it holds none), for a holder that lets the lock go
    // for a while and takes it again as often.
    unsigned unlockAll();
    // Takes the mutex `takes` times, waiting again after each time-out, for
    // a holder that let it go with unlockAll (or must have it at any cost)
    // while no other holder waits for it without a bound. False only
    // without a mutex.
    bool lockUntilHeld(unsigned takes = 1);
    // The wait of later takes; tests shorten it to see what callers do after
    // a time-out without waiting five seconds.
    void setWait(std::chrono::milliseconds wait) { waitMs_.store(wait.count()); }

    // True when the calling thread holds the mutex.
    bool isHeldByCaller() const;
    // False for a lock whose mutex could not be made: every take fails.
    bool hasMutex() const { return hasMutex_; }
    // How many waits of `lock` ended without the mutex, for any thread.
    unsigned timedOutWaits() const { return timedOutWaits_.load(std::memory_order_relaxed); }

private:
    void noteTaken();

    bool hasMutex_ = true;
    std::atomic<std::chrono::milliseconds::rep> waitMs_{kWait.count()};
    std::atomic<unsigned> timedOutWaits_{0};
    std::recursive_timed_mutex mutex_;
    // Written only by the holder while it holds the mutex; read by any thread,
    // which can see its own id there only when it is the holder.
    std::atomic<std::thread::id> owner_{};
    std::atomic<unsigned> depth_{0};
};
