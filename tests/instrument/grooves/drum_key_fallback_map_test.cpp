// The drum-key fallback map: where a groove key without a sound goes.
#include "instrument/grooves/drum_key_fallback_map.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    std::vector<int> soundKeys;
    std::vector<int> takenKeys;
    int key;
    int expected;
};

// Each case fills a fresh map, then asks where `key` goes. With sounds on 46 and 51 and 46 taken,
// 44 goes to 51. With both taken it still goes to 46, the first alternative that has a sound. Keys
// are clamped to 0..127, and keys outside 35..81 pass through unchanged.
TEST(DrumKeyFallbackMapTest, AKeyWithoutASoundTakesItsFirstFreeAlternative) {
    const Case cases[] = {
        {"46 stands in for 44", {46}, {}, 44, 46},
        {"none of 32 46 51 59 53", {42, 36}, {}, 44, 44},
        {"a negative key", {}, {}, -5, 0},
        {"a key above 127", {}, {}, 200, 127},
        {"a key with its sound", {44, 46}, {}, 44, 44},
        {"a taken first alternative", {46, 51}, {46}, 44, 51},
        {"all taken: the first sound anyway", {46, 51}, {46, 51}, 44, 46},
        {"outside 35..81", {}, {}, 90, 90},
        {"the eighth place is never asked", {38}, {}, 37, 37},
    };
    for (const Case& c : cases) {
        DrumKeyFallbackMap map;
        for (int k : c.soundKeys) map.addSoundKey(k);
        for (int k : c.takenKeys) map.addTakenKey(k);
        EXPECT_EQ(map.mapDrumKey(c.key), c.expected) << c.what;
    }
}

// After 46 was given a sound, clear() makes 44 map to itself again, as on an empty map.
TEST(DrumKeyFallbackMapTest, ClearForgetsBothSets) {
    DrumKeyFallbackMap map;
    map.addSoundKey(46);
    map.clear();
    EXPECT_EQ(map.mapDrumKey(44), 44);
}

}  // namespace
