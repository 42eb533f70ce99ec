// The install for every user, staged in a temporary tree: the install command
// puts the built plug-ins and the start-up content in their shared places; an
// ordinary user's host (another home, no content-root setting, the shared
// data folder on its search list) opens a fresh instance of the installed
// 8 + 8 build with no project and hears the start-up kit on its keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/scoped_test_env.h"
#include "plugin/host_onsets.h"
#include "tools/host_session.h"

namespace {

using namespace plugin_test;

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int64_t kLead = 2048;
constexpr int64_t kListenFrames = 11025;
// Long enough for a cymbal to fade below the onset level.
constexpr int64_t kSpacing = 3 * 44100;

// Runs the install command for every user into the staging tree; true on success.
bool installForEveryUser(const std::string& stage) {
    const char* build = std::getenv("VINTREL_BUILD_DIR");
    const std::string command = "DESTDIR='" + stage +
                                "' VST_PATH= bash '" VINTREL_SOURCE_DIR
                                "/scripts/install.sh' --system --from '" +
                                std::string(build != nullptr ? build : ".") + "' >/dev/null";
    return std::system(command.c_str()) == 0;
}

TEST(InstalledPluginHostTest, OrdinaryUsersFreshInstanceSoundsOnTheStartupKitsKeys) {
    const char* emulator = std::getenv("VINTREL_TEST_EMULATOR");
    if (emulator != nullptr && *emulator != '\0') {
        GTEST_SKIP() << "the install command runs the build's own programs";
    }
    vintrel::testing::SettingsSandbox sandbox;
    // Never a staging tree at the file system's root.
    ASSERT_FALSE(sandbox.folder.path().empty());
    const std::string stage = sandbox.folder / "stage";
    ASSERT_TRUE(installForEveryUser(stage));

    // The user: a home of their own, the defaults below it, the shared data
    // folder where the install put the content.
    vintrel::testing::ScopedEnv home{"HOME", sandbox.folder / "user"};
    vintrel::testing::ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
    vintrel::testing::ScopedEnv dataHome{"XDG_DATA_HOME", std::nullopt};
    vintrel::testing::ScopedEnv shared{"XDG_DATA_DIRS", stage + "/usr/local/share"};
    tools::HostSession session;
    ASSERT_TRUE(
        session.start(stage + "/usr/local/lib/vst/Vintrel2-s8m8/Vintrel2.so", kRate, kBlock))
        << session.error();
    // The cymbals ring longest: they come last.
    const int keys[] = {35, 37, 38, 42, 46, 51, 49};
    std::vector<tools::HostNote> notes;
    for (int key : keys) {
        notes.push_back(
            {kLead + kSpacing * static_cast<int64_t>(notes.size()), key, 100, 0, kListenFrames});
    }
    session.schedule(notes, kLead + kSpacing * static_cast<int64_t>(notes.size()));
    while (session.renderBlock()) {
    }
    const Take take = takeOf(session);
    session.stop();
    // The instance works on the user's own copy of the shared content.
    EXPECT_TRUE(std::filesystem::exists(
        sandbox.folder /
        "user/.local/share/Morvask/KQV/KQ V Beat Cellars/KQ V Kits/Starter Kit.KQ_V_Kit"));
    for (const tools::HostNote& note : notes) {
        SCOPED_TRACE(note.key);
        const HeardSound heard = listen(take, note.frame, kLead - kOnsetTolerance, kListenFrames);
        EXPECT_LT(heard.before, kOnsetLevel);
        EXPECT_NEAR(heard.onset, note.frame, kOnsetTolerance);
        EXPECT_GT(heard.peakLeft, kAudiblePeak);
        EXPECT_GT(heard.peakRight, kAudiblePeak);
    }
}

}  // namespace
