// The WAV reader: sample decoding, the codes of each failing step, loops, and
// the bounds that keep a lying header from reading or allocating past the file.
#include "sound/sources/samples/wav_reader.h"

#include <gtest/gtest.h>

#include "sample_file_builder.h"
#include "sample_read_support.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

using namespace sample_fixtures;

// Checks the WAV reader by building files as byte strings with the sample_fixtures builders and
// reading them through readWavBytes, which passes them to readBytes with readWav and returns a
// ReadOutcome. A positive result is the number of frames read: two stereo frames give 2, and two
// mono values give 2. A failing read returns one of the sample_code constants and leaves no sample
// data behind. The cases cover each bit depth and float width, extensible fmt chunks, stereo
// frames with zeroed guard frames, the chunk walk, smpl, slnt and cue chunks, and size fields that
// claim more than the file holds.
ReadOutcome readWavBytes(const std::string& bytes) {
    return readBytes(readWav, bytes);
}

// Each case is a single mono frame, so left(0) is the whole decoded result. The expectations fit
// 16-bit values scaled by 32767, with 0x8000 landing exactly on -1.0. They also fit 8-bit values
// read as unsigned with 127 as zero: 255 gives 128/128 = 1.0, and 0 gives -127/128 = -0.9921875.
TEST(WavReaderTest, DecodesEveryEncoding) {
    struct Case {
        const char* what;
        WavFormat format;
        std::string data;
        float expected;
    };
    const Case cases[] = {
        {"16-bit 0x8000", {1, 1, 44100, 16}, pcm({0x8000}, 2), -1.0f},
        {"16-bit 0x7FFF", {1, 1, 44100, 16}, pcm({0x7FFF}, 2), 1.0f},
        {"16-bit 0x0001", {1, 1, 44100, 16}, pcm({0x0001}, 2), 1.0f / 32767.0f},
        {"24-bit 0x800000", {1, 1, 44100, 24}, pcm({0x800000}, 3), -1.0f},
        {"24-bit 0x7FFFFF", {1, 1, 44100, 24}, pcm({0x7FFFFF}, 3), 1.0f},
        {"8-bit 127", {1, 1, 44100, 8}, pcm({127}, 1), 0.0f},
        {"8-bit 255", {1, 1, 44100, 8}, pcm({255}, 1), 1.0f},
        {"8-bit 0", {1, 1, 44100, 8}, pcm({0}, 1), -0.9921875f},
        {"32-bit 0x80000000", {1, 1, 44100, 32}, pcm({0x80000000}, 4), -1.0f},
        {"32-bit 0x7FFFFFFF", {1, 1, 44100, 32}, pcm({0x7FFFFFFF}, 4), 1.0f},
        {"float 0.25", {3, 1, 44100, 32}, floatsLittle({0.25f}), 0.25f},
        {"double -0.5", {3, 1, 44100, 64}, little(0xBFE0000000000000ull, 8), -0.5f},
    };
    for (const Case& c : cases) {
        // Every file here is fmt then data, with the fmt built from the case's own format.
        const auto read = readWavBytes(wavFile({fmtChunk(c.format), riffChunk("data", c.data)}));
        ASSERT_EQ(read.result, 1) << c.what;
        EXPECT_EQ(read.left(0), c.expected) << c.what;
        // bitDepth reports the fmt chunk's bits as given, so it is 64 for the double case and 8
        // for the unsigned case.
        EXPECT_EQ(read.sample.format.bitDepth, c.format.bits) << c.what;
        // Format tag 3 is the only tag in these cases that marks float data.
        EXPECT_EQ(read.sample.format.floatData, c.format.tag == 3) << c.what;
    }
}

