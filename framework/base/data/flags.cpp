// Flags128_c: one bit per MIDI key, key k in bit k mod 32 of word k / 32.
#include "framework/base/data/flags.h"

namespace {

// The key tested as an unsigned value, so that negative keys count as outside.
bool isKey(int key) {
    return static_cast<unsigned>(key) < Flags128_c::kKeyCount;
}

uint32_t bitOf(int key) {
    return 1u << (static_cast<unsigned>(key) % 32u);
}

}  // namespace

void Flags128_c::set(int key) {
    if (isKey(key)) words_[key / 32] |= bitOf(key);
}

void Flags128_c::clear(int key) {
    if (isKey(key)) words_[key / 32] &= ~bitOf(key);
}

bool Flags128_c::test(int key) const {
    return isKey(key) && (words_[key / 32] & bitOf(key)) != 0;
}

void Flags128_c::reset() {
    for (uint32_t& word : words_) word = 0;
}
