// The decoding kernels: one loop per encoding and byte order, chosen once per
// block, so that no branch on the format runs per sample.
#include "sound/sources/samples/sample_decode.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "sound/sources/samples/sample_byte_source.h"

namespace {

// Frames per block in readFrames. The scratch buffer holds this many frames in the source format,
// for example 2048 * 6 = 12,288 bytes for stereo 24-bit.
constexpr int kBlockFrames = 2048;

template <int N, bool Big>
uint32_t assemble(const uint8_t* p) {
    uint32_t v = 0;
    // Builds the value most significant byte first. Big-endian data are read from p[0] onward and
    // little-endian data from p[N - 1] down, so the little-endian bytes 34 12 give 0x1234.
    for (int i = 0; i < N; ++i) v = v << 8 | p[Big ? i : N - 1 - i];
    return v;
}

// The largest positive value of an N-byte integer: 127, then m * 256 + 255.
template <int N>
constexpr uint32_t positiveMax() {
    uint32_t m = 127;
    // N = 3 gives 127 * 256 + 255 = 32767, then 32767 * 256 + 255 = 8,388,607.
    for (int i = 1; i < N; ++i) m = m * 256 + 255;
    return m;
}

struct Unsigned8 {
    static constexpr int kBytes = 1;
    template <bool>
    static float decode(const uint8_t* p) {
        // The zero point is 127: byte 0 gives -127/128, 127 gives 0 and 255 gives 1.0.
        return (static_cast<int>(p[0]) - 127) / 128.0f;
    }
};

struct Integer16 {
    static constexpr int kBytes = 2;
    template <bool Big>
    static float decode(const uint8_t* p) {
        const int v = static_cast<int>(assemble<2, Big>(p));
        // Values above 32767 have the sign bit set: 0x8000 = 32768 gives (32768 - 65536) / 32768 =
        // -1.0, and 0xFFFF gives -1/32768.
        return v > 32767 ? (v - 65536) / 32768.0f : v / 32767.0f;
    }
};

template <int N>
struct WideInteger {
    static constexpr int kBytes = N;
    template <bool Big>
    static float decode(const uint8_t* p) {
        // Computed in double, because for 32 bits neither m + 1 = 2^31 nor every raw value fits a
        // float exactly.
        constexpr double m = positiveMax<N>();
        const double v = assemble<N, Big>(p);
        // Same mapping as Integer16, with 2 * (m + 1) as the wrap: 24-bit 0xFFFFFF = 16,777,215
        // gives (16,777,215 - 16,777,216) / 8,388,608.
        return static_cast<float>(v > m ? (v - 2.0 * (m + 1.0)) / (m + 1.0) : v / m);
    }
};

// A float sample that is NaN or infinite (all exponent bits set) becomes 0,
// counted in `replaced`: one such sample would keep every filter, delay and
// reverb it passes at NaN for good, and normalising would spread it.
constexpr uint32_t kFloatExponent = 0x7F800000u;

inline float finiteOrZero(float x, uint64_t& replaced) {
    // All exponent bits set covers both infinities and every NaN, whatever the mantissa holds.
    const bool nonFinite = (std::bit_cast<uint32_t>(x) & kFloatExponent) == kFloatExponent;
    // The bool adds 0 or 1 to the count without a branch.
    replaced += nonFinite;
    return nonFinite ? 0.0f : x;
}

struct Float32 {
    static constexpr int kBytes = 4;
    // Marker that FloatFormat tests for; its value is never read.
    static constexpr bool kFloat = true;
    template <bool Big>
    static float decode(const uint8_t* p) {
        return std::bit_cast<float>(assemble<4, Big>(p));
    }
};

// A double beyond the float range turns infinite here and becomes 0 as well.
struct Float64 {
    static constexpr int kBytes = 8;
    static constexpr bool kFloat = true;
    template <bool Big>
    static float decode(const uint8_t* p) {
        // Each 4-byte half is assembled in the file's byte order. For little-endian data the high
        // half is the second one (p + 4); for big-endian data it is the first.
        const uint64_t high = assemble<4, Big>(p + (Big ? 0 : 4));
        const uint64_t low = assemble<4, Big>(p + (Big ? 4 : 0));
        return static_cast<float>(std::bit_cast<double>(high << 32 | low));
    }
};

template <class Format>
concept FloatFormat = requires {
    Format::kFloat;
};

// One sample; only float formats can hold a value that is not finite.
template <class Format, bool Big>
float decodeOne(const uint8_t* p, uint64_t& replaced) {
    // if constexpr removes the finiteness check from the integer instantiations, which cannot
    // produce such values.
    if constexpr (FloatFormat<Format>) {
        return finiteOrZero(Format::template decode<Big>(p), replaced);
    } else {
        return Format::template decode<Big>(p);
    }
}

template <class Format, bool Big>
uint64_t decodeWith(const uint8_t* in, int frames, float* left, float* right) {
    constexpr int n = Format::kBytes;
    uint64_t replaced = 0;
    // Mono takes one sample per frame with stride n. Stereo takes left and right interleaved, with
    // frame i at byte 2 * i * n.
    if (right == nullptr) {
        for (int i = 0; i < frames; ++i) left[i] = decodeOne<Format, Big>(in + i * n, replaced);
        return replaced;
    }
    for (int i = 0; i < frames; ++i) {
        left[i] = decodeOne<Format, Big>(in + 2 * i * n, replaced);
        right[i] = decodeOne<Format, Big>(in + (2 * i + 1) * n, replaced);
    }
    return replaced;
}

template <class Format>
uint64_t decodeEither(const uint8_t* in, int frames, bool bigEndian, float* left, float* right) {
    // The byte order is chosen once per call; each instantiation has a fixed order inside its
    // loop.
    return bigEndian ? decodeWith<Format, true>(in, frames, left, right)
                     : decodeWith<Format, false>(in, frames, left, right);
}

// Floats read straight into the channel get the same treatment in place.
uint64_t zeroNonFinite(float* samples, int count) {
    uint64_t replaced = 0;
    for (int i = 0; i < count; ++i) samples[i] = finiteOrZero(samples[i], replaced);
    return replaced;
}

}  // namespace

