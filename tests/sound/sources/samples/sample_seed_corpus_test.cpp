// The seed corpus of the sample-file fuzz targets: small valid files of each
// encoding, made by our own builders and writers. The committed seeds must be
// read successfully by their reader; the disabled test writes them anew:
//   sources_tests --gtest_also_run_disabled_tests --gtest_filter='SampleSeedCorpus.*Write*'
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/os/scoped_test_env.h"
#include "sample_file_builder.h"
#include "sample_read_support.h"
#include "sound/sources/samples/aiff_reader.h"
#include "sound/sources/samples/d4t_reader.h"
#include "sound/sources/samples/sample_writers.h"
#include "sound/sources/samples/wav_reader.h"

namespace {

using namespace sample_fixtures;
namespace fs = std::filesystem;

// target names both the fuzz target's corpus folder and the reader to use. make builds the bytes
// only when called.
struct Seed {
    const char* target;
    const char* name;
    std::function<std::string()> make;
};

// An 0.8-amplitude sine, with frequency given in radians per sample.
std::vector<float> tone(int frames, float frequency) {
    std::vector<float> out(frames);
    for (int i = 0; i < frames; ++i) out[i] = 0.8f * std::sin(i * frequency);
    return out;
}

// A file made by one of our writers, read back as bytes.
std::string written(int (*writer)(const char*, const SampleDataView&), int channels) {
    // The writer needs a real path, so the file goes into a temporary folder and is read back as
    // bytes before the folder goes away.
    const vintrel::testing::TempFolder folder;
    const std::vector<float> left = tone(48, 0.3f), right = tone(48, 0.7f);
    const std::string path = folder / "seed";
    // 48 frames at 44,100 Hz. The right data is passed even for mono, and channels decides whether
    // it is used.
    writer(path.c_str(), {left.data(), right.data(), 48, channels, 44100});
    return vintrel::testing::readFileText(path);
}

// A stereo AIFC of 4 frames at 22,050 Hz. The sample size field is 16 for every compression. The
// data lengths follow the compression: 24 bytes of 3-byte samples for in24, 32 of 4-byte samples
// for fl32 and 64 of 8-byte samples for fl64.
std::string aifcWith(const char* compression, uint16_t bits, const std::string& data) {
    return aiffFile("AIFC",
                    {commChunk(2, 4, bits, extendedRate(22050), compression), ssndChunk(data)});
}

// Built once on first use. Every test walks the same list, so the written and checked seeds match.
const std::vector<Seed>& seeds() {
    static const std::vector<Seed> all = {
        {"wav_file_fuzz", "mono16_loop.wav",
         [] {
             // Odd chunks come before the data: "note" with a 3-byte body and a pad byte, a
             // one-loop "smpl" from 1 to 6, "cue " and "slnt". The reader has to get past them.
             // The samples include both 16-bit extremes.
             return wavFile(
                 {fmtChunk({1, 1, 44100, 16}), riffChunk("note", "odd"), smplChunk(1, 1, 6),
                  riffChunk("cue ", little(1, 4) + std::string(24, '\0')),
                  riffChunk("slnt", little(1, 4) + std::string(12, '\0')),
                  riffChunk("data", pcm({0, 1000, -1000, 0x7FFF, -0x8000, 12, 0, 5}, 2))});
         }},
        {"wav_file_fuzz", "stereo24.wav", [] { return written(writeWav24, 2); }},
        {"wav_file_fuzz", "mono8.wav",
         [] {
             // 8-bit samples across the whole byte range, 0, 127 and 255.
             return wavFile({fmtChunk({1, 1, 8000, 8}), riffChunk("data", pcm({0, 127, 255}, 1))});
         }},
        {"wav_file_fuzz", "stereo32.wav",
         [] {
             // Stereo, holding the largest and smallest 32-bit values.
             return wavFile({fmtChunk({1, 2, 96000, 32}),
                             riffChunk("data", pcm({0x7FFFFFFF, -0x80000000LL, 5, -5}, 4))});
         }},
        {"wav_file_fuzz", "float32.wav",
         [] {
             // Format tag 3 marks float samples.
             return wavFile({fmtChunk({3, 1, 48000, 32}),
                             riffChunk("data", floatsLittle({0.5f, -0.25f, 1.0f}))});
         }},
        {"wav_file_fuzz", "float64.wav",
         [] {
             return wavFile({fmtChunk({3, 2, 48000, 64}),
                             riffChunk("data", little(0x3FE0000000000000ull, 8) +
                                                   little(0xBFE0000000000000ull, 8))});
         }},
        {"wav_file_fuzz", "extensible24.wav",
         [] {
             // An extensible header of sub-format 1 with 24-bit stereo. The value 0x800000 as 3
             // bytes is the most negative sample.
             return wavFile({extensibleFmtChunk({1, 2, 48000, 24}, 1),
                             riffChunk("data", pcm({0x7FFFFF, 0x800000, 5, -5}, 3))});
         }},
        {"aiff_file_fuzz", "mono16_loop.aiff",
         [] {
             // Big-endian 16-bit mono. Play mode 1 sets a sustain loop between markers 1 and 2,
             // which sit at frames 1 and 3.
             return aiffFile(
                 "AIFF", {commChunk(1, 4, 16),
                          ssndChunk(big(0x1234, 2) + big(0x8000, 2) + big(0x7FFF, 2) + big(0, 2)),
                          instChunk(1, 1, 2), markChunk({{1, 1, "start"}, {2, 3, "end"}})});
         }},
        {"aiff_file_fuzz", "stereo8.aif",
         [] {
             // A data offset of 4 puts 4 zero bytes before the samples, and the reader must skip
             // them.
             return aiffFile("AIFF", {commChunk(2, 2, 8), ssndChunk(bytes({1, 2, 250, 128}), 4)});
         }},
        {"aiff_file_fuzz", "sowt.aifc",
         [] {
             // sowt holds little-endian 16-bit samples: 8 samples make 2 channels of 4 frames.
             return aifcWith("sowt", 16,
                             little(0x1234, 2) + little(0x8000, 2) + little(5, 2) + little(6, 2) +
                                 little(7, 2) + little(8, 2) + little(9, 2) + little(10, 2));
         }},
        {"aiff_file_fuzz", "in24.aifc",
         [] { return aifcWith("in24", 16, std::string(24, '\x11')); }},
        {"aiff_file_fuzz", "23ni.aifc",
         [] { return aifcWith("23ni", 16, std::string(32, '\x21')); }},
        {"aiff_file_fuzz", "fl32.aifc",
         [] { return aifcWith("fl32", 16, std::string(32, '\x3E')); }},
        {"aiff_file_fuzz", "fl64.aifc",
         [] { return aifcWith("fl64", 16, std::string(64, '\x3F')); }},
        {"d4t_file_fuzz", "mono.d4t", [] { return written(writeD4T, 1); }},
        {"d4t_file_fuzz", "stereo.d4t", [] { return written(writeD4T, 2); }},
    };
    return all;
}

// Any target other than the first two falls back to the D4T reader.
SampleReader readerFor(const std::string& target) {
    if (target == "wav_file_fuzz") return readWav;
    if (target == "aiff_file_fuzz") return readAiff;
    return readD4T;
}

// VINTREL_SOURCE_DIR points the test at the checked-in fuzz corpus, not at the build folder.
fs::path corpusFolder(const char* target) {
    return fs::path(VINTREL_SOURCE_DIR) / "fuzz" / "corpus" / target;
}

// Checks that the builders and writers themselves give readable files. A positive result is a
// frame count.
TEST(SampleSeedCorpus, SeedsAreValidFilesOfTheirFormat) {
    for (const Seed& seed : seeds()) {
        const auto read = readBytes(readerFor(seed.target), seed.make());
        EXPECT_GT(read.result, 0) << seed.name;
    }
}

// Checks that the checked-in files still read, so a seed left stale by a change to a builder shows
// up here.
TEST(SampleSeedCorpus, CommittedSeedsReadSuccessfully) {
    for (const Seed& seed : seeds()) {
        const fs::path path = corpusFolder(seed.target) / seed.name;
        ASSERT_TRUE(fs::exists(path)) << path << ": write the seeds with the disabled test";
        const auto read = readBytes(readerFor(seed.target), vintrel::testing::readFileText(path));
        EXPECT_GT(read.result, 0) << path;
    }
}

// Disabled, so an ordinary run never rewrites the checked-in corpus.
TEST(SampleSeedCorpus, DISABLED_WriteSeeds) {
    for (const Seed& seed : seeds()) {
        fs::create_directories(corpusFolder(seed.target));
        vintrel::testing::writeFileText(corpusFolder(seed.target) / seed.name, seed.make());
    }
}

}  // namespace
