// The process-wide REX share: the first share loads the library, later ones
// count, the last release unloads; failures and a busy lock leave the count
// as it was; where the library's path comes from.
#include "platform/rex/rex_share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "platform/os/scoped_test_env.h"
#include "platform/os/settings_store.h"
#include "tests/platform/rex/scripted_rex_library.h"

namespace {

using namespace vintrel::rex;
using vintrel::testing::ScriptedRexLibrary;
using namespace std::chrono_literals;

// Each test gets a share whose path source always answers the same file and whose second argument,
// 200ms, is how long the busy-lock test's second acquire may wait before it gives up.
struct ShareFixture : ::testing::Test {
    ScriptedRexLibrary library;
    RexShare share{[] { return std::string("/opt/rex/library.so"); }, 200ms};
    // The scripted library is set in the constructor so that every fixture test loads through it
    // and no file is opened; it must be set before the first acquire.
    ShareFixture() { share.setLibrary(&library); }
};

// Only the first acquire loads and only the release that takes the count from 1 to 0 unloads. A
// third release, with the count already 0, answers false and leaves the count at 0 instead of
// taking it below.
TEST_F(ShareFixture, FirstShareLoadsLaterOnesCountAndTheLastUnloads) {
    EXPECT_EQ(share.acquire(), kRexOk);
    EXPECT_EQ(share.acquire(), kRexOk);
    EXPECT_EQ(library.loads, 1);
    EXPECT_EQ(library.lastPath, "/opt/rex/library.so");
    EXPECT_EQ(share.count(), 2);
    EXPECT_EQ(share.entryPoints(), &library.points);
    EXPECT_TRUE(share.release());
    EXPECT_EQ(library.unloads, 0);
    EXPECT_NE(share.entryPoints(), nullptr);
    EXPECT_TRUE(share.release());
    EXPECT_EQ(library.unloads, 1);
    EXPECT_EQ(share.entryPoints(), nullptr);
    EXPECT_FALSE(share.release());
    EXPECT_EQ(share.count(), 0);
}

TEST_F(ShareFixture, AFailedLoadAnswersItsCodeAndTakesNoShare) {
    // The share passes on whatever code the library answers, named or not (77 here). Each failure
    // leaves the count at 0, so the next pass of the loop starts from an empty share again.
    for (int code : {kRexNotFound, kRexQuietFailure, kRexTooOld, 77}) {
        library.code = code;
        EXPECT_EQ(share.acquire(), code);
        EXPECT_EQ(share.count(), 0);
        EXPECT_EQ(share.entryPoints(), nullptr);
    }
}

TEST(RexShare, WithoutAConfiguredLibraryRexIsUnavailable) {
    ScriptedRexLibrary library;
    // An empty path counts as no library at all: acquire answers kRexNotConfigured without calling
    // load, so loads stays 0.
    RexShare share([] { return std::string(); });
    share.setLibrary(&library);
    EXPECT_EQ(share.acquire(), kRexNotConfigured);
    EXPECT_EQ(library.loads, 0);
    EXPECT_EQ(share.count(), 0);
}

TEST_F(ShareFixture, ABusyLockTimesOutAndChangesNothing) {
    library.hold = true;
    // With hold set, the first acquire blocks inside load while it holds the share's lock. The
    // loop waits until loads turns nonzero, so the lock is known to be taken before the second
    // acquire runs.
    auto first = std::async(std::launch::async, [this] { return share.acquire(); });
    while (library.loads == 0) std::this_thread::sleep_for(1ms);
    // While the lock is taken, both acquire and release give up and leave the count as it was.
    EXPECT_EQ(share.acquire(), kRexShareBusy);
    EXPECT_FALSE(share.release());
    // Fulfilling the promise must come before first.get(); otherwise the first load never returns
    // and get waits forever.
    library.released.set_value();
    EXPECT_EQ(first.get(), kRexOk);
    EXPECT_EQ(share.count(), 1);
    EXPECT_TRUE(share.release());
}

// No library is set here, so the share loads the build's test library from its file.
TEST(RexShare, LoadsOurTestLibraryFromItsPath) {
    RexShare share([] { return std::string(VINTREL_TEST_REX_LIBRARY); });
    ASSERT_EQ(share.acquire(), kRexOk);
    ASSERT_NE(share.entryPoints(), nullptr);
    EXPECT_TRUE(share.entryPoints()->complete());
    EXPECT_TRUE(share.release());
}

// The three blocks check the order of sources: no variable and no setting gives an empty path, an
// empty variable falls back to the setting, and a non-empty variable wins over the setting.
TEST(RexLibraryPath, TheVariableComesBeforeTheSetting) {
    const vintrel::testing::SettingsSandbox sandbox;
    {
        const vintrel::testing::ScopedEnv unset(kRexLibraryVariable, std::nullopt);
        EXPECT_EQ(configuredRexLibraryPath(), "");
    }
    ASSERT_TRUE(vintrel::os::settingsStoreFromEnvironment().write(
        "Software\\Morvask", kRexLibrarySetting,
        vintrel::os::SettingValue::ofText("/usr/lib/rex/setting.so")));
    {
        const vintrel::testing::ScopedEnv empty(kRexLibraryVariable, "");
        EXPECT_EQ(configuredRexLibraryPath(), "/usr/lib/rex/setting.so");
    }
    const vintrel::testing::ScopedEnv variable(kRexLibraryVariable, "/opt/rex/variable.so");
    EXPECT_EQ(configuredRexLibraryPath(), "/opt/rex/variable.so");
}

}  // namespace
