// Timer_c: the framework's periodic callback. The engine uses one as its idle
// timer when the host drives no idle calls. Each Timer_c owns one thread of its
// own on which the callback runs; stopping or destroying the object ends that
// thread, so any number of timers can be started and stopped over a session.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "framework/base/files/tool.h"

class Timer_c : public Tool_c {
public:
    // Called every period with the user data, kTimerMessage, the timer's id and
    // the millisecond clock at the call.
    using Callback = void (*)(void* userData, unsigned message, unsigned timerId, uint32_t timeMs);

    // The message value every call carries.
    static constexpr unsigned kTimerMessage = 0x0113;
    static constexpr int kDefaultPeriodMs = 50;
    // Shorter periods are raised to this: idle work needs no more, and a zero
    // period would only spin.
    static constexpr int kMinPeriodMs = 10;

    Timer_c();
    ~Timer_c() override;

    Timer_c(const Timer_c&) = delete;
    Timer_c& operator=(const Timer_c&) = delete;

    // Starts calling `callback` every `periodMs` on the timer's own thread; a
    // timer already running is stopped first. A null callback gives a timer
    // that runs and calls nothing. False (and not running) when no thread
    // could be started.
    bool start(Callback callback, int periodMs, void* userData);
    // Ends the timer. Waits for a callback in progress to return, except when
    // called from inside that callback, which then ends the timer once it returns.
    void stop();

    // Read by the engine's watchdog from the audio thread.
    bool isRunning() const { return running_.load(); }
    int getPeriod() const;
    // The id of the latest start; 0 before the first.
    unsigned getTimerId() const;
    // True on the thread of any timer: code that may only run on the host's
    // own threads (callbacks into the host) asks it.
    static bool isTimerThread();

private:
    struct Run;

    std::thread takeThreadLocked();
    static void finishThread(std::thread thread);
    static void runTimer(std::shared_ptr<Run> run);

    mutable std::mutex control_;
    std::shared_ptr<Run> run_;
    std::thread thread_;
    int periodMs_ = kDefaultPeriodMs;
    unsigned timerId_ = 0;
    std::atomic<bool> running_{false};
};
