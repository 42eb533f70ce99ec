// What the instrument makes of the peers' groove stays what it was: an
// excerpt (the fill bar and the first bar of ride and claps, 4 s) played on
// the peers' 24-sample kit through the plug-in's dispatcher (the 8 + 8 build,
// in process, so that the humanising's random sources can be seeded), once
// with the pads' humanising off and once as a fresh instance sets the pads,
// matches the committed reference sample by sample (within 1e-6, the
// rounding a skipped step may change) and 256-frame block by block (the sum
// of magnitudes, within 256 × 1e-6), on a host thread that allocates nothing.
//
// With VINTREL_WRITE_GROOVE_REFERENCE naming a file, the test writes the
// reference header there from this render instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "instrument/peer_groove_reference.h"
#include "instrument/vintrel.h"
#include "platform/os/random.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_entry.h"
#include "support/realtime_check.h"
#include "tools/peer_groove.h"
#include "tools/peer_kit.h"

namespace {

namespace ref = peer_groove_reference;

constexpr int kBlock = 256;
constexpr int kFirstBar = 7;
constexpr int kBars = 2;
constexpr int kBarTicks = 4 * tools::kGrooveTicksPerQuarter;
constexpr double kSampleTolerance = 1e-6;

constexpr uint32_t kSeed = 20261213u;

// The 8 + 8 build's entry point, linked into the test.
vst2::AEffect* instrumentEntry(vst2::HostCallback host) {
    return vst2::createPluginEffect(host,
                                    [](vst2::HostCallback h) -> std::unique_ptr<vst2::AudioEffect> {
                                        return createVintrel(h, 8, 8);
                                    });
}

struct Render {
    std::vector<float> left;
    std::vector<float> right;
};

// The reference's view of a render: every kFrameStep-th frame (left, right)
// in units of kSampleUnit, and each block's sum of magnitudes (left, right)
// in units of kSumUnit.
struct Fingerprint {
    std::vector<int64_t> frames;
    std::vector<int64_t> blockSums;
};

Fingerprint fingerprintOf(const Render& r) {
    Fingerprint f;
    for (size_t i = 0; i < r.left.size(); i += ref::kFrameStep) {
        f.frames.push_back(std::llround(r.left[i] / ref::kSampleUnit));
        f.frames.push_back(std::llround(r.right[i] / ref::kSampleUnit));
    }
    for (size_t first = 0; first < r.left.size(); first += ref::kBlockFrames) {
        double left = 0.0;
        double right = 0.0;
        for (size_t i = first; i < std::min(r.left.size(), first + ref::kBlockFrames); ++i) {
            left += std::abs(r.left[i]);
            right += std::abs(r.right[i]);
        }
        f.blockSums.push_back(std::llround(left / ref::kSumUnit));
        f.blockSums.push_back(std::llround(right / ref::kSumUnit));
    }
    return f;
}

class PeerGrooveRenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sandbox_ = new vintrel::testing::SettingsSandbox;
        pads_ = new std::vector<std::vector<tools::PadZone>>(
            tools::writePeerKit(sandbox_->folder.path()));
    }
    static void TearDownTestSuite() {
        delete pads_;
        delete sandbox_;
    }

    // The excerpt through a fresh instance, rendered on a fresh host thread.
    Render renderExcerpt(bool humanising) {
        tools::HostSession session;
        EXPECT_TRUE(session.start(instrumentEntry, tools::kKitSampleRate, kBlock))
            << session.error();
        // The voices' draws and the hum's corners, the same every run.
        auto* instrument =
            dynamic_cast<Vintrel_c*>(vst2::AudioEffect::fromAeffect(session.effect()));
        EXPECT_NE(instrument, nullptr);
        if (instrument != nullptr) instrument->humaniseRandom().seed(kSeed);
        vintrel::os::seedRandom(kSeed);
        EXPECT_TRUE(session.givePadZones(*pads_)) << session.error();
        if (!humanising) switchHumanisingOff(session);
        const int first = kFirstBar * kBarTicks;
        const std::vector<tools::HostNote> notes = tools::grooveNotes(
            tools::peerGrooveHits(), tools::kKitSampleRate, first, first + kBars * kBarTicks);
        session.schedule(notes, tools::grooveFrame(kBars * kBarTicks, tools::kKitSampleRate));
        RealtimeCheck check;
        std::thread audio([&] {
            AudioThreadScope hostAudioCallback;
            while (session.renderBlock()) {
            }
        });
        audio.join();
        EXPECT_TRUE(check.clean()) << check.report();
        session.stop();
        return {session.left(), session.right()};
    }

    static void switchHumanisingOff(tools::HostSession& session) {
        const int humOn = session.soundParameterIndex(0, "Hum On");
        ASSERT_GE(humOn, 0);
        for (size_t pad = 0; pad < pads_->size(); ++pad) {
            const int index =
                humOn + static_cast<int>(pad) * tools::HostSession::kParametersPerSound;
            session.effect()->setParameter(session.effect(), index, 0.0f);
        }
    }

    static vintrel::testing::SettingsSandbox* sandbox_;
    static std::vector<std::vector<tools::PadZone>>* pads_;
};

