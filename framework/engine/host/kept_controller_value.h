// KeptControllerValue: one audio-thread write that waits for the next block,
// because another thread was writing into the same sound, send unit or the
// globals when it came. A relative controller step waits as a step, not as
// the value it would have made of what was stored when it came: the block
// moves on from what the parameter holds then, so that a write another
// thread lands meanwhile is stepped from rather than overwritten.
#pragma once

#include <algorithm>
#include <cstdint>

class Lock_c;
class Parameter_c;
class Part_c;

// Relative controller steps kept for one parameter: their signed sum, each
// step's size as it was when it came (acceleration included), over the
// range of the assignment that took the last of them. Clamped once, when
// written.
struct ControllerSteps {
    double sum = 0.0;
    float minimum = 0.0f;
    float maximum = 1.0f;
    bool any = false;

    // Where the steps take a value `from` (normalised).
    float from(float base) const {
        const double r = std::clamp(std::clamp(double(base), 0.0, 1.0) + sum, 0.0, 1.0);
        return static_cast<float>(minimum + (maximum - minimum) * r);
    }
    // The steps of `later` follow these.
    void add(const ControllerSteps& later) {
        sum += later.sum;
        minimum = later.minimum;
        maximum = later.maximum;
        any = true;
    }
};

// The engine's counts of what replaced a value's state: the whole state,
// the program of the guard's sound, and the stored rows of the target's
// slot. A value kept before any of them moved has nothing left to change.
struct StateCounts {
    unsigned wholeReplacements = 0;
    unsigned installs = 0;
    unsigned rowReplacements = 0;
    bool operator==(const StateCounts&) const = default;
};

// A controller's value, as setLinkedParameter takes it, or one passed on
// from a write (a value link's, a host write's), or relative steps, with the
// lock its write found held.
struct KeptControllerValue {
    int index = 0;
    Part_c* owner = nullptr;
    int slot = 0;
    int id = 0;
    float value = 0.0f;
    bool grouped = false;
    // Whether `value` is one to write; without it the steps start from what
    // the parameter holds when they are written.
    bool hasValue = true;
    ControllerSteps steps = {};
    // A write passed on from another: its own write and callback, not the
    // links of its index.
    bool passedOn = false;
    // The editor's refresh of the written index.
    bool refresh = false;
    // A host's or the editor's write: once made, the value goes out as its
    // controller.
    bool sendsController = false;
    const Lock_c* guard = nullptr;
    // The stored value the write changes: the store keeps one record for it.
    const Parameter_c* target = nullptr;
    // When the value, or the write it was passed on from, arrived: a later
    // arrival wins over an earlier one.
    uint32_t arrival = 0;
    // What had replaced its state when the value came.
    StateCounts keptIn = {};

    // The value to write over what the parameter holds (`stored`).
    float writtenOver(float stored) const {
        const float base = hasValue ? value : stored;
        return steps.any ? steps.from(base) : base;
    }
};
