// WaitingProgramChanges: the program changes and bank selects received by
// MIDI while a box of the instance was open. A box lets go of the engine lock
// with its work half-way (a kit load asking where a missing sample went); a
// program change run meanwhile would load another kit under it, and the load
// would go on over that kit after the answer. So these records wait, in the
// order they came, until an idle tick finds no box open.
#pragma once

#include <algorithm>
#include <deque>
#include <iterator>

#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"

class WaitingProgramChanges {
public:
    WaitingProgramChanges() = default;
    // Records never run still free what they own.
    ~WaitingProgramChanges() {
        for (CmdRecord& record : records_) record.releaseOwned();
    }
    WaitingProgramChanges(const WaitingProgramChanges&) = delete;
    WaitingProgramChanges& operator=(const WaitingProgramChanges&) = delete;

    // Whether `record` is one that loads what MIDI selected.
    static bool isProgramChange(const CmdRecord& record) {
        constexpr uint8_t kCodes[] = {idle_command::kMidiPresetFile, idle_command::kMidiFolder};
        return std::find(std::begin(kCodes), std::end(kCodes), record.code) != std::end(kCodes);
    }
    bool empty() const { return records_.empty(); }
    // Keeps the record (with what it owns) behind those already waiting.
    void hold(const CmdRecord& record) { records_.push_back(record); }
    // Moves the oldest waiting record into `out`; false when none waits.
    bool take(CmdRecord* out) {
        if (records_.empty()) return false;
        *out = records_.front();
        records_.pop_front();
        return true;
    }

private:
    std::deque<CmdRecord> records_;
};