// Each format is read twice, once from a plain fmt chunk and once from an extensible one naming
// the same tag as its sub-format. Both reads must agree in result, in every format field and in
// every decoded sample.
TEST(WavReaderTest, ExtensibleFilesReadAsThePlainFormatTheyName) {
    struct Case {
        const char* what;
        WavFormat format;
        std::string data;
    };
    const Case cases[] = {
        {"16-bit PCM", {1, 2, 44100, 16}, pcm({0x7FFF, 0x8000, 1, -2}, 2)},
        {"24-bit PCM", {1, 2, 48000, 24}, pcm({0x7FFFFF, 0x800000, 5, -5}, 3)},
        {"32-bit PCM", {1, 1, 96000, 32}, pcm({0x7FFFFFFF, -0x80000000LL, 7}, 4)},
        {"32-bit float", {3, 2, 44100, 32}, floatsLittle({0.5f, -0.25f, 1.0f, -1.0f})},
    };
    for (const Case& c : cases) {
        const auto plain = readWavBytes(wavFile({fmtChunk(c.format), riffChunk("data", c.data)}));
        // The second argument of extensibleFmtChunk chooses the sub-format; here it is the plain
        // tag itself.
        const auto extensible = readWavBytes(
            wavFile({extensibleFmtChunk(c.format, c.format.tag), riffChunk("data", c.data)}));
        ASSERT_GT(plain.result, 0) << c.what;
        // Equal positive results mean both reads produced the same number of frames.
        ASSERT_EQ(extensible.result, plain.result) << c.what;
        const SampleFormat& a = plain.sample.format;
        const SampleFormat& b = extensible.sample.format;
        EXPECT_EQ(b.channels, a.channels) << c.what;
        EXPECT_EQ(b.bitDepth, a.bitDepth) << c.what;
        EXPECT_EQ(b.sampleRate, a.sampleRate) << c.what;
        EXPECT_EQ(b.floatData, a.floatData) << c.what;
        EXPECT_EQ(b.dataBytes, a.dataBytes) << c.what;
        for (int i = 0; i < plain.result; ++i) {
            EXPECT_EQ(extensible.left(i), plain.left(i)) << c.what;
            // Right is compared only for stereo files, because mono reads have no right channel.
            if (a.channels == 2) EXPECT_EQ(extensible.right(i), plain.right(i)) << c.what;
        }
    }
}

// Four 2-byte values in a stereo file make 2 frames and 8 data bytes. The 17 frames after the last
// one, indices 2 to 18, must read zero in both channels.
TEST(WavReaderTest, StereoFramesBecomeTwoChannelsWithZeroedGuards) {
    const auto read = readWavBytes(wavFile(
        {fmtChunk({1, 2, 48000, 16}), riffChunk("data", pcm({0x7FFF, 0x8000, 0, 0x7FFF}, 2))}));
    ASSERT_EQ(read.result, 2);
    EXPECT_EQ(read.sample.format.channels, 2);
    EXPECT_EQ(read.sample.format.sampleRate, 48000);
    EXPECT_EQ(read.sample.format.dataBytes, 8);
    EXPECT_EQ(read.left(0), 1.0f);
    EXPECT_EQ(read.right(0), -1.0f);
    EXPECT_EQ(read.left(1), 0.0f);
    EXPECT_EQ(read.right(1), 1.0f);
    for (int i = 2; i < 2 + 17; ++i) {
        EXPECT_EQ(read.left(i), 0.0f);
        EXPECT_EQ(read.right(i), 0.0f);
    }
}

