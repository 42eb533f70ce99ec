// The start-up kit from a host's side: the built 8 + 8 plug-in, opened and
// resumed by our host with no project, loads the kit the project's own tool
// wrote into the user's content folder and plays it on its General MIDI keys;
// with no content it stays empty and writes nothing; a project the host sets
// before the first resume wins over the start-up kit.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/os/scoped_test_env.h"
#include "platform/vst2/vst_records.h"
#include "plugin/host_onsets.h"
#include "plugin/plugin_paths.h"
#include "tools/host_session.h"
#include "tools/starter_kit.h"

namespace {

using namespace plugin_test;

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int kKitChannel = 0;
// A note starts this far into its run and is heard for a quarter second.
constexpr int64_t kLead = 2048;
constexpr int64_t kListenFrames = 11025;
constexpr const char* kEmptyPadName = "- - -";

std::string keyName(vst2::AEffect* effect, int key) {
    vst2::MidiKeyName record;
    record.thisKeyNumber = key;
    effect->dispatcher(effect, vst2::effGetMidiKeyName, 0, kKitChannel, &record, 0.0f);
    return record.keyName;
}

// The kit's keys a host user tries first, and every pad that plays a sample.
std::vector<int> keysToPlay() {
    std::vector<int> keys{35, 38, 42, 46, 49, 51};
    int key = tools::kStarterFirstKey;
    for (const tools::StarterPad& pad : tools::kStarterPads) {
        if (pad.generator == kGeneratorSampler) keys.push_back(key);
        ++key;
    }
    return keys;
}

class StartupKitHostTest : public ::testing::Test {
protected:
    ~StartupKitHostTest() override { session.stop(); }

    std::string userRoot() const { return sandbox.folder / "data/Morvask/KQV"; }
    bool start(const std::vector<uint8_t>& project = {}) {
        return session.start(pluginPath("s8m8"), kRate, kBlock, project);
    }
    // Renders until a block is well below near silence (a cymbal's noisy tail
    // wanders about its level), at most 20 seconds.
    bool renderToSilence() {
        for (int block = 0; block < 20 * 44100 / kBlock; ++block) {
            session.schedule({}, kBlock);
            while (session.renderBlock()) {
            }
            if (stereoPeak(takeOf(session), 0, kBlock) < kNearSilence / 4) return true;
        }
        return false;
    }
    // One note at velocity 100 after a stretch of silence.
    HeardSound play(int key) {
        EXPECT_TRUE(renderToSilence()) << key;
        session.schedule({{kLead, key, 100, kKitChannel, kListenFrames}}, kLead + kListenFrames);
        while (session.renderBlock()) {
        }
        return listen(takeOf(session), kLead, kLead - kOnsetTolerance, kListenFrames);
    }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::ScopedEnv home{"HOME", sandbox.folder / "home"};
    tools::HostSession session;
};

TEST_F(StartupKitHostTest, FreshInstanceLoadsTheStarterKitAndSoundsOnItsKeys) {
    ASSERT_TRUE(runVintrelContent(userRoot()));
    ASSERT_TRUE(start()) << session.error();
    int key = tools::kStarterFirstKey;
    for (const tools::StarterPad& pad : tools::kStarterPads) {
        EXPECT_EQ(keyName(session.effect(), key++), pad.name);
    }
    for (int key : keysToPlay()) {
        const HeardSound heard = play(key);
        SCOPED_TRACE(key);
        EXPECT_LT(heard.before, kNearSilence);
        EXPECT_NEAR(heard.onset, kLead, kOnsetTolerance);
        EXPECT_GT(heard.peakLeft, kAudiblePeak);
        EXPECT_GT(heard.peakRight, kAudiblePeak);
    }
}

TEST_F(StartupKitHostTest, NoteInTheFirstBlockPlaysTheStartupKit) {
    ASSERT_TRUE(runVintrelContent(userRoot()));
    ASSERT_TRUE(start()) << session.error();
    session.schedule({{0, 35, 100, kKitChannel, kListenFrames}}, kListenFrames);
    while (session.renderBlock()) {
    }
    const HeardSound heard = listen(takeOf(session), 0, 0, kListenFrames);
    EXPECT_NEAR(heard.onset, 0, kOnsetTolerance);
    EXPECT_GT(heard.peakLeft, kAudiblePeak);
    EXPECT_GT(heard.peakRight, kAudiblePeak);
}

TEST_F(StartupKitHostTest, WithoutContentAFreshInstanceLoadsNoKitAndMakesNothing) {
    const std::vector<std::string> before = vintrel::testing::folderNames(sandbox.folder.path());
    ASSERT_TRUE(start()) << session.error();
    EXPECT_EQ(keyName(session.effect(), 35), kEmptyPadName);
    const HeardSound heard = play(35);
    EXPECT_EQ(heard.onset, -1);
    session.stop();
    EXPECT_EQ(vintrel::testing::folderNames(sandbox.folder.path()), before);
}

TEST_F(StartupKitHostTest, ProjectSetBeforeTheFirstResumeLoadsNoStartupKit) {
    ASSERT_TRUE(start()) << session.error();
    const std::vector<uint8_t> emptyKitProject = session.saveProject();
    ASSERT_FALSE(emptyKitProject.empty());
    session.stop();
    ASSERT_TRUE(runVintrelContent(userRoot()));
    ASSERT_TRUE(start(emptyKitProject)) << session.error();
    EXPECT_EQ(keyName(session.effect(), 35), kEmptyPadName);
    EXPECT_EQ(play(35).onset, -1);
}

}  // namespace
