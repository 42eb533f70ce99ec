// The D4T reader: base-100 header digits, planar little-endian floats, and the
// codes of a broken header or short data.
#include "sound/sources/samples/d4t_reader.h"

#include <gtest/gtest.h>

#include "sample_file_builder.h"
#include "sample_read_support.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

using namespace sample_fixtures;

// Binds the D4T reader into the shared in-memory read helper, so each test below passes only the
// file bytes.
ReadOutcome readD4TBytes(const std::string& bytes) {
    return readBytes(readD4T, bytes);
}

// The size digits {0, 0, 0, 24} state 24 data bytes. At 4 bytes per float and 2 channels, that
// gives 24 / 8 = 3 frames.
TEST(D4TReaderTest, ReadsPlanarChannels) {
    // 3 stereo frames: 24 bytes; 48,000 Hz as 4, 80, 0.
    const auto read = readD4TBytes(d4tFile({0, 0, 0, 24}, 2, {4, 80, 0},
                                           floatsLittle({0.1f, 0.2f, 0.3f, -1.0f, -2.0f, -3.0f})));
    // A successful read returns the frame count, not a byte count.
    ASSERT_EQ(read.result, 3);
    EXPECT_EQ(read.sample.format.channels, 2);
    EXPECT_EQ(read.sample.format.sampleRate, 48000);
    // The reader reports a bit depth of 24 for this file, even though the samples are stored as
    // 4-byte floats.
    EXPECT_EQ(read.sample.format.bitDepth, 24);
    // Channels are stored one after the other, not interleaved. The third float (0.3) is left
    // frame 2, and the fourth float (-1.0) is right frame 0.
    EXPECT_EQ(read.left(2), 0.3f);
    EXPECT_EQ(read.right(0), -1.0f);
    EXPECT_EQ(read.right(2), -3.0f);
    // Index 3 lies past the 3 data frames. It reads as zero only because the decoded buffers carry
    // that extra frame.
    EXPECT_EQ(read.right(3), 0.0f);  // guard frame
}

TEST(D4TReaderTest, SizeAndRateDigitsAreBase100) {
    // 1,000,000 + 2 * 10,000 + 3 * 100 + 4 bytes would be needed; a mono file of
    // 2 frames states 8 and its rate 1 * 10,000 + 2 * 100 + 3.
    const auto read =
        readD4TBytes(d4tFile({0, 0, 0, 8}, 1, {1, 2, 3}, floatsLittle({0.5f, -0.5f})));
    // 8 bytes / 4 bytes per float / 1 channel gives 2 frames.
    ASSERT_EQ(read.result, 2);
    EXPECT_EQ(read.sample.format.sampleRate, 10203);
    // The size digits {1, 2, 3, 4} state 1,020,304 bytes while only 4 follow, so the mono data
    // check fails.
    const auto big = readD4TBytes(d4tFile({1, 2, 3, 4}, 1, {1, 2, 3}, floatsLittle({0.5f})));
    EXPECT_EQ(big.result, sample_code::kMonoShort);
}

TEST(D4TReaderTest, EachFailingStepHasItsCode) {
    using namespace sample_code;
    const std::string two = floatsLittle({0.5f, 0.25f});
    struct Case {
        const char* what;
        std::string bytes;
        int code;
    };
    // The header is 8 + 4 + 1 + 3 + 24 = 40 bytes, so 39 bytes cut it by one. The rate digits
    // {100, 0, 1} give 100 * 10,000 + 1 = 1,000,001. The short cases state 12 and 16 bytes where
    // only 8 are present.
    const Case cases[] = {
        {"header cut", std::string(39, '\0'), kD4THeaderShort},
        {"0 channels", d4tFile({0, 0, 0, 8}, 0, {4, 80, 0}, two), kBadChannels},
        {"3 channels", d4tFile({0, 0, 0, 8}, 3, {4, 80, 0}, two), kBadChannels},
        {"rate 0", d4tFile({0, 0, 0, 8}, 1, {0, 0, 0}, two), kRateOutOfRange},
        {"rate above 1,000,000", d4tFile({0, 0, 0, 8}, 1, {100, 0, 1}, two), kRateOutOfRange},
        {"mono short", d4tFile({0, 0, 0, 12}, 1, {4, 80, 0}, two), kMonoShort},
        {"stereo short", d4tFile({0, 0, 0, 16}, 2, {4, 80, 0}, two), kStereoShort},
    };
    for (const Case& c : cases) {
        const auto read = readD4TBytes(c.bytes);
        EXPECT_EQ(read.result, c.code) << c.what;
        // No failure code leaves decoded sample data behind.
        EXPECT_EQ(read.sample.left, nullptr) << c.what;
    }
}

}  // namespace
