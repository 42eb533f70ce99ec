// The zone's sample data: reading files by their ending, what a failed read
// leaves, allocation with guard frames, release, reversal, snap points, the
// writers over the zone, and the sharing hooks.
#include "sound/sources/samples/wave_sample.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <functional>
#include <limits>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "sample_file_builder.h"
#include "sound/sources/samples/sample_file_codes.h"

namespace {

using namespace sample_fixtures;

// A pool that records the sharing records it is handed.
class RecordingPool : public SampleDataEdits_c {
public:
    // Checks WaveSample_c, the zone's sample store, using files written into the FileFixture
    // folder and direct fills through allocateData. A load chooses its reader by file ending,
    // fills the channel arrays with trailing zeroed guard frames, and records the path in the
    // zone's SampleInfo_c sharing record. A failed load clears everything an earlier load left,
    // including the reversed flag. RecordingPool is the SampleDataEdits_c handed to zones through
    // setSharingOwner. It keeps every record passed to sharingChanged, so the sharing tests can
    // see what a zone reports before it frees data it shares or reverses data it borrows.
    void sharingChanged(const SampleInfo_c& record) override { records.push_back(record); }
    // Copies of the records, in the order sharingChanged received them.
    std::vector<SampleInfo_c> records;
};

class WaveSampleTest : public FileFixture {
protected:
    // Fills the zone with a mono signal through allocateData.
    void fill(const std::vector<float>& values) {
        float* left = nullptr;
        float* right = nullptr;
        // An ASSERT inside this void helper returns from fill alone, and the failure still marks
        // the test as failed. Mono allocation leaves right null.
        ASSERT_TRUE(zone.allocateData(static_cast<int>(values.size()), 1, &left, &right));
        std::copy(values.begin(), values.end(), left);
    }
    // Copies exactly getLength frames, so guard frames are never compared.
    std::vector<float> leftOf(const WaveSample_c& z) const {
        return std::vector<float>(z.getLeft(), z.getLeft() + z.getLength());
    }

