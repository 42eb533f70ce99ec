// Test support: runs a sample-file reader over bytes held in memory.
#pragma once

#include <string>

#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_byte_source.h"

using SampleReader = int (*)(SampleByteSource&, DecodedSample&);

// Holds the reader's return code next to the sample that the reader filled.
struct ReadOutcome {
    int result = 0;
    DecodedSample sample;

    // Indexes the decoded channel buffers directly. Callers stay within the frames the read
    // returned, plus the guard frame.
    float left(int i) const { return sample.left[i]; }
    float right(int i) const { return sample.right[i]; }
};

// Wraps the bytes as a byte source and lets the reader fill the outcome's sample in place.
inline ReadOutcome readBytes(SampleReader reader, const std::string& bytes) {
    ReadOutcome outcome;
    MemoryByteSource source(bytes);
    outcome.result = reader(source, outcome.sample);
    return outcome;
}