// Each case breaks the file at a different step and must get that step's code, with no data left
// allocated.
TEST(WavReaderTest, EachFailingStepHasItsCode) {
    using namespace sample_code;
    // Default format used by the cases that are meant to fail somewhere other than the fmt chunk.
    const std::string fmt = fmtChunk({});
    const std::string data = riffChunk("data", pcm({1, 2}, 2));
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // The first five cases cut or alter the 12-byte RIFF header one field at a time. "extensible
    // cut short" is tag 0xFFFE in a chunk of plain size. "data before fmt" fails on the bit depth,
    // not as a missing chunk, because no format is known when the data is reached. A data size of
    // 100 with only one or two samples behind it fails as short mono or short stereo data,
    // according to the channel count.
    const Case cases[] = {
        {"empty", "", kWavIdUnreadable},
        {"not RIFF", "RIFX" + little(4, 4) + "WAVE", kWavNotRiff},
        {"no RIFF size", "RIFF", kWavRiffSizeUnreadable},
        {"no form type", "RIFF" + little(4, 4), kWavFormUnreadable},
        {"not WAVE", "RIFF" + little(4, 4) + "AVI ", kWavNotWave},
        {"no fmt", wavFile({riffChunk("LIST", "info")}), kWavMissingChunk},
        {"no data", wavFile({fmt}), kWavMissingChunk},
        {"chunk size cut", wavFile({fmt, data}) + "LIST" + "\x01\x02", kChunkSizeUnreadable},
        {"tag cut", wavFile({"fmt " + little(16, 4) + "\x01"}), kWavTagUnreadable},
        {"extensible cut short", wavFile({fmtChunk({0xFFFE, 1, 44100, 16}), data}), kWavBadTag},
        {"extensible ADPCM", wavFile({extensibleFmtChunk({1, 1, 44100, 16}, 2), data}), kWavBadTag},
        {"extensible of a foreign sub-format",
         wavFile({extensibleFmtChunk({1, 1, 44100, 16}, 1, std::string(12, '\x01')), data}),
         kWavBadTag},
        {"0 channels", wavFile({fmtChunk({1, 0, 44100, 16}), data}), kBadChannels},
        {"3 channels", wavFile({fmtChunk({1, 3, 44100, 16}), data}), kBadChannels},
        {"rate 0", wavFile({fmtChunk({1, 1, 0, 16}), data}), kRateOutOfRange},
        {"rate 1,000,001", wavFile({fmtChunk({1, 1, 1000001, 16}), data}), kRateOutOfRange},
        {"12 bits", wavFile({fmtChunk({1, 1, 44100, 12}), data}), kBadBitDepth},
        {"64-bit integers", wavFile({fmtChunk({1, 1, 44100, 64}), data}), kWav64BitIntegers},
        {"data before fmt", wavFile({data, fmt}), kBadBitDepth},
        {"mono data past the end", wavFile({fmt, "data" + little(100, 4) + pcm({1}, 2)}),
         kMonoShort},
        {"stereo data past the end",
         wavFile({fmtChunk({1, 2, 44100, 16}), "data" + little(100, 4) + pcm({1, 2}, 2)}),
         kStereoShort},
        {"smpl count cut", wavFile({fmt, data, "smpl" + little(36, 4) + std::string(30, '\0')}),
         kWavSmplCountUnreadable},
        {"smpl end cut",
         wavFile({fmt, data,
                  "smpl" + little(60, 4) + std::string(28, '\0') + little(1, 4) + little(0, 4) +
                      std::string(8, '\0') + little(5, 4)}),
         kWavSmplEndUnreadable},
        {"slnt count cut", wavFile({fmt, data, "slnt" + little(0, 4)}), kWavSlntCountUnreadable},
    };
    for (const Case& c : cases) {
        const auto read = readWavBytes(c.bytes);
        EXPECT_EQ(read.result, c.code) << c.what;
        // A failed read keeps the sample empty: left stays null and length stays 0.
        EXPECT_EQ(read.sample.left, nullptr) << c.what;
        EXPECT_EQ(read.sample.length, 0) << c.what;
    }
}

// Rates of 1 and 1,000,000 are accepted, while 0 and 1,000,001 are refused in the case table
// above. The range is therefore inclusive at both ends.
TEST(WavReaderTest, RateLimitsAreInRange) {
    for (const uint32_t rate : {1u, 1000000u}) {
        const auto read = readWavBytes(wav16({5}, rate));
        ASSERT_EQ(read.result, 1);
        EXPECT_EQ(read.sample.format.sampleRate, static_cast<int>(rate));
    }
}

// The result kMonoShort shows that the claimed size is checked against the bytes the file actually
// holds.
TEST(WavReaderTest, DataSizeBeyondTheFileFailsWithoutAHugeAllocation) {
    // A size field near 4 GB in a tiny file: refused before any allocation.
    const std::string bytes =
        wavFile({fmtChunk({1, 1, 44100, 8}), "data" + little(0xFFFFFFF0u, 4) + pcm({1, 2}, 1)});
    EXPECT_EQ(readWavBytes(bytes).result, sample_code::kMonoShort);
}

