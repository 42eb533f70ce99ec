// What the loop slicer needs of the parts above it: the loop's groove player,
// into which it writes its slices as notes so the groove replays the loop, and
// the instrument, which clears the loop's slice groups and refreshes its
// editor. Both sit above the sound sources, so they are reached through these
// small interfaces; the groove player and the instrument implement them.
#pragma once

// The loop's groove player, at 960 ticks per quarter note (3840 per bar).
class SliceGroove_i {
public:
    virtual ~SliceGroove_i() = default;
    virtual void clearEvents() = 0;
    // One event at `ticks`, kept in time order.
    virtual void addEvent(int ticks, int status, int channel, int key, int velocity) = 0;
    // Moves the events so the first is at tick 0.
    virtual void alignEvents() = 0;
    virtual void setLoopBars(int bars) = 0;
};

// The instrument, as the owner of the loop slots.
class LoopSlicerOwner_i {
public:
    virtual ~LoopSlicerOwner_i() = default;
    // Every slice sound of loop slot `loop` leaves its slice group.
    virtual void resetSliceGroups(int loop) = 0;
    // Every control of the editor shows its value afresh.
    virtual void refreshEditor() = 0;
};
