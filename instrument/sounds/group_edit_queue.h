// GroupEditQueue: group edits a controller assignment asked for on the audio
// thread, kept for the idle path, which walks the group's sounds. One writer
// (the audio thread) and one reader (the idle path); a full queue drops the
// edit rather than wait.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

struct GroupEdit {
    int id = 0;
    int sound = 0;
    float delta = 0.0f;
};

class GroupEditQueue {
public:
    static constexpr uint32_t kCapacity = 64;

    // False when the queue is full.
    bool push(const GroupEdit& edit) {
        const uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= kCapacity) return false;
        edits_[tail % kCapacity] = edit;
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }
    bool pop(GroupEdit* edit) {
        const uint32_t head = head_.load(std::memory_order_relaxed);
        if (head == tail_.load(std::memory_order_acquire)) return false;
        *edit = edits_[head % kCapacity];
        head_.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<GroupEdit, kCapacity> edits_{};
    std::atomic<uint32_t> head_{0};
    std::atomic<uint32_t> tail_{0};
};
