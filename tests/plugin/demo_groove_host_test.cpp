// The demo project's groove from a host's side: the built 8 + 8 plug-in,
// given the project the content tool wrote (the start-up kit, the one-bar
// groove in loop slot 0), stands silent while the host's transport stands,
// plays the groove's eight slices on the host's eighth notes from the bar
// line the transport starts at, repeats it bar after bar to the frame, starts
// mid-bar with the slice that belongs there and begins nothing once stopped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/scoped_test_env.h"
#include "plugin/host_onsets.h"
#include "plugin/plugin_paths.h"
#include "tools/groove_demo.h"
#include "tools/host_session.h"

namespace {

using namespace plugin_test;

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int kSlices = 8;
// The transport stands for half a second, then plays from the next block.
constexpr int64_t kStartBlock = (22050 + kBlock - 1) / kBlock;
constexpr int64_t kStartFrame = kStartBlock * kBlock;
// What is left of the run once the transport stops.
constexpr int64_t kAfterStop = 44100;
// The groove's hits fade out over their last 220 frames, which end where the
// next hit begins: the quiet looked for before a slice is shorter than that.
constexpr int64_t kQuietBeforeSlice = 32;
// Frames compared to tell one slice from another.
constexpr int64_t kSliceLook = 1024;

struct GrooveCase {
    double tempo;
    double startPpq;
    int firstSlice;
    int64_t eighth;  // frames per eighth note at the tempo
};

// One run: the transport plays from kStartFrame at the case's position for
// two bars' worth of slices and stops a little into the next one.
struct GrooveRun {
    Take take;
    int sounds = 0;  // slices expected before the stop
    int64_t stopFrame = 0;
};

class DemoGrooveHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The project names its samples below the content root the instance finds.
        const std::string root = sandbox.folder / "data/Morvask/KQV";
        ASSERT_TRUE(runVintrelContent(root, demo));
        const std::string bytes = vintrel::testing::readFileText(demo);
        project.assign(bytes.begin(), bytes.end());
        ASSERT_FALSE(project.empty());
    }

    GrooveRun play(const GrooveCase& c) {
        GrooveRun run;
        run.sounds = 2 * kSlices - c.firstSlice;
        const int64_t stopBlock = (kStartFrame + run.sounds * c.eighth + kBlock - 1) / kBlock + 4;
        run.stopFrame = stopBlock * kBlock;
        tools::HostSession session;
        EXPECT_TRUE(session.start(pluginPath("s8m8"), kRate, kBlock, project)) << session.error();
        session.transport().setTempo(c.tempo);
        session.transport().startAt(kStartBlock, c.startPpq);
        const double eighthsPlayed = static_cast<double>(run.stopFrame - kStartFrame) / c.eighth;
        session.transport().stopAt(stopBlock, c.startPpq + eighthsPlayed / 2);
        session.schedule({}, run.stopFrame + kAfterStop);
        while (session.renderBlock()) {
        }
        run.take = takeOf(session);
        session.stop();
        return run;
    }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::ScopedEnv home{"HOME", sandbox.folder / "home"};
    std::string demo = sandbox.folder / "demo.fxb";
    std::vector<uint8_t> project;
};

TEST_F(DemoGrooveHostTest, SlicesFollowTheHostsEighthsBarAfterBar) {
    const GrooveCase cases[] = {
        {120.0, 0.0, 0, 11025},
        {100.0, 0.0, 0, 13230},
        {120.0, 1.0, 2, 11025},
    };
    for (const GrooveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tempo << " BPM from ppq " << c.startPpq);
        const GrooveRun run = play(c);
        EXPECT_LT(stereoPeak(run.take, 0, kStartFrame), kNearSilence);
        std::vector<int64_t> onsets;
        for (int k = 0; k < run.sounds; ++k) {
            SCOPED_TRACE(k);
            const int64_t frame = kStartFrame + k * c.eighth;
            const HeardSound heard = listen(run.take, frame, kQuietBeforeSlice, c.eighth / 2);
            EXPECT_LT(heard.before, kNearSilence);
            EXPECT_NEAR(heard.onset, frame, kOnsetTolerance);
            EXPECT_GT(heard.peakLeft, kAudiblePeak);
            EXPECT_GT(heard.peakRight, kAudiblePeak);
            onsets.push_back(heard.onset);
        }
        for (size_t k = kSlices; k < onsets.size(); ++k) {
            EXPECT_EQ(onsets[k] - onsets[k - kSlices], kSlices * c.eighth) << k;
        }
        // Nothing begins after the stop: the slice under way ends, no other starts.
        const int64_t nextSlice = kStartFrame + run.sounds * c.eighth + c.eighth - kOnsetTolerance;
        EXPECT_GT(nextSlice, run.stopFrame);
        EXPECT_LT(stereoPeak(run.take, nextSlice, run.stopFrame + kAfterStop), kNearSilence);
    }
}

TEST_F(DemoGrooveHostTest, StartAtTheSecondBeatBeginsWithSliceTwo) {
    const GrooveRun fromBar = play({120.0, 0.0, 0, 11025});
    const GrooveRun fromBeat = play({120.0, 1.0, 2, 11025});
    // The difference between two stretches' frames, at most.
    const auto difference = [&](int64_t barFrame, int64_t beatFrame) {
        float most = 0.0f;
        for (int64_t i = 0; i < kSliceLook; ++i) {
            const auto a = static_cast<size_t>(barFrame + i);
            const auto b = static_cast<size_t>(beatFrame + i);
            most = std::max(most, std::fabs(fromBar.take.left[a] - fromBeat.take.left[b]));
            most = std::max(most, std::fabs(fromBar.take.right[a] - fromBeat.take.right[b]));
        }
        return most;
    };
    EXPECT_LT(difference(kStartFrame + 2 * 11025, kStartFrame), kNearSilence);
    EXPECT_GT(difference(kStartFrame, kStartFrame), kAudiblePeak);
}

TEST_F(DemoGrooveHostTest, GrooveDemoWritesTheGrooveAfterHalfASecondStanding) {
    const std::string output = sandbox.folder / "groove.wav";
    const tools::GrooveDemoReport report = tools::runGrooveDemo(pluginPath("s8m8"), demo, output);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(report.startFrame, kStartFrame);
    EXPECT_GT(report.whole.peak, kAudiblePeak);
    EXPECT_LE(report.whole.peak, 1.0f);
    EXPECT_GT(report.whole.rms, 0.01f);
    EXPECT_TRUE(std::filesystem::exists(output));
}

}  // namespace
