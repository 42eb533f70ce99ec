// SpscRing: a fixed ring for one producer thread and one consumer thread that
// never waits and never allocates after construction. The audio thread hands
// records to other threads through it (its pushes to a command queue, and the
// owned data it must not free itself).
//
// The producer writes a slot and then publishes it by advancing the write
// index (release); the consumer sees the index (acquire) before it reads the
// slot, and hands the slot back by advancing the read index. Slots between the
// two indices belong to the consumer, which may read and change them.
#pragma once

#include <atomic>
#include <vector>

template <typename T>
class SpscRing {
public:
    // Holds at most capacity - 1 values; a capacity below 2 holds none.
    explicit SpscRing(int capacity)
        : capacity_(capacity < 2 ? 1 : capacity), slots_(static_cast<size_t>(capacity_)) {}

    SpscRing(const SpscRing&) = delete;
    SpscRing& operator=(const SpscRing&) = delete;

    // Producer: copies the value in; false when the ring is full.
    bool push(const T& value) {
        const int write = write_.load(std::memory_order_relaxed);
        const int after = next(write);
        if (after == read_.load(std::memory_order_acquire)) return false;
        slots_[write] = value;
        write_.store(after, std::memory_order_release);
        return true;
    }

    // Consumer: the oldest value, or null when the ring is empty.
    T* front() {
        const int read = read_.load(std::memory_order_relaxed);
        if (read == write_.load(std::memory_order_acquire)) return nullptr;
        return &slots_[read];
    }

    // Consumer: removes the oldest value (after front gave one), leaving its
    // slot reset for the producer.
    void popFront() {
        const int read = read_.load(std::memory_order_relaxed);
        slots_[read] = T{};
        read_.store(next(read), std::memory_order_release);
    }

    // Consumer: visits every queued value, oldest first.
    template <typename Visit>
    void forEach(Visit visit) {
        const int write = write_.load(std::memory_order_acquire);
        for (int i = read_.load(std::memory_order_relaxed); i != write; i = next(i)) {
            visit(slots_[i]);
        }
    }

    // The number of queued values (a snapshot).
    int size() const {
        const int queued =
            write_.load(std::memory_order_acquire) - read_.load(std::memory_order_acquire);
        return queued < 0 ? queued + capacity_ : queued;
    }

private:
    int next(int index) const { return index + 1 == capacity_ ? 0 : index + 1; }

    int capacity_;
    std::vector<T> slots_;
    std::atomic<int> write_{0};
    std::atomic<int> read_{0};
};
