// DrumKeyFallbackMap: for the drum keys 35..59 of the General MIDI percussion
// map, the keys that can stand in for them (a pedal hi-hat for a closed one, a
// low tom for a floor tom). The instrument uses it to move the kit groove's
// notes onto keys that have a sound: it collects the keys pads sound on and
// the keys already taken, then asks for each groove key where it should go.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

class DrumKeyFallbackMap {
public:
    static constexpr int kFirstKey = 35;
    static constexpr int kLastKey = 81;
    static constexpr int kPlaces = 8;
    // Of a row's places only these are asked.
    static constexpr int kConsultedPlaces = 7;

    DrumKeyFallbackMap();

    void clear();
    // Keys outside 0..127 count as 0 or 127.
    void addSoundKey(int key);
    void addTakenKey(int key);
    // The key a groove note of `key` should play: itself when it has a sound
    // or lies outside 35..81, else its first alternative with a sound that is
    // not taken, else its first with a sound, else itself. A negative key is
    // 0, one above 127 is 127.
    int mapDrumKey(int key) const;
    bool isSoundKey(int key) const { return soundKeys_.test(clampKey(key)); }

private:
    static int clampKey(int key);
    int findAlternative(int key) const;

    std::array<std::array<int16_t, kPlaces>, kLastKey - kFirstKey + 1> alternatives_{};
    std::bitset<128> takenKeys_;
    std::bitset<128> soundKeys_;
};
