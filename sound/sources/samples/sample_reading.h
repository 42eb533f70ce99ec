// The last step every sample-file reader shares: bound the frames by the bytes
// the file holds, allocate the channels and decode the samples into them. The
// bound comes first, so a size field that claims more than the file holds
// fails as short data instead of asking for a huge allocation.
#pragma once

#include <cstdint>
#include <memory>

#include "sound/sources/samples/decoded_sample.h"
#include "sound/sources/samples/sample_decode.h"

class SampleByteSource;

// How the channels of the samples lie in the file.
enum class ChannelLayout { kInterleaved, kPlanar };

// Where the samples are and how they are stored.
struct SampleSpan {
    uint64_t offset = 0;     // first byte of the samples
    uint64_t available = 0;  // bytes from there to the end of the file
    uint64_t frames = 0;
    SampleEncoding encoding = SampleEncoding::kInteger16;
    bool bigEndian = false;
    ChannelLayout layout = ChannelLayout::kInterleaved;
};

// The most frames a channel may hold (its array also holds the guard frames).
inline constexpr uint64_t kMaxSampleFrames = 0x7FFFFFFF - 64;

// A channel of `frames` frames with its zeroed guard frames, or null when
// memory is short.
std::unique_ptr<float[]> allocateSampleChannel(int frames);

// Fills out.left (and out.right when out.format.channels is 2) and out.length
// from the span; 0 on success, else the code of the failing step (short data,
// no memory). On failure out holds no channels.
int decodeSampleSpan(SampleByteSource& source, const SampleSpan& span, DecodedSample& out);
