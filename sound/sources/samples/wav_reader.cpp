// readWav: the chunk walk of a RIFF/WAVE file and the readers of its chunks.
// All numbers are little-endian. The walk only ever moves forward: each chunk
// ends at its start plus its size (padded to even), and one that would end at
// or past the end of the file ends the walk as the end of the file does.
#include "sound/sources/samples/wav_reader.h"

#include <algorithm>
#include <cstring>

#include "sound/sources/samples/sample_byte_source.h"
#include "sound/sources/samples/sample_file_codes.h"
#include "sound/sources/samples/sample_reading.h"

namespace {

using namespace sample_code;

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagFloat = 3;
// Recorders and hosts write 24-bit and float audio with this tag; the plain
// tag it stands for is the leading code of its sub-format.
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr uint32_t kExtensibleFmtBytes = 40;
constexpr uint16_t kExtensionBytes = 22;
// The sub-format after its leading code, the same for every plain format.
constexpr uint8_t kSubFormatTail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00,
                                        0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr uint64_t kSmplHeaderSkip = 28;  // manufacturer .. SMPTE offset
constexpr uint64_t kCueEntryBytes = 24;

struct WavState {
    explicit WavState(DecodedSample& decoded) : out(decoded) {}

    DecodedSample& out;
    bool haveFmt = false;
    bool haveData = false;
    // The format the samples were decoded with: a later "fmt " cannot make
    // the format disagree with the channels that were filled.
    SampleFormat decodedWith;
};

// The plain tag an extensible format names, read from the extension that
// follows the common fields; 0 when the extension does not fit in the chunk
// or its sub-format is not one of the standard ones.
uint16_t extensibleTag(ByteCursor& in, uint32_t size) {
    uint16_t extensionBytes = 0, validBits = 0;
    uint32_t channelMask = 0, code = 0;
    uint8_t tail[sizeof kSubFormatTail];
    if (size < kExtensibleFmtBytes || !in.u16(extensionBytes) || !in.u16(validBits) ||
        !in.u32(channelMask) || !in.u32(code) || !in.bytes(tail, sizeof tail)) {
        return 0;
    }
    const bool standard = extensionBytes >= kExtensionBytes && code <= 0xFFFF &&
                          std::memcmp(tail, kSubFormatTail, sizeof tail) == 0;
    return standard ? static_cast<uint16_t>(code) : 0;
}

int readFmt(ByteCursor& in, uint32_t size, WavState& state) {
    SampleFormat& format = state.out.format;
    uint16_t tag = 0, channels = 0, blockAlign = 0, bits = 0;
    uint32_t rate = 0, byteRate = 0;
    if (!in.u16(tag)) return kWavTagUnreadable;
    if (tag != kTagPcm && tag != kTagFloat && tag != kTagExtensible) return kWavBadTag;
    if (!in.u16(channels)) return kChannelsUnreadable;
    if (channels != 1 && channels != 2) return kBadChannels;
    format.channels = channels;
    if (!in.u32(rate)) return kWavRateUnreadable;
    if (!SampleFormat::rateInRange(rate)) return kRateOutOfRange;
    format.sampleRate = static_cast<int32_t>(rate);
    if (!in.u32(byteRate)) return kWavByteRateUnreadable;
    if (!in.u16(blockAlign)) return kWavBlockAlignUnreadable;
    if (!in.u16(bits)) return kWavBitsUnreadable;
    if (tag == kTagExtensible) tag = extensibleTag(in, size);
    if (tag != kTagPcm && tag != kTagFloat) return kWavBadTag;
    format.floatData = tag == kTagFloat;
    format.bitDepth = bits;
    state.haveFmt = true;
    return 0;
}

int readData(SampleByteSource& source, uint64_t start, uint32_t size, WavState& state) {
    SampleFormat& format = state.out.format;
    // Without "fmt " first the bit depth is 0 and nothing decodes.
    if (format.bitDepth == 64 && !format.floatData) return kWav64BitIntegers;
    SampleEncoding encoding{};
    if (format.bitDepth % 8 != 0 ||
        !chooseEncoding(format.bitDepth / 8, format.floatData, encoding)) {
        return kBadBitDepth;
    }
    format.dataBytes = size;
    SampleSpan span;
    span.offset = start;
    span.available = source.size() - std::min(start, source.size());
    span.frames = size / (static_cast<uint64_t>(encodingBytes(encoding)) * format.channels);
    span.encoding = encoding;
    const int code = decodeSampleSpan(source, span, state.out);
    if (code != 0) return code;
    state.haveData = true;
    state.decodedWith = format;
    return 0;
}

// The first loop's points; the count of 0 still marks the loop as found.
int readSmpl(ByteCursor& in, SampleLoop& loop) {
    uint32_t count = 0, samplerBytes = 0, start = 0, end = 0;
    in.seek(in.position() + kSmplHeaderSkip);
    if (!in.u32(count)) return kWavSmplCountUnreadable;
    if (!in.u32(samplerBytes)) return kWavSmplDataSizeUnreadable;
    if (count >= 1) {
        in.seek(in.position() + 8);  // cue point id, loop type
        if (!in.u32(start)) return kWavSmplStartUnreadable;
        if (!in.u32(end)) return kWavSmplEndUnreadable;
        loop.start = static_cast<int32_t>(start);
        loop.end = static_cast<int32_t>(end);
        loop.hasStart = loop.hasEnd = true;
    }
    loop.found = true;
    return 0;
}

// Cue points are not used; their entries are read only as far as the chunk
// holds them, whatever count it states.
int readCue(ByteCursor& in, uint32_t size) {
    if (size < 4) return 0;
    uint32_t count = 0, value = 0;
    if (!in.u32(count)) return kWavCueCountUnreadable;
    const uint64_t entries = std::min<uint64_t>(count, (size - 4) / kCueEntryBytes);
    for (uint64_t i = 0; i < entries; ++i) {
        if (!in.u32(value)) return kWavCueIdUnreadable;
        in.seek(in.position() + 16);
        if (!in.u32(value)) return kWavCueOffsetUnreadable;
    }
    return 0;
}

int readSlnt(ByteCursor& in) {
    uint32_t value = 0;
    if (!in.u32(value)) return kWavSlntCountUnreadable;
    for (const int code : kWavSlntWordUnreadable) {
        if (!in.u32(value)) return code;
    }
    return 0;
}

int readChunk(SampleByteSource& source, ByteCursor& in, uint32_t id, uint32_t size,
              WavState& state) {
    switch (id) {
        case fourCC("fmt "):
            return readFmt(in, size, state);
        case fourCC("data"):
            return readData(source, in.position(), size, state);
        case fourCC("smpl"):
            return readSmpl(in, state.out.loop);
        case fourCC("cue "):
            return readCue(in, size);
        case fourCC("slnt"):
            return readSlnt(in);
        default:
            return 0;
    }
}

int readHeader(ByteCursor& in) {
    uint32_t id = 0, riffSize = 0;
    if (!in.fourCC(id)) return kWavIdUnreadable;
    if (id != fourCC("RIFF")) return kWavNotRiff;
    if (!in.u32(riffSize)) return kWavRiffSizeUnreadable;
    if (!in.fourCC(id)) return kWavFormUnreadable;
    if (id != fourCC("WAVE")) return kWavNotWave;
    return 0;
}

int walkChunks(SampleByteSource& source, ByteCursor& in, WavState& state) {
    uint32_t id = 0, size = 0;
    while (in.fourCC(id)) {
        if (!in.u32(size)) return kChunkSizeUnreadable;
        const uint64_t start = in.position();
        const int code = readChunk(source, in, id, size, state);
        if (code != 0) return code;
        const uint64_t next = start + size + (size & 1);
        if (next >= source.size()) break;
        in.seek(next);
    }
    return 0;
}

}  // namespace

int readWav(SampleByteSource& source, DecodedSample& out) {
    out = DecodedSample{};
    ByteCursor in(source, false);
    WavState state{out};
    int code = readHeader(in);
    if (code == 0) code = walkChunks(source, in, state);
    if (code == 0 && !(state.haveFmt && state.haveData)) code = kWavMissingChunk;
    if (code != 0) {
        out.left.reset();
        out.right.reset();
        out.length = 0;
        return code;
    }
    out.format = state.decodedWith;
    return out.length;
}
