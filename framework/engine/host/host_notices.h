// HostNotices: callbacks into the host (a display update, automation
// notices) asked for on a thread that is not the host's own, the audio
// thread or the idle timer's. They wait here and go out at the next entry
// the host makes on its own thread.
#pragma once

#include <atomic>
#include <mutex>

class HostNotices {
public:
    static constexpr int kMaxAutomations = 8;

    // From any thread, the audio thread included: one flag.
    void requestDisplayUpdate() { displayUpdate_.store(true); }
    // Not on the audio thread. False (the notice dropped) when full.
    bool queueAutomation(int index, float value);
    bool pending() const;
    // On the host's thread: sends what waits, automation notices first in
    // the order queued, then the display update.
    template <typename Automate, typename Display>
    void flush(Automate automate, Display display) {
        Automation taken[kMaxAutomations];
        int count = 0;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            for (; count < automationCount_; ++count) taken[count] = automations_[count];
            automationCount_ = 0;
        }
        for (int i = 0; i < count; ++i) automate(taken[i].index, taken[i].value);
        if (displayUpdate_.exchange(false)) display();
    }

private:
    struct Automation {
        int index = 0;
        float value = 0.0f;
    };
    std::atomic<bool> displayUpdate_{false};
    mutable std::mutex mutex_;
    Automation automations_[kMaxAutomations];
    int automationCount_ = 0;
};
