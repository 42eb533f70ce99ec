// Shared by the sample-file fuzz targets: runs one reader over the input and
// aborts when a result breaks what the zone relies on. A successful read holds
// 1 or 2 channels, a rate in 1..1,000,000 Hz and `length` finite frames per
// channel followed by zeroed guard frames; a failed one holds no samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_byte_source.h"

// Each sample is stored here so that the reads cannot be optimised away.
inline volatile float gSampleSink = 0.0f;

inline void requireOrAbort(bool condition) {
    if (!condition) std::abort();
}

// Every frame and guard frame is read, so that the sanitizers see any array
// shorter than it claims.
inline void checkChannel(const float* samples, int length) {
    requireOrAbort(samples != nullptr);
    for (int i = 0; i < length; ++i) {
        requireOrAbort(std::isfinite(samples[i]));
        gSampleSink = samples[i];
    }
    for (int i = length; i < length + 17; ++i) requireOrAbort(samples[i] == 0.0f);
}

inline int checkSampleRead(int (*reader)(SampleByteSource&, DecodedSample&), const uint8_t* data,
                           size_t size) {
    MemoryByteSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    DecodedSample sample;
    const int result = reader(source, sample);
    if (result < 0) requireOrAbort(sample.length == 0 && sample.left == nullptr);
    if (result <= 0) {
        requireOrAbort(sample.length == 0);
        return 0;
    }
    const SampleFormat& format = sample.format;
    requireOrAbort(format.channels == 1 || format.channels == 2);
    requireOrAbort(SampleFormat::rateInRange(static_cast<uint64_t>(format.sampleRate)));
    requireOrAbort(sample.length == result);
    checkChannel(sample.left.get(), sample.length);
    if (format.channels == 2) {
        checkChannel(sample.right.get(), sample.length);
    } else {
        requireOrAbort(sample.right == nullptr);
    }
    return 0;
}
