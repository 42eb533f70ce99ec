// WaitingProgramChanges: the program changes and bank selects received by
// MIDI while a box of the instance was open. A box lets go of the engine lock
// with its work half-way (a kit load asking where a missing sample went); a
// program change run meanwhile would load another kit under it, and the load
// would go on over that kit after the answer. So these records wait until an
// idle tick finds no box open.
//
// Of each kind only the last of a channel waits: a host or a player that
// sends several meanwhile means the last, and each would be a kit's load of
// its own, seconds long. What waits runs in the order it came.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"

class WaitingProgramChanges {
public:
    WaitingProgramChanges() = default;
    // Records never run still free what they own.
    ~WaitingProgramChanges() {
        for (Slot& slot : slots_) slot.record.releaseOwned();
    }
    WaitingProgramChanges(const WaitingProgramChanges&) = delete;
    WaitingProgramChanges& operator=(const WaitingProgramChanges&) = delete;

    // Whether `record` is one that loads what MIDI selected.
    static bool isProgramChange(const CmdRecord& record) { return kindOf(record) < kKinds.size(); }
    bool empty() const { return waiting_ == 0; }
    // Keeps the record (with what it owns) in place of the one of its kind
    // and channel that waited, which is dropped.
    void hold(const CmdRecord& record) {
        if (!isProgramChange(record)) return;
        Slot& slot = slots_[kindOf(record) * kChannels + channelOf(record)];
        if (slot.waiting) {
            slot.record.releaseOwned();
        } else {
            ++waiting_;
        }
        slot = Slot{record, nextArrival_++, true};
    }
    // Moves the record that came first of those waiting into `out`; false
    // when none waits.
    bool take(CmdRecord* out) {
        Slot* first = nullptr;
        for (Slot& slot : slots_) {
            if (slot.waiting && (first == nullptr || slot.arrival < first->arrival)) first = &slot;
        }
        if (first == nullptr) return false;
        *out = first->record;
        first->record = CmdRecord{};
        first->waiting = false;
        --waiting_;
        return true;
    }

private:
    static constexpr size_t kChannels = 16;
    static constexpr std::array<uint8_t, 2> kKinds = {idle_command::kMidiFolder,
                                                      idle_command::kMidiPresetFile};
    struct Slot {
        CmdRecord record;
        uint64_t arrival = 0;
        bool waiting = false;
    };

    // The index of the record's kind in kKinds; kKinds.size() for others.
    static size_t kindOf(const CmdRecord& record) {
        size_t kind = 0;
        while (kind < kKinds.size() && kKinds[kind] != record.code) ++kind;
        return kind;
    }
    // The MIDI channel the record came on (0..15), which it carries in third.
    static size_t channelOf(const CmdRecord& record) {
        return static_cast<size_t>(record.third) % kChannels;
    }

    std::array<Slot, kKinds.size() * kChannels> slots_{};
    uint64_t nextArrival_ = 0;
    size_t waiting_ = 0;
};
