// Synth: the bus wiring of the instrument's audio graph: block inputs, the
// shared-bus list the instruments start before each block, the patch bay's
// connections and routing, and a part's binding to the output its "Output
// Selection" names (the first output while the host leaves that one
// unconnected).
#include "framework/base/parts/part.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/route_again.h"
#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/instruments/part_lock_hold.h"

namespace {

// A part's routing rewrites the buses its modules render into, so it is
// made inside the part's hand-over, as a program install is: taken again
// (the locks are recursive) by a caller that holds it already, only tried on
// the audio thread. A hand-over that could not be had changes nothing: the
// idle path makes the routing again.
template <typename Change>
void insideHandOver(Synth& synth, Instrument_c* part, int slot, route_again::Routing routing,
                    Change&& change) {
    if (part == nullptr) {
        change();
        return;
    }
    const PartLockHold hold(*part);
    if (hold.held()) {
        change();
    } else {
        route_again::later(synth, slot, routing);
    }
}

}  // namespace

void Synth::setBlockInputBus(int block, int member, InBuffer2_c* bus, bool aux) {
    if (block < -1 || bus == nullptr || sharedBusCount_ >= kMaxSharedBuses) return;
    bool listed = false;
    for (int i = 0; i < sharedBusCount_; ++i) listed = listed || sharedBuses_[i] == bus;
    if (!listed) listSharedBus(bus);
    const RegisteredBlock* record = blocks_.at(block);
    if (record == nullptr) return;
    const int first = member == -1 ? 0 : member;
    const int end = member == -1 ? record->count : member + 1;
    for (int i = first; i < end; ++i) {
        Part_c* part = record->member(i);
        if (part == nullptr) continue;
        if (aux) {
            part->setAuxInputBus(bus);
        } else {
            part->setInputBus(bus);
        }
    }
}

void Synth::listSharedBus(InBuffer2_c* bus) {
    sharedBuses_[sharedBusCount_++] = bus;
    if (bus->holdsOffsetA()) voiceScratchBuses_[voiceScratchCount_++] = bus;
    if (bus->holdsOffsetB()) insertScratchBuses_[insertScratchCount_++] = bus;
}

InBuffer2_c* Synth::sharedBus(int i) const {
    return (i >= 0 && i < sharedBusCount_) ? sharedBuses_[i] : nullptr;
}

int Synth::patchConnect(const char* name, int16_t block, int16_t firstSlot, int16_t lastSlot,
                        InBuffer2_c* mainBus, InBuffer2_c* auxBus, Part_c* selectorPart,
                        int16_t selectorParameter, int16_t selectorValue) {
    return patchBay_.connect(name, block, firstSlot, lastSlot, mainBus, auxBus, selectorPart,
                             selectorParameter, selectorValue);
}

int Synth::patchConnectAlways(const char* name, int16_t block, InBuffer2_c* mainBus,
                              InBuffer2_c* auxBus, Part_c* selectorPart, int16_t selectorParameter,
                              int16_t selectorValue) {
    return patchBay_.connectAlways(name, block, mainBus, auxBus, selectorPart, selectorParameter,
                                   selectorValue);
}

void Synth::patchRouteProgram(int slot) {
    Instrument_c* part = programPart(kBlockPartPrograms, slot);
    insideHandOver(*this, part, slot, route_again::kProgram, [this, slot] {
        patchBay_.routeProgram(slot);
        if (slot >= 0 && slot < counts_.partCount) routePartOutput(slot);
    });
}

// The selection itself is kept: it is the user's routing, saved with the
// project, and it comes back when the host connects the output again.
void Synth::applyPartOutput(int part) {
    if (part < 0 || part >= counts_.partCount) return;
    int o = partSetting(part, SynGloIns_c::kOutputSelection);
    if (o < 0 || o >= stereoCount_ + monoCount_) o = 0;
    Instrument_c* owner = getPart(part);
    insideHandOver(*this, owner, part, route_again::kOutput, [this, owner, part, o] {
        if (owner != nullptr) owner->setOutputRange(o < stereoCount_ ? 2 * o : stereoCount_ + o);
        routePartOutput(part);
    });
}

void Synth::patchRoutePart(Part_c* part, int slot) {
    patchBay_.routePart(part, slot);
}
