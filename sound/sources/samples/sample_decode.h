// Conversion of every accepted sample encoding to float, and the block reader
// that feeds it. Integers map their most negative value to -1.0 and their
// largest to +1.0 (so 16-bit 0x8000 is -1.0 and 0x7FFF is +1.0); 8-bit data
// have 127 as their zero point; floats are taken as they are, except that
// NaN and infinite values (and doubles beyond the float range) become 0.
#pragma once

#include <cstdint>

class SampleByteSource;

enum class SampleEncoding {
    kUnsigned8,  // (byte - 127) / 128
    kInteger16,  // negative values over 32768, positive ones over 32767
    kInteger24,  // as 16 bits, in double precision, over 8,388,608 and 8,388,607
    kInteger32,  // over 2^31 and 2^31 - 1
    kFloat32,
    kFloat64,
};

// The encoding of samples of `bytes` bytes (1, 2, 3, 4 or 8), or false when
// there is none (64-bit integers, other sizes).
bool chooseEncoding(int bytes, bool floatData, SampleEncoding& encoding);
// Bytes per sample of an encoding.
int encodingBytes(SampleEncoding encoding);

// Decodes `frames` frames of interleaved samples (left, right for stereo;
// right null for mono); the number of non-finite floats that became 0.
uint64_t decodeFrames(const uint8_t* in, int frames, SampleEncoding encoding, bool bigEndian,
                      float* left, float* right);

// Reads `frames` frames from `offset` of the source in blocks and decodes them,
// adding the non-finite floats that became 0 to `replaced`; false at the first
// short read.
bool readFrames(SampleByteSource& source, uint64_t offset, SampleEncoding encoding, bool bigEndian,
                int frames, float* left, float* right, uint64_t& replaced);
