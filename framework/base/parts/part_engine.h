// What a part needs of the engine that owns it. The engine (the plug-in object)
// sits above the framework, so parts reach it only through this interface; the
// engine implements it and tests use a double.
#pragma once

class Part_c;

class PartEngine_i {
public:
    virtual ~PartEngine_i() = default;

    // Tells every member of the part's registered block that plays program slot
    // `slot` to recalculate for `reason` (1: a parameter changed); param -1 = all.
    virtual void notifyBlockMembers(int reason, int slot, Part_c* part, int param) = 0;
    // Lets the patch bay give a routable part its output buses for the program
    // slot it starts a note in (it calls Part_c::routeOutputBuses).
    virtual void patchRoutePart(Part_c* part, int slot) = 0;
};
