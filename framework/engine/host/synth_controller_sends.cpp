// Synth: what the controller assignments give the MIDI output: the
// controller messages that send a parameter's value to the host, read on the
// part the assignment belongs to.
#include <algorithm>

#include "framework/base/parts/part.h"
#include "framework/engine/host/synth.h"

// The value of an assigned parameter on the part the assignment belongs to.
float Synth::assignedValue(int part, int index) const {
    const ParameterTarget t = findParameterMapping(index);
    if (!t.resolved()) return 0.0f;
    const EPAS_c* entry = entryAt(index);
    const int slot = entry != nullptr && entry->part == EPAS_c::kCurrentPart
                         ? std::clamp(part, 0, std::max(counts_.partCount - 1, 0))
                         : t.part;
    return t.owner->getNormalized(slot, t.id);
}

// The value is read on the assignment's part, not the current one.
bool Synth::controllerForParameter(int part, int entry, int k, float /*x*/, ControllerSend* out) {
    int channel = 0;
    int key = 0;
    int index = 0;
    if (out == nullptr ||
        !controllerAssignments_.findAssignment(part, entry, k, &channel, &key, &index))
        return false;
    float value = assignedValue(part, entry);
    if (isParameterInverted(entry)) value = 1.0f - value;
    out->channel = channel;
    out->controller = key;
    out->value = controllerAssignments_.valueToController(index, value);
    return true;
}

bool Synth::controllerForAssignment(int i, ControllerSend* out) {
    int channel = 0;
    int key = 0;
    int part = 0;
    int index = 0;
    if (out == nullptr ||
        !controllerAssignments_.getAssignmentTarget(i, &channel, &key, &part, &index))
        return false;
    out->channel = channel;
    out->controller = key;
    out->value = controllerAssignments_.valueToController(i, assignedValue(part, index));
    return true;
}
