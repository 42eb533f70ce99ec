// decodeSampleSpan: bound, allocate, decode.
#include "sound/sources/samples/sample_reading.h"

#include <new>

#include "framework/base/parts/part.h"
#include "sound/sources/samples/sample_byte_source.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

bool readChannels(SampleByteSource& source, const SampleSpan& span, int frames, float* left,
                  float* right, uint64_t& replaced) {
    // Interleaved data are decoded in one pass that fills both channels.
    if (span.layout == ChannelLayout::kInterleaved) {
        return readFrames(source, span.offset, span.encoding, span.bigEndian, frames, left, right,
                          replaced);
    }
    // Planar data: the right channel starts one whole channel of bytes after the left. For
    // example, 1000 frames of 24-bit samples place it 3000 bytes on.
    const uint64_t channelBytes = static_cast<uint64_t>(frames) * encodingBytes(span.encoding);
    return readFrames(source, span.offset, span.encoding, span.bigEndian, frames, left, nullptr,
                      replaced) &&
           (right == nullptr || readFrames(source, span.offset + channelBytes, span.encoding,
                                           span.bigEndian, frames, right, nullptr, replaced));
}

}  // namespace

std::unique_ptr<float[]> allocateSampleChannel(int frames) {
    try {
        // A failed allocation comes back as null instead of an exception, so decodeSampleSpan can
        // answer a code.
        return Part_c::allocateBuffer(frames);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int decodeSampleSpan(SampleByteSource& source, const SampleSpan& span, DecodedSample& out) {
    // Any channel count other than 2 is read as mono.
    const bool stereo = out.format.channels == 2;
    const int shortCode = stereo ? sample_code::kStereoShort : sample_code::kMonoShort;
    const uint64_t frameBytes =
        static_cast<uint64_t>(encodingBytes(span.encoding)) * (stereo ? 2 : 1);
    // Cleared first, so every failure path leaves out without channels and with length 0.
    out.left.reset();
    out.right.reset();
    out.length = 0;
    out.nonFiniteSamples = 0;
    // Frames and bytes are far below 2^64 (both fields are at most 32 bits).
    if (span.frames * frameBytes > span.available) return shortCode;
    // Checked after the byte bound, so the file's own size limits first. The cap leaves room for
    // the guard frames and keeps the int cast below in range.
    if (span.frames > kMaxSampleFrames) return sample_code::kNoMemoryLeft;
    const int frames = static_cast<int>(span.frames);
    out.left = allocateSampleChannel(frames);
    if (!out.left) return sample_code::kNoMemoryLeft;
    if (stereo) {
        out.right = allocateSampleChannel(frames);
        // Left is released too, so no half-filled stereo result remains.
        if (!out.right) {
            out.left.reset();
            return sample_code::kNoMemoryRight;
        }
    }
    uint64_t replaced = 0;
    if (!readChannels(source, span, frames, out.left.get(), out.right.get(), replaced)) {
        out.left.reset();
        out.right.reset();
        return shortCode;
    }
    // Set only on success; every failure leaves 0.
    out.nonFiniteSamples = replaced;
    out.length = frames;
    return 0;
}
