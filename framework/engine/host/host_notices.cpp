// HostNotices: the queue of automation notices.
#include "framework/engine/host/host_notices.h"

// At kMaxAutomations (8) queued notices a new one is dropped, not the oldest; flush takes every
// queued notice and sets the count back to 0.
bool HostNotices::queueAutomation(int index, float value) {
    std::lock_guard<std::mutex> guard(mutex_);
    if (automationCount_ >= kMaxAutomations) return false;
    automations_[automationCount_++] = Automation{index, value};
    return true;
}

bool HostNotices::pending() const {
    // The display flag is read first, without the mutex.
    if (displayUpdate_.load()) return true;
    std::lock_guard<std::mutex> guard(mutex_);
    return automationCount_ > 0;
}
