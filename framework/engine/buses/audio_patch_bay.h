// AudioPatchBay_c: the table that gives the members of registered blocks
// their output buses. A fixed connection is delivered once, when it is made,
// and fixes its members' buses for good. Conditional connections are
// delivered when a program is applied (routeProgram) and when a routable part
// starts a note (routePart), so that, for example, a voice's generator writes
// into the buses of the sound it plays.
//
// Threads: connections are made while the plug-in opens; afterwards the lists
// only are read, routePart on the audio thread, without locks or allocation.
// A delivery rewrites its members' buses, which their part renders with: the
// engine routes a program inside that part's hand-over.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/base/files/tool.h"
#include "framework/engine/buses/bus_connection.h"
#include "framework/engine/buses/connection_slot_index.h"

class RegisteredBlocks;

class AudioPatchBay_c : public Tool_c {
public:
    enum List : int { kFixedList = 0, kConditionalList = 1 };

    // The engine builds it with 700 and 700 and its block table (observed).
    // A list that cannot be had, or a missing table, makes it not valid: it
    // then ignores every call.
    AudioPatchBay_c(int fixedCapacity, int conditionalCapacity, const RegisteredBlocks* blocks);
    ~AudioPatchBay_c() override;
    AudioPatchBay_c(const AudioPatchBay_c&) = delete;
    AudioPatchBay_c& operator=(const AudioPatchBay_c&) = delete;

    // Appends a connection unless the list already holds a duplicate (see
    // BusConnection::duplicates), the list is full, or a selector parameter
    // comes without its selector part. True when it was appended.
    virtual bool addEntry(List list, const char* name, int16_t blockIndex, int16_t firstSlot,
                          int16_t lastSlot, InBuffer2_c* mainBus, InBuffer2_c* auxBus,
                          Part_c* selectorPart, int16_t selectorParameter, int16_t selectorValue);
    // Slots -1, -1 and no selector: a fixed connection, delivered at once
    // (the last fixed entry is delivered, which for a duplicate gives its
    // members the buses they have). Anything else is conditional. Answers the
    // list's entry count afterwards, which is its capacity when it is full.
    virtual int connect(const char* name, int16_t blockIndex, int16_t firstSlot, int16_t lastSlot,
                        InBuffer2_c* mainBus, InBuffer2_c* auxBus, Part_c* selectorPart,
                        int16_t selectorParameter, int16_t selectorValue);
    // connect for every program slot: fixed without a selector, conditional
    // on the selector alone with one.
    virtual int connectAlways(const char* name, int16_t blockIndex, InBuffer2_c* mainBus,
                              InBuffer2_c* auxBus, Part_c* selectorPart, int16_t selectorParameter,
                              int16_t selectorValue);
    // Delivers, in list order, every conditional entry that holds for the
    // part program slot, to blocks of part programs only: blocks of fx
    // programs number their slots otherwise.
    virtual void routeProgram(int slot);
    // Gives the part the buses of the first conditional entry that holds for
    // the slot and whose block lists the part; nothing when none does.
    virtual void routePart(Part_c* part, int slot);
    // Delivers entry index of a list to its block's members, last to first:
    // slot -1 fixes their buses, any other slot routes those that play it.
    // A block index outside the registered blocks delivers nothing.
    virtual void notifyTargets(List list, int slot, int index);

    bool isValid() const { return valid_; }
    int count(List list) const { return list == kFixedList ? fixedCount_ : conditionalCount_; }
    int capacity(List list) const {
        return list == kFixedList ? fixedCapacity_ : conditionalCapacity_;
    }
    // Entry index of a list, or null outside 0 .. count - 1.
    const BusConnection* entry(List list, int index) const;

private:
    BusConnection* entries(List list) const;
    int* counter(List list) { return list == kFixedList ? &fixedCount_ : &conditionalCount_; }
    // Calls visit(index) in list order for the conditional entries that hold
    // for the slot, until visit answers false.
    template <typename Visit>
    void forEachHolding(int slot, Visit&& visit) const;

    int fixedCapacity_;
    int conditionalCapacity_;
    std::unique_ptr<BusConnection[]> fixedList_;
    std::unique_ptr<BusConnection[]> conditionalList_;
    ConnectionSlotIndex conditionalBySlot_;
    const RegisteredBlocks* blocks_;  // not owned
    bool valid_ = false;
    int fixedCount_ = 0;
    int conditionalCount_ = 0;
};