vintrel::testing::SettingsSandbox* PeerGrooveRenderTest::sandbox_ = nullptr;
std::vector<std::vector<tools::PadZone>>* PeerGrooveRenderTest::pads_ = nullptr;

void writeTable(std::ofstream& out, const char* name, const std::vector<int64_t>& values) {
    out << "inline constexpr int64_t " << name << "[] = {";
    for (size_t i = 0; i < values.size(); ++i)
        out << (i % 12 == 0 ? "\n    " : " ") << values[i] << ",";
    out << "\n};\n";
}

// The header the comparison reads, from the two renders.
void writeReference(const std::string& path, const Fingerprint& plain,
                    const Fingerprint& humanised) {
    std::ofstream out(path);
    out << "// The peers' groove excerpt as the instrument renders it (written by\n"
           "// peer_groove_render_test with VINTREL_WRITE_GROOVE_REFERENCE set): every\n"
           "// kFrameStep-th frame (left, right) in units of kSampleUnit and each\n"
           "// kBlockFrames block's sum of magnitudes (left, right) in units of kSumUnit,\n"
           "// with the pads' humanising off (plain) and as a fresh instance sets them.\n"
           "#pragma once\n\n#include <cstdint>\n\nnamespace peer_groove_reference {\n\n"
           "inline constexpr int kFrameStep = "
        << ref::kFrameStep
        << ";\n"
           "inline constexpr int kBlockFrames = "
        << ref::kBlockFrames
        << ";\n"
           "inline constexpr double kSampleUnit = 1e-7;\n"
           "inline constexpr double kSumUnit = 1e-6;\n\n"
           "// Written twelve values a line, as the test writes them.\n"
           "// clang-format off\n";
    writeTable(out, "kPlainFrames", plain.frames);
    writeTable(out, "kPlainBlockSums", plain.blockSums);
    writeTable(out, "kHumanisedFrames", humanised.frames);
    writeTable(out, "kHumanisedBlockSums", humanised.blockSums);
    out << "// clang-format on\n\n}  // namespace peer_groove_reference\n";
}

template <size_t N>
std::vector<int64_t> tableOf(const int64_t (&values)[N]) {
    return std::vector<int64_t>(values, values + N);
}

void expectMatches(const std::vector<int64_t>& rendered, const std::vector<int64_t>& reference,
                   double unit, double tolerance, const char* what) {
    ASSERT_EQ(rendered.size(), reference.size()) << what;
    int mismatches = 0;
    for (size_t i = 0; i < rendered.size() && mismatches < 10; ++i) {
        const double difference = std::abs(static_cast<double>(rendered[i] - reference[i])) * unit;
        if (difference <= tolerance + unit) continue;
        ADD_FAILURE() << what << " " << i / 2 << (i % 2 == 0 ? " left" : " right") << ": "
                      << rendered[i] * unit << " where the reference has " << reference[i] * unit;
        ++mismatches;
    }
}

TEST(PeerGrooveTest, TheGrooveHasThePeersNotes) {
    const std::vector<tools::GrooveHit> hits = tools::peerGrooveHits();
    ASSERT_EQ(hits.size(), 878u);
    EXPECT_EQ(hits.front().velocity, 109);
    EXPECT_EQ(hits.back().tick, 57540);
    EXPECT_EQ(hits.back().velocity, 118);
}

TEST_F(PeerGrooveRenderTest, PlainAndHumanisedRendersMatchTheReference) {
    const Fingerprint plain = fingerprintOf(renderExcerpt(false));
    const Fingerprint humanised = fingerprintOf(renderExcerpt(true));
    if (const char* path = std::getenv("VINTREL_WRITE_GROOVE_REFERENCE")) {
        writeReference(path, plain, humanised);
        GTEST_SKIP() << "reference written to " << path;
    }
    const double sumTolerance = ref::kBlockFrames * kSampleTolerance;
    expectMatches(plain.frames, tableOf(ref::kPlainFrames), ref::kSampleUnit, kSampleTolerance,
                  "plain frame");
    expectMatches(plain.blockSums, tableOf(ref::kPlainBlockSums), ref::kSumUnit, sumTolerance,
                  "plain block");
    expectMatches(humanised.frames, tableOf(ref::kHumanisedFrames), ref::kSampleUnit,
                  kSampleTolerance, "humanised frame");
    expectMatches(humanised.blockSums, tableOf(ref::kHumanisedBlockSums), ref::kSumUnit,
                  sumTolerance, "humanised block");
}

}  // namespace
