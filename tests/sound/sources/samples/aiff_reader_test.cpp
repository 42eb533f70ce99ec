// The AIFF and AIFC reader: the 80-bit rate, the compression types, the codes
// of each failing step, the sustain loop from "INST" and "MARK", and the
// bounds that keep a lying header from reading or allocating past the file.
#include "sound/sources/samples/aiff_reader.h"

#include <gtest/gtest.h>

#include "sample_file_builder.h"
#include "sample_read_support.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

using namespace sample_fixtures;

// Runs readAiff over in-memory bytes; the outcome carries the result code, the sample and
// accessors for its frames.
ReadOutcome readAiffBytes(const std::string& bytes) {
    return readBytes(readAiff, bytes);
}

// A mono file of one 16-bit big-endian sample, with extra chunks after SSND.
std::string oneSampleAiff(std::initializer_list<std::string> extra = {}) {
    // A mono file with one 16-bit frame; extra chunks go after SSND inside the same form.
    std::string body = "AIFF" + commChunk(1, 1, 16) + ssndChunk(big(0x4000, 2));
    for (const auto& chunk : extra) body += chunk;
    // The FORM size counts the body, including its four-byte form type.
    return "FORM" + big(body.size(), 4) + body;
}

// A hand-written extended value must read as 44100, and extendedRate's encodings must round-trip
// from 4 up to 1000000.
TEST(AiffReaderTest, RateFromTheExtendedNumber) {
    const std::string rate = bytes({0x40, 0x0E, 0xAC, 0x44, 0, 0, 0, 0, 0, 0});
    const auto read =
        readAiffBytes(aiffFile("AIFF", {commChunk(1, 1, 16, rate), ssndChunk(big(1, 2))}));
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.sample.format.sampleRate, 44100);
    for (const uint32_t hz : {4u, 8000u, 96000u, 1000000u}) {
        const auto other = readAiffBytes(
            aiffFile("AIFF", {commChunk(1, 1, 16, extendedRate(hz)), ssndChunk(big(1, 2))}));
        EXPECT_EQ(other.sample.format.sampleRate, static_cast<int>(hz));
    }
}