    WaveSample_c zone;
};

// A fresh zone has no data and a sample rate of -1. Saving in that state is refused; see the save
// tests below.
TEST_F(WaveSampleTest, StartsEmptyWithItsDefaults) {
    EXPECT_EQ(zone.getLength(), 0);
    EXPECT_EQ(zone.getLeft(), nullptr);
    EXPECT_EQ(zone.getFormat().sampleRate, -1);
    EXPECT_EQ(zone.getFormat().channels, 0);
    EXPECT_EQ(zone.rootFrequency, -1.0f);
    EXPECT_EQ(zone.keyHigh, 127);
    EXPECT_EQ(zone.velocityLow, 1);
    EXPECT_EQ(zone.velocityHigh, 127);
    EXPECT_EQ(zone.gain, 1.0f);
}

// The ending is matched without regard to case. .wav, .aif, .aiff, .d4t and .d4u are accepted;
// .aifc, .flac and a name with no ending all give kNoReader. All three files hold full scale, zero
// and negative full scale, so every reader must produce 1, 0, -1.
TEST_F(WaveSampleTest, ReaderIsChosenByTheEndingWithoutCase) {
    const std::string wav = wav16({0x7FFF, 0, 0x8000});
    const std::string aiff = aiffFile(
        "AIFF", {commChunk(1, 3, 16), ssndChunk(big(0x7FFF, 2) + big(0, 2) + big(0x8000, 2))});
    // The byte count of three floats, 12, is split as 12/100 and 12%100, the same way floatD4T
    // splits it.
    const std::string d4t =
        d4tFile({0, 0, 0, 12}, 1, {4, 41, 0}, floatsLittle({1.0f, 0.0f, -1.0f}));
    struct Case {
        const char* name;
        const std::string& bytes;
        int result;
    };
    const Case cases[] = {
        {"a.wav", wav, 3},
        {"b.WAV", wav, 3},
        {"c.aif", aiff, 3},
        {"d.AIFF", aiff, 3},
        {"e.aiff", aiff, 3},
        {"f.d4t", d4t, 3},
        {"g.D4U", d4t, 3},
        {"h.aifc", aiff, sample_code::kNoReader},
        {"i.flac", wav, sample_code::kNoReader},
        {"wa", wav, sample_code::kNoReader},
    };
    for (const Case& c : cases) {
        const std::string path = makeFile(c.name, c.bytes);
        EXPECT_EQ(zone.loadSampleFileResult(path.c_str()), c.result) << c.name;
        // loadSampleFile is the boolean form of loadSampleFileResult: it is true exactly when the
        // result code is positive.
        EXPECT_EQ(zone.loadSampleFile(path.c_str()), c.result > 0) << c.name;
        if (c.result > 0) {
            EXPECT_EQ(leftOf(zone), (std::vector<float>{1.0f, 0.0f, -1.0f})) << c.name;
            // The sharing record keeps the full path that was passed in.
            EXPECT_STREQ(zone.getSharing().getFileName(), path.c_str()) << c.name;
        }
    }
}

// The same bytes load under both names; only the ending decides whether the zone counts as
// integrated.
TEST_F(WaveSampleTest, D4UIsMarkedIntegratedAndD4TIsNot) {
    const std::string bytes = d4tFile({0, 0, 0, 4}, 1, {4, 41, 0}, floatsLittle({0.5f}));
    ASSERT_TRUE(zone.loadSampleFile(makeFile("sum.d4u", bytes).c_str()));
    EXPECT_TRUE(zone.isIntegrated());
    ASSERT_TRUE(zone.loadSampleFile(makeFile("plain.d4t", bytes).c_str()));
    EXPECT_FALSE(zone.isIntegrated());
}

// Float sample files of each float format, holding `left` then (stereo) `right`.
std::string doublesLittle(const std::vector<double>& values) {
    std::string out;
    for (const double v : values) out += little(std::bit_cast<uint64_t>(v), 8);
    return out;
}
std::string floatsBig(const std::vector<float>& values) {
    std::string out;
    for (const float v : values) out += big(std::bit_cast<uint32_t>(v), 4);
    return out;
}
std::string doublesBig(const std::vector<double>& values) {
    std::string out;
    for (const double v : values) out += big(std::bit_cast<uint64_t>(v), 8);
    return out;
}
// Alternates left and right values frame by frame. With an empty right the result is just left;
// otherwise right must be at least as long as left.
std::vector<float> interleaved(const std::vector<float>& left, const std::vector<float>& right) {
    std::vector<float> out;
    for (size_t i = 0; i < left.size(); ++i) {
        out.push_back(left[i]);
        if (!right.empty()) out.push_back(right[i]);
    }
    return out;
}
std::vector<double> widened(const std::vector<float>& values) {
    return std::vector<double>(values.begin(), values.end());
}
// Tag 3 is the float tag. 32 bits writes floats; any other width writes the frames widened to
// doubles.
std::string floatWav(int bits, const std::vector<float>& left, const std::vector<float>& right) {
    const uint16_t channels = right.empty() ? 1 : 2;
    const std::vector<float> frames = interleaved(left, right);
    const std::string data = bits == 32 ? floatsLittle(frames) : doublesLittle(widened(frames));
    return wavFile(
        {fmtChunk({3, channels, 44100, static_cast<uint16_t>(bits)}), riffChunk("data", data)});
}
// The COMM chunk gives the frame count per channel as left.size(), and the "fl32" or "fl64"
// compression type chooses the float width. The samples are written big-endian.
std::string floatAifc(int bits, const std::vector<float>& left, const std::vector<float>& right) {
    const uint16_t channels = right.empty() ? 1 : 2;
    const std::vector<float> frames = interleaved(left, right);
    const std::string data = bits == 32 ? floatsBig(frames) : doublesBig(widened(frames));
    return aiffFile("AIFC", {commChunk(channels, static_cast<uint32_t>(left.size()), 16,
                                       extendedRate(44100), bits == 32 ? "fl32" : "fl64"),
                             ssndChunk(data)});
}
// Writes the data planar, all left values then all right values. The byte count is split into
// hundreds and remainder: a stereo file of 3+3 floats is 24 bytes, giving {0, 0, 0, 24}.
std::string floatD4T(const std::vector<float>& left, const std::vector<float>& right) {
    const int size = static_cast<int>((left.size() + right.size()) * 4);
    std::vector<float> planar = left;
    planar.insert(planar.end(), right.begin(), right.end());
    return d4tFile({0, 0, size / 100, size % 100}, right.empty() ? 1 : 2, {4, 41, 0},
                   floatsLittle(planar));
}

// Six formats, three non-finite values and mono or stereo make 36 loads. Each non-finite sample
// must read as 0.0 and be counted: one in mono, three in stereo (one left, two right).
TEST_F(WaveSampleTest, NonFiniteFloatSamplesReadAsZeroAndAreCounted) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using Maker = std::function<std::string(const std::vector<float>&, const std::vector<float>&)>;
    struct Format {
        const char* name;
        Maker make;
    };
    const Format formats[] = {
        {"f32.wav", [](auto& l, auto& r) { return floatWav(32, l, r); }},
        {"f64.wav", [](auto& l, auto& r) { return floatWav(64, l, r); }},
        {"fl32.aif", [](auto& l, auto& r) { return floatAifc(32, l, r); }},
        {"fl64.aif", [](auto& l, auto& r) { return floatAifc(64, l, r); }},
        {"planar.d4t", floatD4T},
        {"sums.d4u", floatD4T},
    };
    for (const Format& f : formats) {
        for (const float bad : {nan, inf, -inf}) {
            for (const bool stereo : {false, true}) {
                const std::string what = std::string(f.name) + " " + std::to_string(bad) +
                                         (stereo ? " stereo" : " mono");
                const std::vector<float> left = {0.5f, bad, -0.5f};
                const std::vector<float> right =
                    stereo ? std::vector<float>{bad, 0.25f, bad} : std::vector<float>{};
                const std::string path = makeFile(f.name, f.make(left, right));
                ASSERT_EQ(zone.loadSampleFileResult(path.c_str()), 3) << what;
                EXPECT_EQ(leftOf(zone), (std::vector<float>{0.5f, 0.0f, -0.5f})) << what;
                if (stereo) {
                    const std::vector<float> r(zone.getRight(), zone.getRight() + 3);
                    EXPECT_EQ(r, (std::vector<float>{0.0f, 0.25f, 0.0f})) << what;
                }
                EXPECT_EQ(zone.getNonFiniteSamples(), stereo ? 3u : 1u) << what;
            }
        }
    }
    // A double beyond the float range would turn infinite as a float.
    const std::string huge =
        wavFile({fmtChunk({3, 1, 44100, 64}), riffChunk("data", doublesLittle({1e300, 0.5}))});
    ASSERT_EQ(zone.loadSampleFileResult(makeFile("huge.wav", huge).c_str()), 2);
    EXPECT_EQ(leftOf(zone), (std::vector<float>{0.0f, 0.5f}));
    EXPECT_EQ(zone.getNonFiniteSamples(), 1u);
    // A clean load resets the count to 0, so the counter belongs to the latest load only.
    ASSERT_TRUE(zone.loadSampleFile(makeFile("plain.wav", wav16({1, 2})).c_str()));
    EXPECT_EQ(zone.getNonFiniteSamples(), 0u);
}

