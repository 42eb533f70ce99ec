// ControllerValueStore: the controller values the audio thread could not
// write when they came, because another thread was writing into the same
// sound, send unit or the globals at that moment. Such a write ends within
// its hand-over, so the value is kept and written at the start of the next
// block: the last value of a fader move, or a command sent once, is never
// lost to a write beside it.
//
// For each parameter the value that came last wins, whoever sent it: the
// store keeps one record per parameter, a later value replaces it, a value
// passed on from an earlier one (a value link's write) never replaces a
// later one, and another thread's write of the parameter begun after the
// record was kept voids it. Relative steps add to the record: to its value,
// or to what the parameter holds when the record is written; a step that
// finds its record void, or kept before a replacement of what it writes,
// starts a record of its own. Fixed arrays made with the engine: keeping and
// writing allocate nothing. One value per parameter leaves the store room
// for the parameters moving at once; should it still fill, it drops its
// oldest value to keep the newest, and counts the drop for the idle side
// to trace.
//
// Threads: the audio thread alone keeps and writes the values. Any thread
// tells the store of a write it begins (noteWriteElsewhere); the count of
// dropped values is read by the idle side.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include "framework/engine/host/kept_controller_value.h"

class ControllerValueStore {
public:
    static constexpr int kCapacity = 256;
    // The distinct guards whose values wait that the store tells apart at a
    // glance; past them it looks through the values themselves.
    static constexpr int kGuardCapacity = 16;

    ControllerValueStore();

    // Keeps the value in place of a record of its target that arrived
    // earlier, or, for steps alone, adds them to that record while it
    // stands; behind one that arrived later it is dropped. A full store
    // drops its oldest value, and counts it, to keep this one.
    void keep(const KeptControllerValue& value);
    // Whether a kept value waits for the guard: a later value of the same
    // guard waits behind it, so that the values of one sound keep their
    // order. While applyInOrder writes, only the values that wait again and
    // those kept meanwhile count, not those still to be tried.
    bool waitsFor(const Lock_c* guard) const;
    // The record kept for the target, or null.
    const KeptControllerValue* find(const Parameter_c* target) const;
    bool empty() const { return count_ == 0; }
    int count() const { return count_; }
    // The values dropped because the store was full, since it was made.
    unsigned dropped() const { return dropped_.load(); }
    void clear();

    // Any thread: a write of the target begins elsewhere. A value kept for
    // it before now is void; one kept later is not.
    void noteWriteElsewhere(const Parameter_c* target);
    // Whether noteWriteElsewhere has a value to look for: a writer finds its
    // target only then.
    bool watching() const { return watchesInUse_.load() > 0; }

    // Writes each kept value, in the order kept, through write(value), which
    // answers false when the value must wait once more. A value voided by a
    // write elsewhere is dropped unwritten; one whose guard has a value
    // waiting before it waits without being tried. write may keep further
    // values (a linked write that met a held guard): they join the values
    // that wait again.
    template <class Write>
    void applyInOrder(Write write) {
        const int count = beginPass();
        for (int i = 0; i < count; ++i) {
            const KeptControllerValue& value = trying_[i];
            const int watch = tryingWatches_[i];
            if (writtenElsewhere(watch)) {
                releaseWatch(watch);
            } else if (waitsFor(value.guard) || !write(value)) {
                keepWatched(value, watch);
            } else {
                releaseWatch(watch);
            }
        }
    }

private:
    // The watch words of the kept values and of those being tried: each
    // holds its target's address, with kWrittenMark set by a write
    // elsewhere; 0 is free.
    static constexpr int kWatchCount = 2 * kCapacity;
    static constexpr uintptr_t kWrittenMark = 1;

    int beginPass();
    // keep, with the watch the value has (or -1 for one to take).
    void keepWatched(const KeptControllerValue& value, int watch);
    // The record that replaces `record` (watched by recordWatch) when
    // `value` comes.
    KeptControllerValue followingOn(const KeptControllerValue& record, int recordWatch,
                                    const KeptControllerValue& value) const;
    void append(const KeptControllerValue& value, int watch);
    int indexOf(const Parameter_c* target) const;
    void removeAt(int i);
    int takeWatch(const Parameter_c* target);
    void rearmWatch(int watch, const Parameter_c* target);
    void releaseWatch(int watch);
    bool writtenElsewhere(int watch) const;
    void noteGuard(const Lock_c* guard);
    void findGuardsAgain();
    bool holds(const Lock_c* guard) const;

    std::array<KeptControllerValue, kCapacity> values_{};
    std::array<int, kCapacity> watches_{};
    int count_ = 0;
    // During applyInOrder: the values still to be tried, and their watches.
    std::array<KeptControllerValue, kCapacity> trying_{};
    std::array<int, kCapacity> tryingWatches_{};
    // The guards of the values that wait; past kGuardCapacity of them,
    // manyGuards_ sends waitsFor through the values.
    std::array<const Lock_c*, kGuardCapacity> guards_{};
    int guardCount_ = 0;
    bool manyGuards_ = false;
    std::array<std::atomic<uintptr_t>, kWatchCount> watchWords_;
    // Watches in use, and one past the highest taken since none was.
    std::atomic<int> watchesInUse_{0};
    std::atomic<int> watchEnd_{0};
    std::atomic<unsigned> dropped_{0};
};
