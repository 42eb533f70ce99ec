// What a sample-file reader hands back: the format facts of the file, the
// samples as float channels allocated with their zeroed guard frames, and the
// loop points the file carries. A reader fills one of these from a fresh state,
// so nothing of an earlier file's format can leak into the next one, and the
// zone takes it over only when the read succeeded.
#pragma once

#include <cstdint>
#include <memory>

// The facts of a sample file's encoding.
struct SampleFormat {
    static constexpr int kMinRate = 1;
    static constexpr int kMaxRate = 1000000;

    uint16_t channels = 0;    // 1 or 2; 0 before anything was read
    uint16_t bitDepth = 0;    // bits per sample of the source
    int32_t sampleRate = -1;  // Hz; -1 until a file was read
    bool aifc = false;        // the AIFF "COMM" chunk carries a compression type
    bool bigEndian = false;   // samples are stored most significant byte first
    bool floatData = false;   // samples are IEEE floats
    int64_t dataBytes = 0;    // bytes of sample data in the source

    static bool rateInRange(uint64_t rate) { return rate >= kMinRate && rate <= kMaxRate; }
};

// Loop points found in a file; each point is taken only when the file set it.
struct SampleLoop {
    bool hasStart = false;
    bool hasEnd = false;
    bool found = false;  // the file supplied the loop (fileLoopFound)
    int32_t start = 0;
    int32_t end = 0;
};

struct DecodedSample {
    SampleFormat format;
    int length = 0;  // frames per channel
    std::unique_ptr<float[]> left;
    std::unique_ptr<float[]> right;  // only for two channels
    SampleLoop loop;
    // Float samples that were NaN or infinite in the file and were read as 0.
    uint64_t nonFiniteSamples = 0;
};
