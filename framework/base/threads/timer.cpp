// Timer_c: one thread per running timer. What the thread needs (callback, user
// data, period, stop request) lives in a Run record that the thread shares, so
// a timer stopped or destroyed from inside its own callback leaves the thread
// nothing of the object to touch once the callback returns.
#include "framework/base/threads/timer.h"

#include <chrono>
#include <condition_variable>
#include <system_error>

#include "platform/os/clock.h"

namespace {

std::atomic<unsigned> nextTimerId{1};

unsigned newTimerId() {
    unsigned id = nextTimerId.fetch_add(1);
    return id != 0 ? id : nextTimerId.fetch_add(1);
}

}  // namespace

struct Timer_c::Run {
    Callback callback;
    void* userData;
    std::chrono::milliseconds period;
    unsigned timerId;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopRequested = false;
};

Timer_c::Timer_c() = default;

Timer_c::~Timer_c() {
    stop();
}

bool Timer_c::start(Callback callback, int periodMs, void* userData) {
    stop();
    std::thread replaced;
    bool started = false;
    {
        std::lock_guard<std::mutex> guard(control_);
        // Another thread may have started this timer since the stop above.
        replaced = takeThreadLocked();
        periodMs_ = periodMs;
        timerId_ = newTimerId();
        auto run = std::make_shared<Run>();
        run->callback = callback;
        run->userData = userData;
        run->period = std::chrono::milliseconds(periodMs < kMinPeriodMs ? kMinPeriodMs : periodMs);
        run->timerId = timerId_;
        try {
            thread_ = std::thread(runTimer, run);
            run_ = std::move(run);
            started = true;
        } catch (const std::system_error&) {
            started = false;
        }
        running_.store(started);
    }
    finishThread(std::move(replaced));
    return started;
}

void Timer_c::stop() {
    std::thread ended;
    {
        std::lock_guard<std::mutex> guard(control_);
        ended = takeThreadLocked();
    }
    // Joined outside the guard: the callback may itself call stop or start.
    finishThread(std::move(ended));
}

int Timer_c::getPeriod() const {
    std::lock_guard<std::mutex> guard(control_);
    return periodMs_;
}

unsigned Timer_c::getTimerId() const {
    std::lock_guard<std::mutex> guard(control_);
    return timerId_;
}

// Asks the running thread to end and hands it over for joining.
std::thread Timer_c::takeThreadLocked() {
    running_.store(false);
    if (run_) {
        {
            std::lock_guard<std::mutex> runGuard(run_->mutex);
            run_->stopRequested = true;
        }
        run_->wake.notify_all();
        run_.reset();
    }
    return std::move(thread_);
}

// Waits for the thread to end; from inside its own callback it cannot, so the
// thread is let go and ends by itself when the callback returns.
void Timer_c::finishThread(std::thread thread) {
    if (!thread.joinable()) return;
    if (thread.get_id() == std::this_thread::get_id()) {
        thread.detach();
    } else {
        thread.join();
    }
}

namespace {
// Static TLS (initial-exec), as the audio-thread mark: no allocation on a
// thread's first use inside the loaded plug-in.
__attribute__((tls_model("initial-exec"))) thread_local bool tOnTimerThread = false;
}  // namespace

bool Timer_c::isTimerThread() {
    return tOnTimerThread;
}

void Timer_c::runTimer(std::shared_ptr<Run> run) {
    tOnTimerThread = true;
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now() + run->period;
    std::unique_lock<std::mutex> lock(run->mutex);
    for (;;) {
        if (run->wake.wait_until(lock, due, [&run] { return run->stopRequested; })) return;
        lock.unlock();
        if (run->callback) {
            run->callback(run->userData, kTimerMessage, run->timerId, vintrel::os::clockMs());
        }
        lock.lock();
        // Calls missed while a callback ran long are dropped, not caught up.
        due += run->period;
        const auto now = Clock::now();
        if (due < now) due = now + run->period;
    }
}
