// readAiff: the chunk walk of an AIFF or AIFC file, then "COMM" and "SSND",
// then the loop from "INST" and "MARK". All numbers are big-endian. The walk
// only ever moves forward, and a chunk that would end at or past the end of
// the file ends it as the end of the file does (so a last chunk without its
// pad byte still loads).
#include "sound/sources/samples/aiff_reader.h"

#include <algorithm>
#include <iterator>

#include "sound/sources/samples/sample_byte_source.h"
#include "sound/sources/samples/sample_file_codes.h"
#include "sound/sources/samples/sample_reading.h"

namespace {

using namespace sample_code;

constexpr uint32_t kCommWithoutCompression = 18;
constexpr uint32_t kLongestPlainComm = 22;
constexpr uint32_t kInstBytes = 20;
constexpr uint64_t kInstSustainLoop = 8;  // notes, velocities and gain come first

// Where a chunk's body lies; found when it has a body.
struct ChunkSpot {
    uint64_t start = 0;
    uint32_t size = 0;
    bool found() const { return start > 0 && size > 0; }
};

struct AiffChunks {
    ChunkSpot comm, ssnd, inst, mark;
};

// What each AIFC compression type means; anything else fails the load.
struct Compression {
    uint32_t type;
    int bitDepth;  // 0 keeps the sample size of "COMM"
    bool bigEndian;
    bool floatData;
};

constexpr Compression kCompressions[] = {
    {fourCC("NONE"), 0, true, false},  {fourCC("twos"), 0, true, false},
    {fourCC("sowt"), 0, false, false}, {fourCC("in24"), 24, true, false},
    {fourCC("in32"), 32, true, false}, {fourCC("23ni"), 32, false, false},
    {fourCC("fl32"), 32, true, true},  {fourCC("fl64"), 64, true, true},
};

ChunkSpot* spotFor(AiffChunks& chunks, uint32_t id) {
    switch (id) {
        case fourCC("COMM"):
            return &chunks.comm;
        case fourCC("SSND"):
            return &chunks.ssnd;
        case fourCC("INST"):
            return &chunks.inst;
        case fourCC("MARK"):
            return &chunks.mark;
        default:
            return nullptr;
    }
}

int readFormType(ByteCursor& in, SampleFormat& format) {
    uint32_t type = 0;
    if (!in.fourCC(type)) return kAiffFormUnreadable;
    if (type == fourCC("AIFC")) {
        format.aifc = true;
    } else if (type != fourCC("AIFF")) {
        return kAiffBadForm;
    }
    return 0;
}

int walkChunks(SampleByteSource& source, ByteCursor& in, AiffChunks& chunks, SampleFormat& format) {
    uint32_t id = 0, size = 0;
    while (in.left() > 0) {
        if (!in.fourCC(id)) return kAiffChunkIdUnreadable;
        if (!in.u32(size)) return kChunkSizeUnreadable;
        const uint64_t start = in.position();
        uint64_t next = start + size + (size & 1);
        if (id == fourCC("FORM")) {
            const int code = readFormType(in, format);
            if (code != 0) return code;
            next = in.position();  // the form's chunks follow its type
        } else if (ChunkSpot* spot = spotFor(chunks, id)) {
            *spot = {start, size};
        }
        if (next >= source.size()) break;
        in.seek(next);
    }
    return 0;
}

// The 80-bit extended rate: of sign and exponent only the low byte counts,
// limited to 1..30; the upper 32 bits of the mantissa shifted right by 30 - e.
int readRate(ByteCursor& in, SampleFormat& format) {
    uint8_t signAndExponent[2];
    uint32_t mantissa = 0;
    if (!in.bytes(signAndExponent, 2)) return kAiffExponentUnreadable;
    if (!in.u32(mantissa)) return kAiffMantissaUnreadable;
    const int exponent = std::clamp<int>(signAndExponent[1], 1, 30);
    const uint64_t rate = mantissa >> (30 - exponent);
    if (!SampleFormat::rateInRange(rate)) return kRateOutOfRange;
    format.sampleRate = static_cast<int32_t>(rate);
    return 0;
}

int readCompression(ByteCursor& in, SampleFormat& format) {
    uint32_t type = 0;
    if (!in.skip(4)) return kAiffRateSkipFailed;  // the rest of the mantissa
    if (!in.fourCC(type)) return kAiffCompressionUnreadable;
    const auto known = std::find_if(std::begin(kCompressions), std::end(kCompressions),
                                    [type](const Compression& c) { return c.type == type; });
    if (known == std::end(kCompressions)) return kAiffUnknownCompression;
    if (known->bitDepth != 0) format.bitDepth = static_cast<uint16_t>(known->bitDepth);
    format.bigEndian = known->bigEndian;
    format.floatData = known->floatData;
    return 0;
}

int readComm(ByteCursor& in, const ChunkSpot& comm, uint32_t& frames, SampleFormat& format) {
    uint16_t channels = 0, sampleSize = 0;
    in.seek(comm.start);
    if (!in.u16(channels)) return kChannelsUnreadable;
    if (channels != 1 && channels != 2) return kBadChannels;
    format.channels = channels;
    if (!in.u32(frames)) return kAiffFramesUnreadable;
    if (!in.u16(sampleSize)) return kAiffSampleSizeUnreadable;
    format.bitDepth = sampleSize;
    const int code = readRate(in, format);
    if (code != 0 || !format.aifc) return code;
    return readCompression(in, format);
}

int readSsnd(SampleByteSource& source, ByteCursor& in, const ChunkSpot& ssnd, uint32_t frames,
             DecodedSample& out) {
    SampleFormat& format = out.format;
    uint32_t offset = 0, blockSize = 0;
    in.seek(ssnd.start);
    if (!in.u32(offset)) return kAiffOffsetUnreadable;
    if (!in.u32(blockSize)) return kAiffBlockSizeUnreadable;
    SampleEncoding encoding{};
    // 64-bit integers are refused rather than decoded to noise.
    if (format.bitDepth % 8 != 0 ||
        !chooseEncoding(format.bitDepth / 8, format.floatData, encoding)) {
        return kBadBitDepth;
    }
    const uint64_t bytes = encodingBytes(encoding);
    format.dataBytes = static_cast<int64_t>(uint64_t{frames} * format.channels * bytes);
    if (!in.skip(offset)) return kAiffOffsetSkipFailed;
    SampleSpan span;
    span.offset = in.position();
    span.available = in.left();
    span.frames = frames;
    span.encoding = encoding;
    span.bigEndian = format.bigEndian;
    return decodeSampleSpan(source, span, out);
}

// The ids of the sustain loop's markers; false when it does not loop.
bool readInst(SampleByteSource& source, const ChunkSpot& inst, uint16_t& begin, uint16_t& end) {
    ByteCursor in(source, true);
    uint16_t playMode = 0;
    in.seek(inst.start + kInstSustainLoop);
    in.limitTo(inst.start + inst.size);
    const bool read = in.u16(playMode) && in.u16(begin) && in.u16(end);
    return read && (playMode == 1 || playMode == 2);
}

// The loop of the markers named begin and end; nothing unless the whole chunk reads.
void readMark(SampleByteSource& source, const ChunkSpot& mark, uint16_t begin, uint16_t end,
              SampleLoop& loop) {
    ByteCursor in(source, true);
    in.seek(mark.start);
    in.limitTo(mark.start + mark.size);
    uint16_t count = 0;
    if (!in.u16(count) || count < 2) return;
    SampleLoop found;
    for (int i = 0; i < count; ++i) {
        uint16_t id = 0;
        uint32_t position = 0;
        uint8_t nameLength = 0;
        if (!in.u16(id) || !in.u32(position) || !in.u8(nameLength)) return;
        // The count byte and the text together are padded to even length.
        if (!in.skip(nameLength + ((nameLength + 1) & 1))) return;
        if (static_cast<int32_t>(position) < 0) continue;
        if (id == begin) {
            found.start = static_cast<int32_t>(position);
            found.hasStart = true;
        }
        if (id == end) {
            found.end = static_cast<int32_t>(position);
            found.hasEnd = true;
        }
    }
    found.found = found.hasStart && found.hasEnd;
    loop = found;
}

int readSamples(SampleByteSource& source, ByteCursor& in, const AiffChunks& chunks,
                DecodedSample& out) {
    SampleFormat& format = out.format;
    if (!chunks.comm.found() || !chunks.ssnd.found()) return kAiffNoCommOrSsnd;
    if (chunks.comm.size < kCommWithoutCompression) return kAiffCommTooShort;
    if (format.aifc && chunks.comm.size == kCommWithoutCompression) format.aifc = false;
    if (!format.aifc && chunks.comm.size > kLongestPlainComm) format.aifc = true;
    uint32_t frames = 0;
    const int code = readComm(in, chunks.comm, frames, format);
    return code != 0 ? code : readSsnd(source, in, chunks.ssnd, frames, out);
}

}  // namespace

int readAiff(SampleByteSource& source, DecodedSample& out) {
    out = DecodedSample{};
    out.format.bigEndian = true;
    ByteCursor in(source, true);
    AiffChunks chunks;
    int code = walkChunks(source, in, chunks, out.format);
    if (code == 0) code = readSamples(source, in, chunks, out);
    if (code != 0) {
        out.left.reset();
        out.right.reset();
        out.length = 0;
        return code;
    }
    uint16_t begin = 0, end = 0;
    if (chunks.inst.size == kInstBytes && chunks.inst.found() && chunks.mark.found() &&
        readInst(source, chunks.inst, begin, end)) {
        readMark(source, chunks.mark, begin, end, out.loop);
    }
    return out.length;
}
