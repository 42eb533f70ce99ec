// SharedValue: one plain value that one thread writes while another reads it
// (a setting the host rewrites while the audio thread plays from it). Each
// read sees a whole value, the last one written or an earlier one; nothing
// orders it against other memory, so it costs what a plain read and write
// cost. Where a reader must see several values change together, a hand-over
// does that, not this.
#pragma once

#include <atomic>

template <typename T>
class SharedValue {
public:
    SharedValue() = default;
    explicit SharedValue(T value) : value_(value) {}
    SharedValue(const SharedValue&) = delete;
    SharedValue& operator=(const SharedValue&) = delete;

    T get() const { return value_.load(std::memory_order_relaxed); }
    void set(T value) { value_.store(value, std::memory_order_relaxed); }
    operator T() const { return get(); }
    SharedValue& operator=(T value) {
        set(value);
        return *this;
    }

private:
    std::atomic<T> value_{};
};