bool chooseEncoding(int bytes, bool floatData, SampleEncoding& encoding) {
    switch (bytes) {
        case 1:
            encoding = SampleEncoding::kUnsigned8;
            return true;
        case 2:  // 16-bit floats do not exist: such data decode as integers
            encoding = SampleEncoding::kInteger16;
            return true;
        case 3:
            encoding = SampleEncoding::kInteger24;
            return true;
        case 4:
            // 4 bytes is the only size that has both an integer and a float encoding.
            encoding = floatData ? SampleEncoding::kFloat32 : SampleEncoding::kInteger32;
            return true;
        case 8:
            // encoding is set to kFloat64 even for 64-bit integers, where false is returned, so
            // callers must go by the return value.
            encoding = SampleEncoding::kFloat64;
            return floatData;
        default:
            return false;
    }
}

int encodingBytes(SampleEncoding encoding) {
    switch (encoding) {
        case SampleEncoding::kUnsigned8:
            return 1;
        case SampleEncoding::kInteger16:
            return 2;
        case SampleEncoding::kInteger24:
            return 3;
        case SampleEncoding::kInteger32:
        case SampleEncoding::kFloat32:
            return 4;
        case SampleEncoding::kFloat64:
            return 8;
    }
    // Reached only for a value outside the enumerators; 1 keeps the result a positive size.
    return 1;
}

uint64_t decodeFrames(const uint8_t* in, int frames, SampleEncoding encoding, bool bigEndian,
                      float* left, float* right) {
    switch (encoding) {
        case SampleEncoding::kUnsigned8:
            return decodeEither<Unsigned8>(in, frames, bigEndian, left, right);
        case SampleEncoding::kInteger16:
            return decodeEither<Integer16>(in, frames, bigEndian, left, right);
        case SampleEncoding::kInteger24:
            return decodeEither<WideInteger<3>>(in, frames, bigEndian, left, right);
        case SampleEncoding::kInteger32:
            return decodeEither<WideInteger<4>>(in, frames, bigEndian, left, right);
        case SampleEncoding::kFloat32:
            return decodeEither<Float32>(in, frames, bigEndian, left, right);
        case SampleEncoding::kFloat64:
            return decodeEither<Float64>(in, frames, bigEndian, left, right);
    }
    // Nothing is decoded for a value outside the enumerators, so nothing is counted as replaced.
    return 0;
}

bool readFrames(SampleByteSource& source, uint64_t offset, SampleEncoding encoding, bool bigEndian,
                int frames, float* left, float* right, uint64_t& replaced) {
    // Mono floats stored in the machine's own order need no decoding.
    const bool nativeFloats = encoding == SampleEncoding::kFloat32 && right == nullptr &&
                              bigEndian == (std::endian::native == std::endian::big);
    // One read of all frames straight into the channel, then one pass to zero non-finite values.
    if (nativeFloats) {
        const size_t bytes = static_cast<size_t>(frames) * sizeof(float);
        // A read shorter than requested fails the whole call; left may then hold partial data.
        if (source.readAt(offset, left, bytes) != bytes) return false;
        replaced += zeroNonFinite(left, frames);
        return true;
    }
    const size_t frameBytes = static_cast<size_t>(encodingBytes(encoding)) * (right ? 2 : 1);
    // Sized for one block at most, so a long file needs no buffer of its full size. With 0 frames
    // the buffer is empty, the loop does not run and the call answers true.
    std::vector<uint8_t> block(std::min(frames, kBlockFrames) * frameBytes);
    for (int done = 0; done < frames;) {
        const int n = std::min(frames - done, kBlockFrames);
        const size_t bytes = n * frameBytes;
        // Each block must arrive whole, or the call fails.
        if (source.readAt(offset, block.data(), bytes) != bytes) return false;
        replaced += decodeFrames(block.data(), n, encoding, bigEndian, left + done,
                                 right ? right + done : nullptr);
        // The file offset and the channel position advance together; the last block may be shorter
        // than kBlockFrames.
        offset += bytes;
        done += n;
    }
    return true;
}
