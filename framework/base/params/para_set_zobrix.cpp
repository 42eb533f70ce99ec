// ParaSetZOBRIX_c and the scrambling of its blocks' size word: an exclusive
// or with a fixed key, then a rotation by 13 bits. Blocks written by any other
// transformation do not load, so the pair must never change.
#include "framework/base/params/para_set_zobrix.h"

#include <bit>

namespace {

constexpr uint32_t kSizeKey = 0x5A3C96E1u;
constexpr int kSizeRotation = 13;

}  // namespace

int32_t scrambleBlockSize(int32_t size) {
    return static_cast<int32_t>(std::rotl(static_cast<uint32_t>(size) ^ kSizeKey, kSizeRotation));
}

int32_t unscrambleBlockSize(int32_t word) {
    return static_cast<int32_t>(std::rotr(static_cast<uint32_t>(word), kSizeRotation) ^ kSizeKey);
}

ParaSetZOBRIX_c::ParaSetZOBRIX_c(int partId, int programs, int parameters)
    : ParaSet_c(partId, programs, parameters) {}

int ParaSetZOBRIX_c::writeSlot(int32_t* dst, int capacity, int slot) const {
    const int size = ParaSet_c::writeSlot(dst, capacity, slot);
    if (size == 0) return 0;
    dst[1] = scrambleBlockSize(size);
    dst[2] = ~dst[2];
    return size;
}
