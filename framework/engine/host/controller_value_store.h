// ControllerValueStore: the controller values the audio thread could not
// write when they came, because another thread was writing into the same
// sound, send unit or the globals at that moment. Such a write ends within
// its hand-over, so the value is kept, in arrival order, and written at the
// start of the next block: the last value of a fader move, or a command sent
// once, is never lost to a write beside it. A fixed array made with the
// engine: keeping and writing allocate nothing, and a value that finds the
// store full is refused, as a full command queue refuses a record, and
// counted for the idle side to trace.
//
// Threads: the audio thread alone keeps and writes the values; the count of
// refused values is read by the idle side.
#pragma once

#include <array>
#include <atomic>

class Lock_c;
class Part_c;

// One audio-thread write that waits for the next block: a controller's, as
// setLinkedParameter takes it, or one passed on from a write (a value link's,
// a host write's), with the lock its write found held.
struct KeptControllerValue {
    int index = 0;
    Part_c* owner = nullptr;
    int slot = 0;
    int id = 0;
    float value = 0.0f;
    bool grouped = false;
    // A write passed on from another: its own write and callback, not the
    // links of its index.
    bool passedOn = false;
    // The editor's refresh of the written index.
    bool refresh = false;
    const Lock_c* guard = nullptr;
};

class ControllerValueStore {
public:
    static constexpr int kCapacity = 256;
    // The distinct guards whose values wait that the store tells apart at a
    // glance; past them it looks through the values themselves.
    static constexpr int kGuardCapacity = 16;

    // False when the store is full: the value is lost, and counted.
    bool keep(const KeptControllerValue& value);
    // Whether a kept value waits for the guard: a later value of the same
    // guard waits behind it, so that the values of one parameter keep their
    // order. While applyInOrder writes, only the values that wait again and
    // those kept meanwhile count, not those still to be tried.
    bool waitsFor(const Lock_c* guard) const;
    bool empty() const { return count_ == 0; }
    int count() const { return count_; }
    // The values refused because the store was full, since it was made.
    unsigned refused() const { return refused_.load(); }
    void clear();

    // Writes each kept value, oldest first, through write(value), which
    // answers false when the value must wait once more. A value whose guard
    // has a value waiting before it waits without being tried. write may
    // keep further values (a linked write that met a held guard): they
    // follow the values that wait again.
    template <class Write>
    void applyInOrder(Write write) {
        const int count = count_;
        startPass(count);
        for (int i = 0; i < count; ++i) {
            const KeptControllerValue value = values_[i];
            if (waitsFor(value.guard) || !write(value)) waitAgain(value);
        }
        endPass();
    }

private:
    void startPass(int count);
    void waitAgain(const KeptControllerValue& value);
    void endPass();
    void noteGuard(const Lock_c* guard);
    bool holdsAmong(int first, int end, const Lock_c* guard) const;

    std::array<KeptControllerValue, kCapacity> values_{};
    int count_ = 0;
    // The guards of the values that wait; past kGuardCapacity of them,
    // manyGuards_ sends waitsFor through the values.
    std::array<const Lock_c*, kGuardCapacity> guards_{};
    int guardCount_ = 0;
    bool manyGuards_ = false;
    // During applyInOrder: values_[waiting_, unreadEnd_) are still to be
    // tried; outside it both are 0.
    int waiting_ = 0;
    int unreadEnd_ = 0;
    std::atomic<unsigned> refused_{0};
};