// A missing file, a FIFO, a folder and a path with a 330-character folder all give kCannotOpen.
// Each format's loader is also called directly with a missing file.
TEST_F(WaveSampleTest, UnopenableFilesGiveCode5) {
    const std::string fifo = at("pipe.wav");
    // The FIFO exists under a .wav name but is not a regular file.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = makeFolder("folder.wav");
    for (const std::string& path :
         {at("missing.wav"), fifo, folder, longFolderPath(330) + ".wav"}) {
        EXPECT_EQ(zone.loadWav(path.c_str()), sample_code::kCannotOpen) << path;
    }
    EXPECT_EQ(zone.loadAiff(at("missing.aif").c_str()), sample_code::kCannotOpen);
    EXPECT_EQ(zone.loadD4T(at("missing.d4t").c_str()), sample_code::kCannotOpen);
}

// The file is written in lower case and asked for under another case, and it must still load.
TEST_F(WaveSampleTest, StoredNameOfAnotherCaseFindsTheFile) {
    makeFile("kick.wav", wav16({0x7FFF}));
    EXPECT_TRUE(zone.loadSampleFile(at("Kick.WAV").c_str()));
}

// A good, reversed load followed by a failing one leaves no length, no data, no file name and no
// reversed flag.
TEST_F(WaveSampleTest, FailedReadLeavesTheZoneEmpty) {
    ASSERT_TRUE(zone.loadSampleFile(makeFile("good.wav", wav16({1, 2, 3})).c_str()));
    zone.setReversed(true);
    const std::string broken = wavFile({fmtChunk({}), "data" + little(100, 4) + pcm({1}, 2)});
    EXPECT_EQ(zone.loadSampleFileResult(makeFile("broken.wav", broken).c_str()),
              sample_code::kMonoShort);
    EXPECT_EQ(zone.getLength(), 0);
    EXPECT_EQ(zone.getLeft(), nullptr);
    EXPECT_EQ(zone.getSharing().getFileName(), nullptr);
    EXPECT_FALSE(zone.isReversed());
}

