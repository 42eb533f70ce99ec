// GrooveStandIn: what the instrument hands each loop slicer until the groove
// players exist. It keeps the notes a slicer writes for its loop (in time
// order), the loop's length in bars and the channel its notes are locked to,
// so a loop slot is complete and its groove can be read back, but it plays
// nothing.
#pragma once

#include <algorithm>
#include <vector>

#include "sound/sources/slicing/slice_hosts.h"

class GrooveStandIn final : public SliceGroove_i {
public:
    struct Event {
        int ticks;
        int status;
        int channel;
        int key;
        int velocity;
        bool operator==(const Event&) const = default;
    };

    void clearEvents() override { events_.clear(); }
    void addEvent(int ticks, int status, int channel, int key, int velocity) override {
        const Event event{ticks, status, channel, key, velocity};
        const auto later = std::upper_bound(events_.begin(), events_.end(), ticks,
                                            [](int t, const Event& e) { return t < e.ticks; });
        events_.insert(later, event);
    }
    void alignEvents() override {
        if (events_.empty()) return;
        const int first = events_.front().ticks;
        for (Event& e : events_) e.ticks -= first;
    }
    void setLoopBars(int bars) override { bars_ = bars; }
    // "Flag Channel Lock" and "Channel to lock": the groove's notes go out on
    // this channel (0..15, 16 every channel) while locked.
    void setChannelLock(bool on, int channel) {
        channelLocked_ = on;
        lockedChannel_ = channel;
    }

    const std::vector<Event>& events() const { return events_; }
    int loopBars() const { return bars_; }
    bool channelLocked() const { return channelLocked_; }
    int lockedChannel() const { return lockedChannel_; }

private:
    std::vector<Event> events_;
    int bars_ = 1;
    bool channelLocked_ = false;
    int lockedChannel_ = 0;
};
