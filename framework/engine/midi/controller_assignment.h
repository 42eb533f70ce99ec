// ControllerAssignment: the value form of one entry of the controller
// assignments: which controller on which channel moves which parameter of
// which part, over which part of the parameter's range and of the
// controller's. The part keeps the entries as parameters (so they are stored
// like any set); this record is how code reads and writes one whole entry.
#pragma once

#include <cstdint>

// What a controller message asks of the entries that match it.
enum class ControllerKind : int {
    Selection = 0,  // an NRPN number byte: nothing is searched
    Absolute = 1,   // an ordinary controller: the value sets a position
    Increment = 2,  // data increment: one relative step up
    Decrement = 3,  // data decrement: one relative step down
};

struct ControllerAssignment {
    // Entry modes: 0 marks a free entry; every other mode is active and all
    // active modes behave alike.
    static constexpr int kUnused = 0;
    static constexpr int kNormal = 1;

    int32_t key = 0;          // controller number 0..127 or an NRPN number
    int32_t parameterId = 0;  // engine parameter index; negative: grouped
    float minimum = 0.0f;     // normalised parameter value at the bottom
    float maximum = 1.0f;     // ... and at the top of the controller range
    int32_t minController = 0;
    int32_t maxController = 127;  // the real top, not the stored complement
    int32_t part = -1;
    int32_t channel = 0;
    int32_t curve = 0;  // kept and copied, not applied
    int32_t mode = kUnused;
    int32_t group = 0;  // 0 always; 1..5 only while that group is active

    bool active() const { return mode != kUnused; }
    bool operator==(const ControllerAssignment&) const = default;
};

// One entry found for a controller message.
struct ControllerMatch {
    int part = -1;
    int parameterId = -1;  // the magnitude of the stored id
    ControllerKind kind = ControllerKind::Selection;
    float acceleration = 0.0f;  // relative steps only: 0 slow .. 1 fast
    bool grouped = false;       // the stored id was negative
};
