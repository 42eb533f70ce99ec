// DrumKeyFallbackMap: the table of alternative drum keys and the choice among them.
#include "instrument/grooves/drum_key_fallback_map.h"

#include <algorithm>
#include <initializer_list>

namespace {

struct FallbackRow {
    int key;
    std::initializer_list<int16_t> alternatives;
};

// Keys 60..81 have none. 44 (pedal hi-hat) does not fall back on 42.
const FallbackRow kRows[] = {
    {35, {36}},
    {36, {35}},
    {37, {76, 60, 64, 77, 56, 42, 40, 38}},
    {38, {40}},
    {39, {40, 38}},
    {40, {38}},
    {41, {43, 45, 47, 48, 50}},
    {42, {44, 46, 51, 59, 53}},
    {43, {41, 45, 47, 48, 50}},
    {44, {32, 46, 51, 59, 53}},
    {45, {43, 41, 47, 48, 50}},
    {46, {44, 51, 59, 53, 42}},
    {47, {48, 45, 43, 50, 41}},
    {48, {47, 50, 45, 43, 41}},
    {49, {57, 55, 52, 51, 59, 52}},
    {50, {48, 47, 45, 43, 41}},
    {51, {59, 53, 55, 46, 49, 59, 52}},
    {52, {49, 57, 55, 51, 59, 53}},
    {53, {51, 59, 49, 57, 55, 52}},
    {54, {56, 58}},
    {55, {49, 57, 52, 51, 59, 53}},
    {56, {54, 58}},
    {57, {49, 55, 52, 51, 59, 53}},
    {58, {54, 56}},
    {59, {51, 53, 55, 52, 49, 57}},
};

}  // namespace

DrumKeyFallbackMap::DrumKeyFallbackMap() {
    // Every place starts as -1, which findAlternative never accepts, so keys without a row, and
    // places past a short list, find nothing.
    for (auto& row : alternatives_) row.fill(-1);
    for (const FallbackRow& row : kRows) {
        std::copy(row.alternatives.begin(), row.alternatives.end(),
                  alternatives_[row.key - kFirstKey].begin());
    }
}

void DrumKeyFallbackMap::clear() {
    takenKeys_.reset();
    soundKeys_.reset();
}

// Keeps every key a valid index into the 128-bit sets: -5 becomes 0, 200 becomes 127.
int DrumKeyFallbackMap::clampKey(int key) {
    return std::clamp(key, 0, 127);
}

void DrumKeyFallbackMap::addSoundKey(int key) {
    soundKeys_.set(clampKey(key));
}

void DrumKeyFallbackMap::addTakenKey(int key) {
    takenKeys_.set(clampKey(key));
}

int DrumKeyFallbackMap::mapDrumKey(int key) const {
    key = clampKey(key);
    if (key < kFirstKey || key > kLastKey || soundKeys_.test(key)) return key;
    return findAlternative(key);
}

// Two passes over the first seven places: first untaken keys with a sound, then any with a sound.
// For 35 with a sound on 36 but 36 taken, the first pass fails and the second returns 36.
int DrumKeyFallbackMap::findAlternative(int key) const {
    const auto& row = alternatives_[key - kFirstKey];
    const auto* end = row.begin() + kConsultedPlaces;
    auto usable = [this](int16_t k, bool untakenOnly) {
        return k > 0 && soundKeys_.test(k) && !(untakenOnly && takenKeys_.test(k));
    };
    for (bool untakenOnly : {true, false}) {
        const auto* found =
            std::find_if(row.begin(), end, [&](int16_t k) { return usable(k, untakenOnly); });
        if (found != end) return *found;
    }
    // No consulted alternative has a sound, so the note stays on its own key.
    return key;
}