// riffChunk adds a pad byte after the 3-byte "junk" body. The smpl chunk is found only if the walk
// steps over that pad byte.
TEST(WavReaderTest, SmplLoopAfterAnOddSizedChunkIsFound) {
    const auto read =
        readWavBytes(wavFile({fmtChunk({}), riffChunk("junk", "abc"), smplChunk(1, 100, 200),
                              riffChunk("data", pcm({1}, 2))}));
    ASSERT_EQ(read.result, 1);
    EXPECT_TRUE(read.sample.loop.found);
    EXPECT_EQ(read.sample.loop.start, 100);
    EXPECT_EQ(read.sample.loop.end, 200);
}

// A smpl chunk with zero loops still sets found, but neither loop point is set.
TEST(WavReaderTest, SmplWithoutLoopsMarksTheLoopFoundWithoutPoints) {
    const auto read =
        readWavBytes(wavFile({fmtChunk({}), smplChunk(0, 0, 0), riffChunk("data", pcm({1}, 2))}));
    ASSERT_EQ(read.result, 1);
    EXPECT_TRUE(read.sample.loop.found);
    EXPECT_FALSE(read.sample.loop.hasStart);
    EXPECT_FALSE(read.sample.loop.hasEnd);
}

// A chunk size of 0xFFFFFFFF with only two body bytes reaches far past the end of the file.
TEST(WavReaderTest, ChunkWalkEndsAtAChunkReachingPastTheFile) {
    const std::string fmt = fmtChunk({});
    const std::string data = riffChunk("data", pcm({7}, 2));
    const std::string huge = "JUNK" + little(0xFFFFFFFFu, 4) + "xy";
    // After both chunks the walk ends as at the end of the file ...
    EXPECT_EQ(readWavBytes(wavFile({fmt, data, huge})).result, 1);
    // ... before them, the missing chunk is reported.
    EXPECT_EQ(readWavBytes(wavFile({fmt, huge, data})).result, sample_code::kWavMissingChunk);
    // An odd last chunk without its pad byte ends the walk too.
    EXPECT_EQ(readWavBytes(wavFile({fmt, data, riffChunk("note", "abc", false)})).result, 1);
}

// In each case the cue count claims more entries than the chunk holds, or the chunk is too short
// to hold a count. The read must still succeed with its one frame.
TEST(WavReaderTest, CueCountIsBoundedByItsChunk) {
    const std::string fmt = fmtChunk({});
    const std::string data = riffChunk("data", pcm({7}, 2));
    const std::string oneEntry = little(1, 4) + std::string(16, '\0') + little(0, 4);
    struct Case {
        const char* what;
        std::string cue;
    };
    const Case cases[] = {
        {"count far above the entries", riffChunk("cue ", little(0xFFFFFFFFu, 4) + oneEntry)},
        {"count without entries", riffChunk("cue ", little(1000, 4))},
        {"chunk shorter than a count", riffChunk("cue ", "ab")},
    };
    for (const Case& c : cases) {
        // The cue chunk comes first, so that reads beyond it would meet "data".
        EXPECT_EQ(readWavBytes(wavFile({fmt, c.cue, data})).result, 1) << c.what;
    }
}

// The data is decoded with the first fmt chunk. The later stereo, 8000 Hz, 24-bit chunk changes
// nothing: two 2-byte values stay 2 mono frames at 44100 Hz, with no right channel.
TEST(WavReaderTest, LaterFormatChunkCannotChangeTheDecodedChannels) {
    const auto read =
        readWavBytes(wavFile({fmtChunk({1, 1, 44100, 16}), riffChunk("data", pcm({1, 2}, 2)),
                              fmtChunk({1, 2, 8000, 24})}));
    ASSERT_EQ(read.result, 2);
    EXPECT_EQ(read.sample.format.channels, 1);
    EXPECT_EQ(read.sample.format.sampleRate, 44100);
    EXPECT_EQ(read.sample.right, nullptr);
}

}  // namespace
