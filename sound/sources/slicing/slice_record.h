// SliceRecord: one slice of a loop, as the loop slicer keeps it and as the
// onset analysis proposes it: its frame range, how strong its onset was, its
// guessed drum class and the editor's marks. A plain 28-byte value.
#pragma once

#include <cstdint>

// A loop plays at most this many slices, one set of the pool each.
inline constexpr int kMaxSlices = 64;

struct SliceRecord {
    // Drum classes.
    static constexpr int32_t kKick = 0;
    static constexpr int32_t kSnare = 1;
    static constexpr int32_t kHiHat = 2;
    static constexpr int32_t kUnclassified = 3;

    SliceRecord() = default;
    SliceRecord(int32_t start, int32_t end, float onsetStrength, float relative, int32_t cls)
        : startFrame(start),
          endFrame(end),
          strength(onsetStrength),
          relativeStrength(relative),
          drumClass(cls) {}

    void reset() { *this = SliceRecord(); }

    bool operator==(const SliceRecord&) const = default;

    int32_t startFrame = 0;  // first frame in the loop's sample
    int32_t endFrame = 0;    // last frame
    float strength = 0.0f;   // onset strength (1.0 for REX slices and stored zones)
    // Strength divided by the strongest candidate's; the threshold compares it.
    float relativeStrength = 0.0f;
    int32_t drumClass = kUnclassified;
    bool highlighted = false;  // in the slice group or slice the editor selected
    bool playing = false;      // while the slice's note sounds
    int32_t group = 0;         // slice group 0..10, 0 for none
};

static_assert(sizeof(SliceRecord) == 28, "a slice record is 28 bytes");

// Candidate orders: strongest first, and by position.
inline bool byStrengthDescending(const SliceRecord& a, const SliceRecord& b) {
    return a.strength > b.strength;
}
inline bool byStartFrame(const SliceRecord& a, const SliceRecord& b) {
    return a.startFrame < b.startFrame;
}
