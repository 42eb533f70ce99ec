// GroupEdit: a group edit a controller assignment asked for on the audio
// thread, kept for the idle path, which walks the group's sounds. The audio
// thread hands them over through an SpscRing the idle path drains; a full
// ring drops the edit rather than wait.
#pragma once

struct GroupEdit {
    int id = 0;
    int sound = 0;
    float delta = 0.0f;
};

// The group edits the ring keeps between two idle ticks.
inline constexpr int kPendingGroupEdits = 64;