// The three rates here, one far too large, zero, and 1000001, all fail with kRateOutOfRange and
// leave no sample data.
TEST(AiffReaderTest, RatesOutsideTheRangeAreRefused) {
    const std::string huge = bytes({0x40, 30, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    const std::string zero = bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    for (const std::string& rate : {huge, zero, extendedRate(1000001)}) {
        const auto read =
            readAiffBytes(aiffFile("AIFF", {commChunk(1, 1, 16, rate), ssndChunk(big(1, 2))}));
        EXPECT_EQ(read.result, sample_code::kRateOutOfRange);
        EXPECT_EQ(read.sample.left, nullptr);
    }
}

// COMM's bit field says 16 in every case, yet bitDepth follows the compression type: 24 for in24,
// 32 for in32, 23ni and fl32, and 64 for fl64. The reversed names sowt and 23ni read
// little-endian, and the others read big-endian.
TEST(AiffReaderTest, DecodesEachCompression) {
    struct Case {
        const char* compression;
        uint16_t bits;
        std::string data;
        float expected;
        uint16_t bitDepth;
    };
    const Case cases[] = {
        {"NONE", 16, big(0x8000, 2), -1.0f, 16},
        {"twos", 16, big(0x7FFF, 2), 1.0f, 16},
        {"sowt", 16, little(0x8000, 2), -1.0f, 16},
        {"in24", 16, big(0x7FFFFF, 3), 1.0f, 24},
        {"in32", 16, big(0x80000000u, 4), -1.0f, 32},
        {"23ni", 16, little(0x80000000u, 4), -1.0f, 32},
        {"fl32", 16, big(0x3E800000, 4), 0.25f, 32},
        {"fl64", 16, big(0xBFE0000000000000ull, 8), -0.5f, 64},
    };
    for (const Case& c : cases) {
        const std::string comm = commChunk(1, 1, c.bits, extendedRate(44100), c.compression);
        const auto read = readAiffBytes(aiffFile("AIFC", {comm, ssndChunk(c.data)}));
        ASSERT_EQ(read.result, 1) << c.compression;
        EXPECT_EQ(read.left(0), c.expected) << c.compression;
        EXPECT_EQ(read.sample.format.bitDepth, c.bitDepth) << c.compression;
        EXPECT_TRUE(read.sample.format.aifc) << c.compression;
    }
}

// On success the result equals the channel count here (1 for mono, 2 for this file). The
// expectations fit (byte − 127) / 128: 255 → 1.0, 0 → −0.9921875, 127 → 0.0. Bytes interleave left
// then right, so the third byte is frame 1's left.
TEST(AiffReaderTest, PlainAiffIsBigEndianAndStereoInterleaved) {
    const auto read =
        readAiffBytes(aiffFile("AIFF", {commChunk(2, 2, 8), ssndChunk(bytes({255, 0, 127, 255}))}));
    ASSERT_EQ(read.result, 2);
    EXPECT_TRUE(read.sample.format.bigEndian);
    EXPECT_FALSE(read.sample.format.aifc);
    EXPECT_EQ(read.left(0), 1.0f);
    EXPECT_EQ(read.right(0), -0.9921875f);
    EXPECT_EQ(read.left(1), 0.0f);
    EXPECT_EQ(read.sample.format.dataBytes, 4);
}

// 64-bit integers are refused whether declared through AIFC's NONE or through a plain AIFF COMM;
// only fl64 reads 64 bits.
TEST(AiffReaderTest, SixtyFourBitIntegersAreRefused) {
    const std::string comm = commChunk(1, 1, 64, extendedRate(44100), "NONE");
    const std::string data = big(0x7FFFFFFFFFFFFFFFull, 8);
    EXPECT_EQ(readAiffBytes(aiffFile("AIFC", {comm, ssndChunk(data)})).result,
              sample_code::kBadBitDepth);
    EXPECT_EQ(readAiffBytes(aiffFile("AIFF", {commChunk(1, 1, 64), ssndChunk(data)})).result,
              sample_code::kBadBitDepth);
}

// The COMM chunk's own length decides whether a compression type is read, whichever form type is
// declared.
TEST(AiffReaderTest, CompressionIsReadByTheSizeOfCommNotOnlyTheForm) {
    // An AIFC form whose COMM is 18 bytes has no compression type ...
    const auto plain =
        readAiffBytes(aiffFile("AIFC", {commChunk(1, 1, 16), ssndChunk(big(0x7FFF, 2))}));
    ASSERT_EQ(plain.result, 1);
    EXPECT_FALSE(plain.sample.format.aifc);
    // ... and an AIFF form whose COMM is longer than 22 bytes has one.
    const std::string sowt = commChunk(1, 1, 16, extendedRate(44100), "sowt");
    const auto swapped = readAiffBytes(aiffFile("AIFF", {sowt, ssndChunk(little(0x7FFF, 2))}));
    ASSERT_EQ(swapped.result, 1);
    EXPECT_TRUE(swapped.sample.format.aifc);
    EXPECT_EQ(swapped.left(0), 1.0f);
}

// Each case stops at a different step. The id cut leaves two bytes where a four-byte id belongs,
// the size cut leaves one byte after an id, and the form type cut holds two of four bytes. The
// SSND offset of 1000 skips past the file, and the block-size case declares 8 bytes but holds only
// 4.
TEST(AiffReaderTest, EachFailingStepHasItsCode) {
    using namespace sample_code;
    const std::string ssnd = ssndChunk(big(1, 2));
    const std::string unknown = commChunk(1, 1, 16, extendedRate(44100), "ACE2");
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    const Case cases[] = {
        {"nothing", "", kAiffNoCommOrSsnd},
        {"no SSND", aiffFile("AIFF", {commChunk(1, 1, 16)}), kAiffNoCommOrSsnd},
        {"no COMM", aiffFile("AIFF", {ssnd}), kAiffNoCommOrSsnd},
        {"id cut", aiffFile("AIFF", {commChunk(1, 1, 16), ssnd}) + "AB", kAiffChunkIdUnreadable},
        {"size cut", aiffFile("AIFF", {commChunk(1, 1, 16), ssnd}) + "ABCD\x01",
         kChunkSizeUnreadable},
        {"form type cut", "FORM" + big(4, 4) + "AI", kAiffFormUnreadable},
        {"other form", aiffFile("WAVE", {commChunk(1, 1, 16), ssnd}), kAiffBadForm},
        {"COMM too short", aiffFile("AIFF", {aiffChunk("COMM", big(1, 2) + big(1, 4)), ssnd}),
         kAiffCommTooShort},
        {"3 channels", aiffFile("AIFF", {commChunk(3, 1, 16), ssnd}), kBadChannels},
        {"0 channels", aiffFile("AIFF", {commChunk(0, 1, 16), ssnd}), kBadChannels},
        {"12 bits", aiffFile("AIFF", {commChunk(1, 1, 12), ssnd}), kBadBitDepth},
        {"unknown compression", aiffFile("AIFC", {unknown, ssnd}), kAiffUnknownCompression},
        {"mono data past the end", aiffFile("AIFF", {commChunk(1, 100, 16), ssnd}), kMonoShort},
        {"stereo data past the end", aiffFile("AIFF", {commChunk(2, 100, 16), ssnd}), kStereoShort},
        {"offset past the end",
         aiffFile("AIFF", {commChunk(1, 1, 16), aiffChunk("SSND", big(1000, 4) + big(0, 4))}),
         kAiffOffsetSkipFailed},
        {"block size cut", aiffFile("AIFF", {commChunk(1, 1, 16)}) + "SSND" + big(8, 4) + big(0, 4),
         kAiffBlockSizeUnreadable},
    };
    // A failed read must also leave sample.left null.
    for (const Case& c : cases) {
        const auto read = readAiffBytes(c.bytes);
        EXPECT_EQ(read.result, c.code) << c.what;
        EXPECT_EQ(read.sample.left, nullptr) << c.what;
    }
}

// The declared data is 0xFFFFFFFF stereo frames of 3 bytes each, about 25.8 GB, against 6 bytes
// present, so the read fails with kStereoShort.
TEST(AiffReaderTest, FrameCountBeyondTheFileFailsWithoutAHugeAllocation) {
    const auto read =
        readAiffBytes(aiffFile("AIFF", {commChunk(2, 0xFFFFFFFFu, 24), ssndChunk(big(1, 6))}));
    EXPECT_EQ(read.result, sample_code::kStereoShort);
}

// The SSND body is 9 bytes, an 8-byte header plus one 8-bit sample, and the odd length has no pad
// byte after it. The sample 0x7F reads as 0.0.
TEST(AiffReaderTest, LastChunkWithoutItsPadByteStillLoads) {
    const auto read = readAiffBytes(
        aiffFile("AIFF", {commChunk(1, 1, 8), aiffChunk("SSND", big(0, 8) + "\x7F", false)}));
    ASSERT_EQ(read.result, 1);
    EXPECT_EQ(read.left(0), 0.0f);
}

// A chunk claiming 0xFFFFFFFF bytes ends the chunk walk. After COMM and SSND this is harmless, but
// placed before SSND it hides it, so the read fails with kAiffNoCommOrSsnd.
TEST(AiffReaderTest, ChunkWalkEndsAtAChunkReachingPastTheFile) {
    const std::string huge = "JUNK" + big(0xFFFFFFFFu, 4) + "xy";
    EXPECT_EQ(readAiffBytes(oneSampleAiff({huge})).result, 1);
    EXPECT_EQ(
        readAiffBytes(aiffFile("AIFF", {commChunk(1, 1, 16), huge, ssndChunk(big(1, 2))})).result,
        sample_code::kAiffNoCommOrSsnd);
}

// Play modes 1 and 2 give a loop and mode 0 gives none. A loop needs two distinct markers at
// non-negative positions. With a negative start, found stays false though the end 300 is still
// stored. Truncated MARK data and an INST of 19 bytes give no loop.
TEST(AiffReaderTest, SustainLoopFromInstAndMark) {
    struct Case {
        const char* what;
        std::string inst;
        std::string mark;
        bool found;
        int32_t start, end;
    };
    const std::string two = markChunk({{1, 100, "begin"}, {2, 300, "end"}});
    const Case cases[] = {
        {"forward loop", instChunk(1, 1, 2), two, true, 100, 300},
        {"forward and backward", instChunk(2, 1, 2), two, true, 100, 300},
        {"no loop play mode", instChunk(0, 1, 2), two, false, 0, 0},
        {"one marker for both ends", instChunk(1, 1, 1), markChunk({{1, 100, "x"}}), false, 0, 0},
        {"negative position", instChunk(1, 1, 2), markChunk({{1, -5, ""}, {2, 300, ""}}), false, 0,
         300},
        {"truncated MARK", instChunk(1, 1, 2),
         aiffChunk("MARK", big(2, 2) + big(1, 2) + big(100, 4) + bytes({0, 0})), false, 0, 0},
        {"MARK count beyond its chunk", instChunk(1, 1, 2),
         aiffChunk("MARK", big(3, 2) + big(1, 2) + big(100, 4) + bytes({0, 0}) + big(2, 2) +
                               big(300, 4) + bytes({0, 0})),
         false, 0, 0},
        {"INST of 19 bytes",
         aiffChunk("INST",
                   std::string(8, '\0') + big(1, 2) + big(1, 2) + big(2, 2) + std::string(5, '\0')),
         two, false, 0, 0},
    };
    // In every case the sample itself still loads; only the loop fields differ.
    for (const Case& c : cases) {
        const auto read = readAiffBytes(oneSampleAiff({c.inst, c.mark}));
        ASSERT_EQ(read.result, 1) << c.what;
        EXPECT_EQ(read.sample.loop.found, c.found) << c.what;
        EXPECT_EQ(read.sample.loop.start, c.start) << c.what;
        EXPECT_EQ(read.sample.loop.end, c.end) << c.what;
    }
}

}  // namespace
