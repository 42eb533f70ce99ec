// Timer_c: calls on the timer's own thread, stop, restart, and the cases where
// the callback itself stops or restarts the timer.
#include "framework/base/threads/timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/wait_until.h"

namespace {

using namespace std::chrono_literals;

// Generous bound for waiting on calls that come every few milliseconds.
constexpr auto kPatience = 20s;

// What a callback saw, shared with the test thread.
struct Probe {
    // Every field below is written by record under this mutex and read by the test through
    // waitForCalls and callCount.
    std::mutex mutex;
    std::condition_variable changed;
    int calls = 0;
    std::thread::id thread;
    void* userData = nullptr;
    unsigned message = 0;
    unsigned timerId = 0;
    // Set only by the tests whose callbacks stop or restart the timer; record never touches it.
    Timer_c* timer = nullptr;

    // Waits at most kPatience and returns false on timeout, so ASSERT_TRUE fails instead of
    // hanging; the predicate also covers calls that arrived before the wait began.
    bool waitForCalls(int count) {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, kPatience, [&] { return calls >= count; });
    }
    int callCount() {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

// Matches the timer's callback signature and ignores the last argument; userData must point to a
// live Probe.
void record(void* userData, unsigned message, unsigned timerId, uint32_t) {
    auto* probe = static_cast<Probe*>(userData);
    std::lock_guard<std::mutex> lock(probe->mutex);
    ++probe->calls;
    probe->thread = std::this_thread::get_id();
    probe->userData = userData;
    probe->message = message;
    probe->timerId = timerId;
    // Wakes every waiter; each one checks its own count again.
    probe->changed.notify_all();
}

TEST(TimerTest, NewTimerIsIdle) {
    Timer_c timer;
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.getPeriod(), Timer_c::kDefaultPeriodMs);
    EXPECT_EQ(timer.getTimerId(), 0u);
    // A stop on a timer that never started must leave it idle.
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
}

TEST(TimerTest, CallsBackOnItsOwnThreadWithUserData) {
    // The probe is declared before the timer, so the timer is destroyed first and no late callback
    // writes into a destroyed probe.
    Probe probe;
    Timer_c timer;
    ASSERT_TRUE(timer.start(record, 10, &probe));
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(timer.getPeriod(), 10);
    // Waiting for three calls shows that the timer repeats instead of firing once.
    ASSERT_TRUE(probe.waitForCalls(3));
    timer.stop();
    EXPECT_FALSE(timer.isRunning());
    EXPECT_NE(probe.thread, std::this_thread::get_id());
    EXPECT_EQ(probe.userData, &probe);
    EXPECT_EQ(probe.message, Timer_c::kTimerMessage);
    // The id in the call must equal the one the timer reports, and it differs from the 0 that a
    // new timer reports.
    EXPECT_EQ(probe.timerId, timer.getTimerId());
    EXPECT_NE(probe.timerId, 0u);
}

TEST(TimerTest, StopEndsTheCalls) {
    Probe probe;
    Timer_c timer;
    ASSERT_TRUE(timer.start(record, 10, &probe));
    ASSERT_TRUE(probe.waitForCalls(1));
    timer.stop();
    // Counted after stop returns: over 50 ms, which is five 10 ms periods, the count must not
    // grow.
    const int afterStop = probe.callCount();
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(probe.callCount(), afterStop);
}

TEST(TimerTest, RestartAfterStopCallsAgainWithNewId) {
    Probe probe;
    Timer_c timer;
    // Each of the six rounds needs one new call after a fresh start, so a start after a stop that
    // failed to fire would time out.
    for (int round = 1; round <= 6; ++round) {
        ASSERT_TRUE(timer.start(record, 10, &probe)) << "start " << round;
        const unsigned id = timer.getTimerId();
        ASSERT_TRUE(probe.waitForCalls(probe.callCount() + 1));
        timer.stop();
        // The latest call carried the id read right after this round's start.
        EXPECT_EQ(probe.timerId, id);
    }
    EXPECT_FALSE(timer.isRunning());
}

TEST(TimerTest, StartWhileRunningReplacesTheTimer) {
    Probe first, second;
    Timer_c timer;
    ASSERT_TRUE(timer.start(record, 10, &first));
    ASSERT_TRUE(first.waitForCalls(1));
    ASSERT_TRUE(timer.start(record, 10, &second));
    // Sampled after the second start: while the second probe gets two calls, the first probe must
    // gain none.
    const int firstCalls = first.callCount();
    ASSERT_TRUE(second.waitForCalls(2));
    EXPECT_EQ(first.callCount(), firstCalls);
}

TEST(TimerTest, NullCallbackRunsAndCallsNothing) {
    Timer_c timer;
    // A null callback with null user data still counts as a started timer; 30 ms lets about three
    // periods pass.
    EXPECT_TRUE(timer.start(nullptr, 10, nullptr));
    std::this_thread::sleep_for(30ms);
    EXPECT_TRUE(timer.isRunning());
    timer.stop();
}

TEST(TimerTest, PeriodBelowMinimumStillCalls) {
    Probe probe;
    Timer_c timer;
    // A period of 0 is accepted, and calls still arrive.
    ASSERT_TRUE(timer.start(record, 0, &probe));
    ASSERT_TRUE(probe.waitForCalls(2));
}

void stopFromInside(void* userData, unsigned message, unsigned timerId, uint32_t time) {
    auto* probe = static_cast<Probe*>(userData);
    // The stop comes before record, so by the time the test sees one call, stop has already
    // returned inside the callback.
    probe->timer->stop();
    record(userData, message, timerId, time);
}

TEST(TimerTest, StopFromInsideCallbackDoesNotDeadlock) {
    Probe probe;
    Timer_c timer;
    // Must be set before start, because the first callback reads it.
    probe.timer = &timer;
    ASSERT_TRUE(timer.start(stopFromInside, 10, &probe));
    ASSERT_TRUE(probe.waitForCalls(1));
    EXPECT_FALSE(timer.isRunning());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(probe.callCount(), 1);
}

void restartFromInside(void* userData, unsigned message, unsigned timerId, uint32_t time) {
    auto* probe = static_cast<Probe*>(userData);
    record(userData, message, timerId, time);
    // Call 1 and call 2 each restart the timer; call 3 does not. A fourth call can therefore only
    // come from the timer started by call 2, which is still running.
    if (probe->callCount() < 3) probe->timer->start(restartFromInside, 10, userData);
}

TEST(TimerTest, RestartFromInsideCallbackKeepsCalling) {
    Probe probe;
    Timer_c timer;
    probe.timer = &timer;
    ASSERT_TRUE(timer.start(restartFromInside, 10, &probe));
    ASSERT_TRUE(probe.waitForCalls(4));
    timer.stop();
}

// A callback that blocks until the test lets it return.
struct Gate {
    // The mutex guards entered and open; returned is atomic because the stopper thread reads it
    // without the mutex.
    std::mutex mutex;
    std::condition_variable changed;
    bool entered = false;
    bool open = false;
    std::atomic<bool> returned{false};
};

void waitAtGate(void* userData, unsigned, unsigned, uint32_t) {
    auto* gate = static_cast<Gate*>(userData);
    std::unique_lock<std::mutex> lock(gate->mutex);
    gate->entered = true;
    gate->changed.notify_all();
    // The wait releases the mutex, so the test can set open; the predicate catches an open that
    // came before the wait.
    gate->changed.wait(lock, [gate] { return gate->open; });
    gate->returned = true;
}

TEST(TimerTest, StopWaitsForRunningCallback) {
    Gate gate;
    Timer_c timer;
    ASSERT_TRUE(timer.start(waitAtGate, 10, &gate));
    {
        std::unique_lock<std::mutex> lock(gate.mutex);
        // The test goes on only once the callback is blocked, so stop is called while a callback
        // is running.
        ASSERT_TRUE(gate.changed.wait_for(lock, kPatience, [&] { return gate.entered; }));
    }
    std::atomic<bool> returnedBeforeStopEnded{false};
    // Stop runs on its own thread because it is expected to block until the callback returns; on
    // the test thread it would block before the gate could open.
    std::thread stopper([&] {
        timer.stop();
        // Read right after stop returns, so it is true only if stop waited for the callback.
        returnedBeforeStopEnded = gate.returned.load();
    });
    // The gate opens only once the stop has begun (the timer counts as
    // stopped from its start), so the stop certainly meets the callback.
    EXPECT_TRUE(test_support::waitUntil([&timer] { return !timer.isRunning(); }));
    {
        std::lock_guard<std::mutex> lock(gate.mutex);
        // Set under the mutex, so the waiting callback cannot miss it between checking the
        // predicate and sleeping.
        gate.open = true;
    }
    gate.changed.notify_all();
    stopper.join();
    EXPECT_TRUE(returnedBeforeStopEnded);
}

TEST(TimerTest, DestroyWhileRunning) {
    Probe probe;
    auto timer = std::make_unique<Timer_c>();
    ASSERT_TRUE(timer->start(record, 10, &probe));
    ASSERT_TRUE(probe.waitForCalls(2));
    // Destroys the timer while it is running; afterwards the count must stay the same for 30 ms.
    timer.reset();
    const int afterDestroy = probe.callCount();
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(probe.callCount(), afterDestroy);
}

TEST(TimerTest, ManyTimersAtOnce) {
    constexpr int kTimers = 8;
    // Probes come before timers, so all eight running timers are destroyed before the probes their
    // callbacks write.
    Probe probes[kTimers];
    Timer_c timers[kTimers];
    for (int i = 0; i < kTimers; ++i) ASSERT_TRUE(timers[i].start(record, 10, &probes[i]));
    // EXPECT rather than ASSERT, so every probe gets checked even if one of them times out.
    for (auto& probe : probes) EXPECT_TRUE(probe.waitForCalls(2));
}

}  // namespace
