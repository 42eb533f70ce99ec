// The writers: the exact bytes of a 24-bit WAV and a D4T file, round trips
// through the readers, the checks made before anything is created, and that a
// failed write leaves neither a partial file nor a temporary one.
#include "sound/sources/samples/sample_writers.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cmath>
#include <limits>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "sample_file_builder.h"
#include "sample_read_support.h"
#include "sound/sources/samples/d4t_reader.h"
#include "sound/sources/samples/sample_file_codes.h"
#include "sound/sources/samples/wav_reader.h"

namespace {

using namespace sample_fixtures;

// The fixture supplies the scratch folder, path helpers and file counting used below.
class SampleWritersTest : public FileFixture {};

// A D4T file is a 40-byte header followed by 1000 * 2 * 4 = 8000 bytes of samples, so the file is
// 8040 bytes.
TEST_F(SampleWritersTest, D4TOfAThousandStereoFrames) {
    std::vector<float> left(1000), right(1000);
    for (int i = 0; i < 1000; ++i) {
        left[i] = i / 1000.0f;
        right[i] = -i / 1000.0f;
    }
    const std::string path = at("take.d4t");
    ASSERT_EQ(writeD4T(path.c_str(), {left.data(), right.data(), 1000, 2, 48000}), 1000);
    const std::string file = readFile(path);
    ASSERT_EQ(file.size(), 8040u);
    EXPECT_EQ(file.substr(0, 8), std::string(8, '\0'));
    // 8000 data bytes in base-100 digits are 0, 0, 80, 0.
    EXPECT_EQ(file.substr(8, 4), bytes({0, 0, 80, 0}));
    EXPECT_EQ(file[12], 2);
    // 48,000 Hz is 4 * 10,000 + 80 * 100 + 0.
    EXPECT_EQ(file.substr(13, 3), bytes({4, 80, 0}));
    EXPECT_EQ(file.substr(16, 24), std::string(24, '\0'));
    EXPECT_EQ(file.substr(40, 8), floatsLittle({left[0], left[1]}));
    // The right channel starts after all of left: 40 + 1000 * 4 = 4040.
    EXPECT_EQ(file.substr(4040, 8), floatsLittle({right[0], right[1]}));

    // Floats are stored as they are, so the read gives them back exactly.
    const auto read = readBytes(readD4T, file);
    ASSERT_EQ(read.result, 1000);
    EXPECT_EQ(read.sample.format.sampleRate, 48000);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(read.left(i), left[i]);
        ASSERT_EQ(read.right(i), right[i]);
    }
}

// A 44-byte header plus one 3-byte sample gives 47 bytes. Values beyond ±1 clip to the 24-bit
// extremes, and NaN is written as 0.
TEST_F(SampleWritersTest, Wav24BytesOfFullScaleAndSilence) {
    struct Case {
        float sample;
        std::string bytes;
    };
    const Case cases[] = {
        {1.0f, bytes({0xFF, 0xFF, 0x7F})},  {-1.0f, bytes({0x00, 0x00, 0x80})},
        {0.0f, bytes({0x00, 0x00, 0x00})},  {2.0f, bytes({0xFF, 0xFF, 0x7F})},
        {-3.0f, bytes({0x00, 0x00, 0x80})}, {std::nanf(""), bytes({0x00, 0x00, 0x00})},
    };
    for (const Case& c : cases) {
        const std::string path = at("one.wav");
        ASSERT_EQ(writeWav24(path.c_str(), {&c.sample, nullptr, 1, 1, 44100}), 1);
        const std::string file = readFile(path);
        ASSERT_EQ(file.size(), 47u);
        EXPECT_EQ(file.substr(44), c.bytes) << c.sample;
    }
}

TEST_F(SampleWritersTest, Wav24HeaderFields) {
    const float left[2] = {0.5f, -0.5f};
    const float right[2] = {0.25f, -0.25f};
    const std::string path = at("two.wav");
    ASSERT_EQ(writeWav24(path.c_str(), {left, right, 2, 2, 96000}), 2);
    // 2 stereo frames of 3 bytes give 12 data bytes. The RIFF size is 36 + 12, the byte rate is
    // 96,000 * 6, and the block align is 6.
    const std::string expected = "RIFF" + little(12 + 36, 4) + "WAVE" + "fmt " + little(16, 4) +
                                 little(1, 2) + little(2, 2) + little(96000, 4) +
                                 little(96000 * 6, 4) + little(6, 2) + little(24, 2) + "data" +
                                 little(12, 4);
    const std::string file = readFile(path);
    ASSERT_EQ(file.size(), 56u);
    EXPECT_EQ(file.substr(0, 44), expected);
}