// Nothing from the first file's stereo 24-bit format carries over. A second file with data before
// fmt fails on the bit depth, just as in the reader tests.
TEST_F(WaveSampleTest, DataBeforeFormatFailsEvenAfterAnotherFile) {
    const std::string stereo24 =
        wavFile({fmtChunk({1, 2, 48000, 24}), riffChunk("data", pcm({1, 2}, 3))});
    ASSERT_TRUE(zone.loadSampleFile(makeFile("first.wav", stereo24).c_str()));
    const std::string dataFirst =
        wavFile({riffChunk("data", pcm({1, 2, 3, 4, 5, 6}, 3)), fmtChunk({1, 2, 48000, 24})});
    EXPECT_EQ(zone.loadSampleFileResult(makeFile("second.wav", dataFirst).c_str()),
              sample_code::kBadBitDepth);
    EXPECT_EQ(zone.getLength(), 0);
}

// The preset points 5 and 9 survive a smpl chunk with zero loops, even though isFileLoopFound
// becomes true. One loop of 10 to 20 replaces them. A file with no smpl chunk clears the found
// flag.
TEST_F(WaveSampleTest, FileLoopReplacesTheLoopPoints) {
    zone.loopStart = 5;
    zone.loopEnd = 9;
    const auto withSmpl = [](uint32_t loops) {
        return wavFile({fmtChunk({}), smplChunk(loops, 10, 20), riffChunk("data", pcm({1}, 2))});
    };
    ASSERT_TRUE(zone.loadSampleFile(makeFile("none.wav", withSmpl(0)).c_str()));
    EXPECT_TRUE(zone.isFileLoopFound());
    EXPECT_EQ(zone.loopStart, 5);
    EXPECT_EQ(zone.loopEnd, 9);
    ASSERT_TRUE(zone.loadSampleFile(makeFile("one.wav", withSmpl(1)).c_str()));
    EXPECT_EQ(zone.loopStart, 10);
    EXPECT_EQ(zone.loopEnd, 20);
    ASSERT_TRUE(zone.loadSampleFile(makeFile("plain.wav", wav16({1})).c_str()));
    EXPECT_FALSE(zone.isFileLoopFound());
}

// Zero frames or zero channels are refused. dataBytes counts 2 bytes a sample: 10 frames × 2
// channels × 2 = 40, and later 4 × 1 × 2 = 8. The 17 frames past the end must be zero in both
// channels.
TEST_F(WaveSampleTest, AllocateDataGivesZeroedChannelsWithGuards) {
    float* left = nullptr;
    float* right = nullptr;
    EXPECT_FALSE(zone.allocateData(0, 1, &left, &right));
    EXPECT_FALSE(zone.allocateData(10, 0, &left, &right));
    ASSERT_TRUE(zone.allocateData(10, 2, &left, &right));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(zone.getLength(), 10);
    EXPECT_EQ(zone.getFormat().channels, 2);
    EXPECT_EQ(zone.getFormat().bitDepth, 16);
    EXPECT_EQ(zone.getFormat().dataBytes, 40);
    for (int i = 0; i < 10 + 17; ++i) {
        EXPECT_EQ(left[i], 0.0f);
        EXPECT_EQ(right[i], 0.0f);
    }
    // Allocating mono over a stereo zone sets right back to null.
    ASSERT_TRUE(zone.allocateData(4, 1, &left, &right));
    EXPECT_EQ(right, nullptr);
    EXPECT_EQ(zone.getFormat().dataBytes, 8);
}

