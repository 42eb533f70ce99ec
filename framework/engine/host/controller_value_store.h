// ControllerValueStore: the controller values the audio thread could not
// write when they came, because another thread was writing into the same
// sound, send unit or the globals at that moment. Such a write ends within
// its hand-over, so the value is kept, in arrival order, and written at the
// start of the next block: the last value of a fader move, or a command sent
// once, is never lost to a write beside it. A fixed array made with the
// engine: keeping and writing allocate nothing, and a value that finds the
// store full is refused, as a full command queue refuses a record.
//
// Threads: the audio thread alone keeps and writes the values.
#pragma once

#include <array>

class Lock_c;
class Part_c;

// One controller write as setLinkedParameter takes it, with the lock its
// audio-thread write found held.
struct KeptControllerValue {
    int index = 0;
    Part_c* owner = nullptr;
    int slot = 0;
    int id = 0;
    float value = 0.0f;
    bool grouped = false;
    const Lock_c* guard = nullptr;
};

class ControllerValueStore {
public:
    static constexpr int kCapacity = 256;

    // False when the store is full: the value is lost.
    bool keep(const KeptControllerValue& value);
    // Whether a kept value waits for the guard: a later value of the same
    // guard waits behind it, so that the values of one parameter keep their order.
    bool waitsFor(const Lock_c* guard) const;
    bool empty() const { return count_ == 0; }
    int count() const { return count_; }
    // True while applyInOrder writes: a write that finds its guard held
    // then answers so, and stays where it was, rather than being kept again.
    bool applying() const { return applying_; }
    void clear() { count_ = 0; }

    // Writes each kept value, oldest first, through write(value), which
    // answers false when the value must wait once more. A value whose guard
    // has a value waiting before it waits without being tried.
    template <class Write>
    void applyInOrder(Write write) {
        applying_ = true;
        const int count = count_;
        int waiting = 0;
        for (int i = 0; i < count; ++i) {
            const KeptControllerValue value = values_[i];
            if (waitsAmongFirst(waiting, value.guard) || !write(value)) values_[waiting++] = value;
        }
        count_ = waiting;
        applying_ = false;
    }

private:
    bool waitsAmongFirst(int count, const Lock_c* guard) const;

    std::array<KeptControllerValue, kCapacity> values_{};
    int count_ = 0;
    bool applying_ = false;
};
