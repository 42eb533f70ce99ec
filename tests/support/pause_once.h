// PauseOnce: a hook that holds the first thread to call it until the test
// lets it go on, so that a test can make certain that another thread acts
// while the first is inside. Later calls pass straight through.
#pragma once

#include <atomic>
#include <future>

class PauseOnce {
public:
    // On the thread to hold: returns at once after the first call.
    void operator()() {
        if (calls_.fetch_add(1) > 0) return;
        inside_.set_value();
        goOn_.get_future().wait();
    }
    // On the test's thread.
    void waitUntilInside() { inside_.get_future().wait(); }
    void letGo() { goOn_.set_value(); }

private:
    std::atomic<int> calls_{0};
    std::promise<void> inside_;
    std::promise<void> goOn_;
};
