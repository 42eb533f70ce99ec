// Zones made in code for the waveform views' tests: a square wave of a given
// length and rate, and a thread that holds a zone's lock until told.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "sound/sources/samples/wave_sample.h"

namespace widgets_test {

// A mono zone whose frames alternate between +level and -level every `period` frames.
inline void fillSquare(WaveSample_c& zone, int frames, int rate, float level = 0.8f,
                       int period = 50) {
    float* left = nullptr;
    float* right = nullptr;
    if (frames > 0 && zone.allocateData(frames, 1, &left, &right))
        for (int i = 0; i < frames; ++i) left[i] = (i / period) % 2 ? -level : level;
    zone.setRenderedFormat(rate, 16);
}

// Holds the zone's lock on another thread from construction to destruction.
class ZoneHolder {
public:
    explicit ZoneHolder(WaveSample_c& zone)
        : thread_([this, &zone] {
              zone.lock.lock();
              std::unique_lock<std::mutex> guard(mutex_);
              held_ = true;
              changed_.notify_all();
              changed_.wait(guard, [this] { return release_; });
              zone.lock.unlock();
          }) {
        std::unique_lock<std::mutex> guard(mutex_);
        changed_.wait(guard, [this] { return held_; });
    }
    ~ZoneHolder() {
        {
            std::lock_guard<std::mutex> guard(mutex_);
            release_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    ZoneHolder(const ZoneHolder&) = delete;
    ZoneHolder& operator=(const ZoneHolder&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool release_ = false;
    std::thread thread_;
};

// A view that records which frames its columns read.
template <class View>
class ColumnSpy : public View {
public:
    using View::View;
    void computeColumnPeaks(const float* data, int64_t first, int64_t last,
                            int32_t column) override {
        lowest = std::min(lowest, first);
        highest = std::max(highest, std::max(first, last));
        View::computeColumnPeaks(data, first, last, column);
    }
    int64_t lowest = INT64_MAX, highest = INT64_MIN;
};

}  // namespace widgets_test