TEST_F(SampleWritersTest, Wav24RoundTrip) {
    std::vector<float> left(5000), right(5000);
    for (int i = 0; i < 5000; ++i) {
        left[i] = std::sin(i * 0.01f);
        right[i] = std::cos(i * 0.003f) * 0.5f;
    }
    const std::string path = at("round.wav");
    ASSERT_EQ(writeWav24(path.c_str(), {left.data(), right.data(), 5000, 2, 44100}), 5000);
    const auto read = readBytes(readWav, readFile(path));
    ASSERT_EQ(read.result, 5000);
    EXPECT_EQ(read.sample.format.bitDepth, 24);
    // Negative values are written over 8,388,607 steps and read over 8,388,608.
    const double step = 1.0 / 8388607.0;
    for (int i = 0; i < 5000; ++i) {
        ASSERT_NEAR(read.left(i), left[i], 3 * step);
        ASSERT_NEAR(read.right(i), right[i], 3 * step);
    }
}

// Each refusal must come before any file is made, so the scratch root keeps a single entry. The
// WAV case of 0x7FFFFFFF stereo frames would need about 12.9 GB.
TEST_F(SampleWritersTest, BadDataIsRefusedBeforeAnythingIsCreated) {
    using namespace sample_code;
    const float one[1] = {0.5f};
    struct Case {
        const char* what;
        int (*writer)(const char*, const SampleDataView&);
        SampleDataView data;
        int code;
    };
    const Case cases[] = {
        {"WAV without data", writeWav24, {nullptr, nullptr, 1, 1, 44100}, kWriteNoData},
        {"WAV stereo without right", writeWav24, {one, nullptr, 1, 2, 44100}, kWriteNoData},
        {"WAV of 3 channels", writeWav24, {one, one, 1, 3, 44100}, kWriteSamplesFailed},
        {"WAV at rate 0", writeWav24, {one, nullptr, 1, 1, 0}, kRateOutOfRange},
        {"WAV past 4 GB", writeWav24, {one, one, 0x7FFFFFFF, 2, 44100}, kWriteTooLarge},
        {"D4T without left", writeD4T, {nullptr, nullptr, 1, 1, 44100}, kNoMemoryLeft},
        {"D4T of a zone never loaded", writeD4T, {nullptr, nullptr, 0, 0, -1}, kNoMemoryLeft},
        {"D4T stereo without right", writeD4T, {one, nullptr, 1, 2, 44100}, kNoMemoryRight},
        {"D4T of 3 channels", writeD4T, {one, one, 1, 3, 44100}, kBadChannels},
        {"D4T at rate -1", writeD4T, {one, nullptr, 1, 1, -1}, kRateOutOfRange},
        {"D4T of 256,000,000 bytes", writeD4T, {one, one, 32000000, 2, 44100}, kWriteTooLarge},
    };
    for (const Case& c : cases) {
        const std::string path = at("refused");
        EXPECT_EQ(c.writer(path.c_str(), c.data), c.code) << c.what;
        EXPECT_EQ(entryCount(root()), 1) << c.what;  // only the fixture's tmp folder
    }
    // After all the refusals, a valid write to the same folder still succeeds.
    EXPECT_EQ(writeD4T(at("fits.d4t").c_str(), {one, nullptr, 1, 1, 44100}), 1);
}

// A missing parent folder, a path that is a folder, and a 330-character folder path all fail to
// open.
TEST_F(SampleWritersTest, UncreatableFilesGiveCode5) {
    const float one[1] = {0.5f};
    EXPECT_EQ(writeWav24(at("missing/x.wav").c_str(), {one, nullptr, 1, 1, 44100}),
              sample_code::kCannotOpen);
    EXPECT_EQ(writeD4T(root().c_str(), {one, nullptr, 1, 1, 44100}), sample_code::kCannotOpen);
    EXPECT_EQ(writeD4T(longFolderPath(330).c_str(), {one, nullptr, 1, 1, 44100}),
              sample_code::kCannotOpen);
}

// Writes a file larger than the process may write: the write fails midway.
int writeBeyondTheFileSizeLimit(const std::string& path, bool d4t) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Caps file size at 4096 bytes. With SIGXFSZ ignored, the oversized write returns an error
    // instead of ending the process.
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // 20,000 samples need far more than 4096 bytes in either format.
    std::vector<float> samples(20000, 0.25f);
    const SampleDataView data{samples.data(), nullptr, 20000, 1, 44100};
    return d4t ? writeD4T(path.c_str(), data) : writeWav24(path.c_str(), data);
}

// Runs in an EXPECT_EXIT child, so the size limit and the ignored signal don't reach the test
// process. The child exits 0 only if the write failed with kWriteSamplesFailed, the old contents
// remain, and the root holds just the scratch folder and keep.bin.
TEST_F(SampleWritersTest, FailedWritesLeaveTheOldFileAndNoTemporary) {
    for (const bool d4t : {false, true}) {
        const std::string path = makeFile("keep.bin", "old contents");
        EXPECT_EXIT(
            {
                const int result = writeBeyondTheFileSizeLimit(path, d4t);
                const bool clean = readFile(path) == "old contents" && entryCount(root()) == 2;
                std::exit(result == sample_code::kWriteSamplesFailed && clean ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << (d4t ? "D4T" : "WAV");
        // The parent checks again that the original file survived.
        EXPECT_EQ(readFile(path), "old contents");
    }
}

}  // namespace
