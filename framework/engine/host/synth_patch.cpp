// Synth: the bus wiring of the instrument's audio graph: block inputs, the
// shared-bus list the instruments start before each block, and the patch
// bay's connections and routing.
#include "framework/base/parts/part.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/host/synth.h"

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
    patchBay_.routeProgram(slot);
    if (slot >= 0 && slot < counts_.partCount) routePartOutput(slot);
}

void Synth::patchRoutePart(Part_c* part, int slot) {
    patchBay_.routePart(part, slot);
}