// freeData returns true only when it released something, so a second call returns false. Channels,
// bit depth and rate are kept, but floatData is cleared.
TEST_F(WaveSampleTest, FreeDataKeepsTheFormatFacts) {
    const std::string bytes =
        wavFile({fmtChunk({3, 2, 22050, 32}), riffChunk("data", floatsLittle({0.5f, 0.5f}))});
    ASSERT_TRUE(zone.loadSampleFile(makeFile("f.wav", bytes).c_str()));
    EXPECT_TRUE(zone.getFormat().floatData);
    EXPECT_TRUE(zone.freeData());
    EXPECT_FALSE(zone.freeData());
    EXPECT_EQ(zone.getLength(), 0);
    EXPECT_EQ(zone.getRight(), nullptr);
    EXPECT_EQ(zone.getFormat().channels, 2);
    EXPECT_EQ(zone.getFormat().bitDepth, 32);
    EXPECT_EQ(zone.getFormat().sampleRate, 22050);
    EXPECT_FALSE(zone.getFormat().floatData);
}

// The data is turned only when the flag changes, so a second setReversed(true) leaves it as it is.
TEST_F(WaveSampleTest, SetReversedTurnsTheDataRound) {
    fill({1, 2, 3, 4, 5});
    zone.setReversed(true);
    EXPECT_EQ(leftOf(zone), (std::vector<float>{5, 4, 3, 2, 1}));
    EXPECT_TRUE(zone.isReversed());
    zone.setReversed(true);  // already so
    EXPECT_EQ(leftOf(zone), (std::vector<float>{5, 4, 3, 2, 1}));
    zone.setReversed(false);
    EXPECT_EQ(leftOf(zone), (std::vector<float>{1, 2, 3, 4, 5}));
}

// The zone holds running sums, and reverseIntegrated must give the running sums of the reversed
// signal. For example, {1, 2, 3} is stored as {1, 3, 6}; reversing the signal gives {3, 2, 1}, so
// the zone must end as {3, 5, 6}. A tolerance of 1e-6 allows for float rounding.
TEST_F(WaveSampleTest, ReverseIntegratedIsTheRunningSumOfTheReversedSignal) {
    for (const std::vector<float>& signal :
         {std::vector<float>{0.5f, -0.25f, 0.125f, 1.0f, -1.0f, 0.75f},
          std::vector<float>{1.0f, 2.0f, 3.0f}, std::vector<float>{0.3f, -0.7f}}) {
        std::vector<float> sums = signal;
        zone.integrate(sums.data(), static_cast<int>(sums.size()));
        fill(sums);
        zone.reverseIntegrated(true);
        std::vector<float> expected(signal.rbegin(), signal.rend());
        zone.integrate(expected.data(), static_cast<int>(expected.size()));
        const std::vector<float> got = leftOf(zone);
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-6f);
        EXPECT_TRUE(zone.isReversed());
    }
}

TEST_F(WaveSampleTest, SnapPositions) {
    // Rising zero crossings at 3 (and 9, the last frame, which never counts),
    // falling ones at 2 and 6; a local minimum at 7, maxima at 4 and 0.
    const std::vector<float> wave = {0.5f, 0.2f,  -0.3f, 0.4f,  0.6f,
                                     0.1f, -0.2f, -0.5f, -0.1f, 0.3f};
    fill(wave);
    struct Case {
        bool integrated, both;
        int from, to;
    };
    // The results fit moving to the nearest allowed point, with frame 0 allowed. From 1 the move
    // is to 0, which is nearer than 3. From 8 the move is to 3, since 9 is the last frame. Passing
    // both also allows falling crossings, so 5 goes to 6. Integrated data moves to minima (5 goes
    // to 7), and with both also to maxima (5 goes to 4). Position 40 lies outside the 10 frames
    // and is left alone.
    const Case cases[] = {
        {false, false, 4, 3}, {false, false, 8, 3}, {false, true, 5, 6},    {false, false, 1, 0},
        {true, false, 5, 7},  {true, true, 5, 4},   {false, false, 40, 40},
    };
    for (const Case& c : cases) {
        int position = c.from;
        zone.snapPosition(c.integrated, c.both, position);
        EXPECT_EQ(position, c.to) << c.from << " integrated " << c.integrated << " both " << c.both;
    }
    // A sample this short is never snapped, even though position 4 sits between crossings.
    fill({0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f});  // 7 frames: never moved
    int position = 4;
    zone.snapPosition(false, true, position);
    EXPECT_EQ(position, 4);
}

