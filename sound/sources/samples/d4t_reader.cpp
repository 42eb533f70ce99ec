// readD4T: the header digits, then the left channel's floats followed by the
// right channel's.
#include "sound/sources/samples/d4t_reader.h"

#include "sound/sources/samples/sample_byte_source.h"
#include "sound/sources/samples/sample_file_codes.h"
#include "sound/sources/samples/sample_reading.h"

namespace {

using namespace sample_code;

// Each byte is one base-100 digit, most significant first: the bytes 1, 2, 3, 4 give ((1·100 +
// 2)·100 + 3)·100 + 4 = 1020304.
uint64_t digits(const uint8_t* b, int count) {
    uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value * 100 + b[i];
    return value;
}

}  // namespace

int readD4T(SampleByteSource& source, DecodedSample& out) {
    out = DecodedSample{};
    uint8_t header[d4t::kHeaderBytes];
    if (source.readAt(0, header, sizeof header) != sizeof header) return kD4THeaderShort;
    // The size counts data bytes of all channels, four per float, so a stereo file stating 800
    // holds 800 / (2·4) = 100 frames per channel.
    const uint64_t size = digits(header + d4t::kSizeDigits, 4);
    const int channels = header[d4t::kChannelsByte];
    const uint64_t rate = digits(header + d4t::kRateDigits, 3);
    if (channels != 1 && channels != 2) return kBadChannels;
    if (!SampleFormat::rateInRange(rate)) return kRateOutOfRange;
    SampleFormat& format = out.format;
    format.channels = static_cast<uint16_t>(channels);
    format.sampleRate = static_cast<int32_t>(rate);
    format.bitDepth = 24;
    SampleSpan span;
    span.offset = d4t::kHeaderBytes;
    span.available = source.size() - d4t::kHeaderBytes;
    span.frames = size / (channels * 4u);
    span.encoding = SampleEncoding::kFloat32;
    span.layout = ChannelLayout::kPlanar;
    const int code = decodeSampleSpan(source, span, out);
    if (code != 0) return code;
    // The data bytes are set only after a successful decode, and from whole frames: a stated size
    // of 801 in stereo counts as 100 frames, so 800 bytes.
    format.dataBytes = static_cast<int64_t>(span.frames * channels * 4u);
    return out.length;
}
