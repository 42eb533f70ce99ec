// What a part needs of the engine that owns it. The engine (the plug-in object)
// sits above the framework, so parts reach it only through this interface; the
// engine implements it and tests use a double.
#pragma once

class Part_c;
class PSUData_i;

class PartEngine_i {
public:
    virtual ~PartEngine_i() = default;

    // Tells every member of the part's registered block that plays program slot
    // `slot` to recalculate for `reason` (1: a parameter changed); param -1 = all.
    virtual void notifyBlockMembers(int reason, int slot, Part_c* part, int param) = 0;
    // Lets the patch bay give a routable part its output buses for the program
    // slot it starts a note in (it calls Part_c::routeOutputBuses).
    virtual void patchRoutePart(Part_c* part, int slot) = 0;

    // Hands a payload message to the instrument for the length of the call
    // (index -1 for messages that belong to no parameter). The receiver reads
    // it during the call and keeps nothing; the engine itself ignores it.
    virtual void handleEditorData(int /*index*/, PSUData_i* /*payload*/) {}
    // Queues part->parameterChanged(slot, param) for the idle path, for a
    // change that loads files or waits for a lock and so must not run on the
    // audio thread. Never waits; false when nothing was queued.
    virtual bool deferParameterChange(Part_c* /*part*/, int /*slot*/, int /*param*/) {
        return false;
    }

    // A thread that changes a zone's sample data counts itself here before it
    // takes any lock and ends the count after its last one: the engine then
    // waits for the block in flight that reads the zones without trying
    // their locks, and every block that starts while a count is held tries
    // them. False when that block did not end within the wait: the thread
    // then changes nothing (the count still ends with releaseZones). An
    // engine that never skips the locks needs no count.
    virtual bool holdZones() { return true; }
    virtual void releaseZones() {}
    // False only inside a block on the audio thread that found no zone (and
    // no part) held elsewhere: the block reads zones without their locks.
    virtual bool zoneLocksNeeded() const { return true; }
};