// A long sample is searched only near the position: a point beyond reach, the
// start of the sample included, leaves the position as it was.
TEST_F(WaveSampleTest, SnapSearchStaysWithinReachOfThePosition) {
    constexpr int kReach = WaveSample_c::kSnapSearchFrames;
    // A long sample, so that some positions are well over kSnapSearchFrames away from frame 0.
    constexpr int kFrames = 2646000;  // 60 s at 44.1 kHz
    struct Case {
        const char* what;
        bool integrated;
        int crossing;  // the one rising zero crossing, or -1 for none
        int from, to;
    };
    // Reach is inclusive: a crossing or frame 0 exactly kReach away is taken, while one at kReach
    // + 1 is not.
    const Case cases[] = {
        {"no crossing", false, -1, kFrames / 2, kFrames / 2},
        {"running sums that only rise", true, -1, kFrames / 2, kFrames / 2},
        {"frame 0 beyond reach", false, -1, kReach + 1, kReach + 1},
        {"frame 0 within reach", false, -1, kReach, 0},
        {"crossing just within reach", false, 100000 + kReach, 100000, 100000 + kReach},
        {"crossing just beyond reach", false, 100001 + kReach, 100000, 100000},
    };
    for (const Case& c : cases) {
        std::vector<float> data(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            // A crossing of -1 makes every frame 0.5, so there is no crossing. The integrated case
            // is a ramp that only rises, with no minimum to reach from the middle.
            data[i] =
                c.integrated ? 0.001f * static_cast<float>(i) : (i < c.crossing ? -0.5f : 0.5f);
        }
        fill(data);
        int position = c.from;
        zone.snapPosition(c.integrated, true, position);
        EXPECT_EQ(position, c.to) << c.what;
    }
}

// Negative values are ignored, so the earlier 10 and 20 remain.
TEST_F(WaveSampleTest, StartAndEndFramesIgnoreNegativeValues) {
    zone.setStartFrame(10);
    zone.setEndFrame(20);
    zone.setStartFrame(-1);
    zone.setEndFrame(-5);
    EXPECT_EQ(zone.getStartFrame(), 10);
    EXPECT_EQ(zone.getEndFrame(), 20);
}

