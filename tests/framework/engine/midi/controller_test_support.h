// Test support: an active controller assignment in one line.
#pragma once

#include "framework/engine/midi/controller_assignment.h"

namespace controller_test {

// Key on the channel moves parameter id of the part over the default ranges.
inline ControllerAssignment activeAssignment(int key, int part, int id, int channel) {
    ControllerAssignment a;
    a.key = key;
    a.part = part;
    a.parameterId = id;
    a.channel = channel;
    a.mode = ControllerAssignment::kNormal;
    return a;
}

}  // namespace controller_test
