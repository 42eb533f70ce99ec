// IdleJobs: the work that every idle tick does besides draining the idle
// queue: settings writes the audio thread left, insert selections made on
// the audio thread, and whatever else must not run there. Jobs are added
// once, while the plug-in opens (in the order they are to run), and each
// tick runs all of them under the engine lock, so a job never meets a host
// entry half-way.
//
// Error boxes drained from the idle queue are held here instead: a modal box
// may stay open for long, so it is shown only where no engine lock is held
// (after the tick, or after the host's request that ran the tick).
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/base/threads/cmd_record.h"

class IdleJobs {
public:
    using Job = std::function<void()>;

    IdleJobs() = default;
    // Boxes never shown still free what they own.
    ~IdleJobs() {
        for (CmdRecord& box : boxes_) box.releaseOwned();
    }
    IdleJobs(const IdleJobs&) = delete;
    IdleJobs& operator=(const IdleJobs&) = delete;

    // Not on the audio thread: the list grows here.
    void add(Job job) { jobs_.push_back(std::move(job)); }
    void clear() { jobs_.clear(); }
    // Every job, in the order added; the caller holds the engine lock.
    void runAll() {
        for (Job& job : jobs_) job();
    }
    int count() const { return static_cast<int>(jobs_.size()); }

    // Keeps an error record (with what it owns) for showHeldBoxes.
    void holdBox(const CmdRecord& record) {
        std::lock_guard<std::mutex> guard(boxesMutex_);
        boxes_.push_back(record);
    }
    // Shows every held box, oldest first, and frees what each owned.
    template <typename Show>
    void showHeldBoxes(Show show) {
        std::vector<CmdRecord> taken;
        {
            std::lock_guard<std::mutex> guard(boxesMutex_);
            taken.swap(boxes_);
        }
        for (CmdRecord& box : taken) {
            show(box);
            box.releaseOwned();
        }
    }

private:
    std::vector<Job> jobs_;
    std::mutex boxesMutex_;
    std::vector<CmdRecord> boxes_;
};