// fill sets no rate, so saveD4T refuses with kRateOutOfRange. After a real load the zone is
// reversed to -1, 0, 1. saveD4TUnreversed writes 1, 0, -1 after a 40-byte header, and the zone
// stays reversed. saveWav24 writes the data in the order the zone holds it, after a 44-byte
// header.
TEST_F(WaveSampleTest, SaveD4TUnreversedWritesForwardAndKeepsTheZoneReversed) {
    fill({1, 2, 3});
    zone.setReversed(true);
    const std::string path = at("fwd.d4t");
    EXPECT_EQ(zone.saveD4T(path.c_str()), sample_code::kRateOutOfRange);  // rate still -1
    ASSERT_TRUE(zone.loadSampleFile(makeFile("src.wav", wav16({0x7FFF, 0, 0x8000})).c_str()));
    zone.setReversed(true);
    ASSERT_EQ(zone.saveD4TUnreversed(path.c_str()), 3);
    EXPECT_EQ(readFile(path).substr(40), floatsLittle({1.0f, 0.0f, -1.0f}));
    EXPECT_EQ(leftOf(zone), (std::vector<float>{-1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(zone.isReversed());
    ASSERT_EQ(zone.saveWav24(at("rev.wav").c_str()), 3);
    EXPECT_EQ(readFile(at("rev.wav")).substr(44), bytes({0, 0, 0x80, 0, 0, 0, 0xFF, 0xFF, 0x7F}));
}

// With no data and rate -1, saveD4T reports kNoMemoryLeft rather than the rate code, so the
// missing data is found first. saveWav24 has its own code for the same case.
TEST_F(WaveSampleTest, ZoneThatNeverHeldDataIsSavedAsHavingNoLeftData) {
    EXPECT_EQ(zone.saveD4T(at("never.d4t").c_str()), sample_code::kNoMemoryLeft);
    EXPECT_EQ(zone.saveWav24(at("never.wav").c_str()), sample_code::kWriteNoData);
}

// The order matters: the owner record with set 3 and zone 4 comes first, the load then records the
// file name, and markShared comes last. freeData must then hand the pool one shared record
// carrying that id and name before the zone returns to its own, nameless state.
TEST_F(WaveSampleTest, SharedZoneHandsItsDataOverBeforeFreeing) {
    RecordingPool pool;
    SampleInfo_c record;
    record.setId(3, 4, 0);
    zone.setSharingOwner(record, &pool);
    const std::string path = makeFile("s.wav", wav16({1}));
    ASSERT_TRUE(zone.loadSampleFile(path.c_str()));
    // The pool's own search marks a zone shared when another borrows from it.
    zone.getSharing().markShared();
    zone.freeData();
    ASSERT_EQ(pool.records.size(), 1u);
    EXPECT_TRUE(pool.records[0].isShared());
    EXPECT_EQ(pool.records[0].getSet(), 3);
    EXPECT_EQ(pool.records[0].getZone(), 4);
    EXPECT_STREQ(pool.records[0].getFileName(), path.c_str());
    EXPECT_TRUE(zone.getSharing().isOwn());
    EXPECT_EQ(zone.getSharing().getFileName(), nullptr);
}

// A borrowing zone's setReversed first reports a borrowed record that carries the lender's
// address, as its request for its own copy. Afterwards the zone is its own.
TEST_F(WaveSampleTest, BorrowingZoneAsksForItsOwnCopyBeforeReversing) {
    RecordingPool pool;
    zone.setSharingOwner(SampleInfo_c{}, &pool);
    fill({1, 2});
    WaveSample_c lender;
    zone.getSharing().markBorrowed(&lender);
    zone.setReversed(true);
    ASSERT_EQ(pool.records.size(), 1u);
    EXPECT_TRUE(pool.records[0].isBorrowed());
    EXPECT_EQ(pool.records[0].getValue(), &lender);
    EXPECT_TRUE(zone.getSharing().isOwn());
    // A borrowed zone's release does not involve the pool: nothing is freed for others.
    zone.getSharing().markBorrowed(&lender);
    zone.freeData();
    EXPECT_EQ(pool.records.size(), 1u);
    EXPECT_TRUE(zone.getSharing().isOwn());
}

// With no pool set, releaseSharing keeps the shared mark.
TEST_F(WaveSampleTest, ZoneWithoutPoolReleasesNothing) {
    fill({1, 2});
    zone.getSharing().markShared();
    zone.releaseSharing();
    EXPECT_TRUE(zone.getSharing().isShared());
}

// The pool holds thousands of zones, most never loaded: a zone's record is
// its data, settings, lock and sharing record, not a part of the engine.
TEST(ZoneRecordTest, ZoneHoldsNoPartState) {
    // Keeps the zone record within 256 bytes.
    EXPECT_LE(sizeof(WaveSample_c), 256u);
}

// A copy gets its own file name text, at a different address, while == compares the text itself. A
// null name never equals a set one, and assignment copies the text back.
TEST(ZoneRecordTest, RecordCopiesCompareByFileNameText) {
    SampleInfo_c named;
    named.setId(3, 7, SampleInfo_c::kShared);
    named.setFileName("kick.wav");
    SampleInfo_c copy = named;
    EXPECT_EQ(copy, named);
    EXPECT_NE(copy.getFileName(), named.getFileName());
    copy.setFileName("snare.wav");
    EXPECT_FALSE(copy == named);
    copy.setFileName(nullptr);
    EXPECT_FALSE(copy == named);
    EXPECT_EQ(copy.getFileName(), nullptr);
    copy = named;
    EXPECT_STREQ(copy.getFileName(), "kick.wav");
}

}  // namespace
