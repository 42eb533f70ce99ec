// The reader of the program's own sample format, D4T (and D4U, the same layout
// holding running sums): a 40-byte header whose size and rate are written as
// base-100 digits, then planar little-endian 32-bit floats.
#pragma once

#include <cstdint>

#include "sound/sources/samples/decoded_sample.h"

class SampleByteSource;

namespace d4t {

inline constexpr int kHeaderBytes = 40;
inline constexpr int kSizeDigits = 8;  // offset of the four size digits
inline constexpr int kChannelsByte = 12;
inline constexpr int kRateDigits = 13;  // offset of the three rate digits
// The size field's first digit is one byte of millions: 256,000,000 bytes and
// more cannot be stated.
inline constexpr uint64_t kMaxDataBytes = 255999999;

}  // namespace d4t

// Fills `out` from the bytes; the number of frames (0 for none), or a negative
// code of sample_file_codes.h. On failure `out` holds no samples.
int readD4T(SampleByteSource& source, DecodedSample& out);
