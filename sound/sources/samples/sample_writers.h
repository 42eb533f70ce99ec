// The two sample-file writers: 24-bit PCM WAV and the program's own D4T. Both
// check their data before creating anything, write a temporary file beside the
// target, check every write, and put the file in place only when all of it was
// written: on failure no file is left and the one that was there stays.
#pragma once

#include <cstdint>

// The samples to write: `length` frames of one or two planar channels.
struct SampleDataView {
    const float* left = nullptr;
    const float* right = nullptr;  // for two channels
    int length = 0;
    int channels = 0;
    int32_t sampleRate = 0;
};

// Writes a 44-byte RIFF/WAVE header and the frames interleaved, 3 bytes per
// sample, each sample limited to -1..1 first. The frames written, or a
// negative code of sample_file_codes.h.
int writeWav24(const char* path, const SampleDataView& data);

// Writes the D4T header (size and rate as base-100 digits) and the samples as
// planar little-endian floats, exactly as held. The frames written, or a
// negative code of sample_file_codes.h.
int writeD4T(const char* path, const SampleDataView& data);
