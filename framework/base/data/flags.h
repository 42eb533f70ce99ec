// Flags_c and Flags128_c: two small bit sets. Flags_c is the flag word of a
// parameter description; Flags128_c holds one bit per MIDI key, for the parts
// that remember which keys are held or assigned.
#pragma once

#include <cstdint>

class Flags_c {
public:
    // ORs the bits in.
    void set(int32_t bits) { word_ |= bits; }
    // Clears the given bits and everything above the low 16 bits: every flag
    // in use lies in the low 16 bits, so the word never carries stray high bits.
    void clear(int32_t bits) { word_ &= (0xFFFF & ~bits); }
    // set(bits) when on, clear(bits) otherwise.
    void assign(int32_t bits, bool on) { on ? set(bits) : clear(bits); }
    // True when any of the bits is set.
    bool test(int32_t bits) const { return (word_ & bits) != 0; }
    int32_t word() const { return word_; }

    bool operator==(const Flags_c&) const = default;

private:
    int32_t word_ = 0;
};

class Flags128_c {
public:
    static constexpr int kKeyCount = 128;

    // A key outside 0..127 (negative keys included) is ignored.
    void set(int key);
    void clear(int key);
    // False for a key outside 0..127.
    bool test(int key) const;
    // Clears all 128 bits.
    void reset();

    bool operator==(const Flags128_c&) const = default;

private:
    uint32_t words_[4] = {0, 0, 0, 0};
};
