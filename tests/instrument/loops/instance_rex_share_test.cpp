// The instances' share of the REX library: the first instance loads it,
// later ones count and say nothing, the last one gone unloads it; a library
// that fails to load is reported with its code's box and the question, or
// counted down quietly; no library configured and a busy lock say nothing.
#include "instrument/loops/instance_rex_share.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "instrument/vintrel.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/owned_effect.h"
#include "tests/platform/os/scripted_presenter.h"
#include "tests/platform/rex/scripted_rex_library.h"

namespace {

using namespace std::chrono_literals;
using vintrel::rex::RexShare;

// The expected texts, exactly as the presenter records them, of the question asked after a failed
// load and of the notice shown when it is answered Yes.
constexpr const char* kQuestion = "REX Load Error|Shall KQV suppress further REX load Errors ?";
constexpr const char* kSuppressed =
    "REX Load Error|KQV will suppress further REX load Errors for the next 100 Starts.";

// Instances take their share from `share` for the fixture's lifetime.
class InstanceRexShareTest : public ::testing::Test {
protected:
    // The share is installed for every instance created in the test. It is removed in the
    // destructor body, which runs before the share member is destroyed, so no instance can reach a
    // destroyed share. The path lambda keeps its own copy of the path it returns.
    explicit InstanceRexShareTest(std::string path = "/opt/rex/librex.so")
        : share([path] { return path; }, 200ms) {
        instrument_rex::useShare(&share);
    }
    ~InstanceRexShareTest() override { instrument_rex::useShare(nullptr); }

    // Returns nullopt when no countdown is stored, so an unset countdown is told apart from a
    // stored 0.
    static std::optional<int32_t> storedCountdown() {
        int32_t value = 0;
        if (!OsLib_c::readRegistryInt(instrument_rex::kSuppressValue, &value)) return std::nullopt;
        return value;
    }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::ScriptedPresenter presenter;
    RexShare share;
};

class ScriptedLibraryTest : public InstanceRexShareTest {
protected:
    // The derived destructor body runs before `library` is destroyed and before the base
    // destructor. So the share drops its pointer to the scripted library while that library still
    // exists.
    ScriptedLibraryTest() { share.setLibrary(&library); }
    // The share unloads its library when it goes: let it go back to its own.
    ~ScriptedLibraryTest() override { share.setLibrary(nullptr); }
    vintrel::testing::ScriptedRexLibrary library;
};

// Each code chooses its own error box, and code 201 shows none, yet every failed load asks the
// question. A failed load takes no share, so the count stays 0. No answers are scripted here, and
// the countdown stays unset.
TEST_F(ScriptedLibraryTest, AFailedLoadShowsItsCodesBoxThenAsks) {
    struct Case {
        int code;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {103, {"Error!|Can't find REX shared library file! REX support will be disabled!"}},
        {201, {}},
        {102,
         {"Error!|Installed REX shared library file is too old to be used with KQ V. REX "
          "support will be disabled!"}},
        {77,
         {"Error!|A serious error occured while loading REX shared library. REX support "
          "will be disabled!"}},
    };
    for (const Case& c : cases) {
        presenter.errors.clear();
        presenter.questions.clear();
        library.code = c.code;
        // The instance is owned, so it is destroyed at the end of each loop pass before the next
        // code is tried.
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        EXPECT_EQ(presenter.errors, c.errors) << c.code;
        EXPECT_EQ(presenter.questions, std::vector<std::string>{kQuestion}) << c.code;
        EXPECT_FALSE(instance->rexAvailable());
        EXPECT_FALSE(instance->samplePool().getRexAvailable());
        EXPECT_EQ(share.count(), 0);
        EXPECT_EQ(storedCountdown(), std::nullopt) << "No leaves the countdown unset";
    }
}

// Answering Yes stores 100 and shows the notice. The next start, whose load still fails, says
// nothing and counts down from 100 to 99.
TEST_F(ScriptedLibraryTest, YesKeepsTheNextHundredStartsQuiet) {
    library.code = 201;
    presenter.answers = {true};
    createVintrel(nullptr, 8, 8);
    EXPECT_EQ(storedCountdown(), 100);
    EXPECT_EQ(presenter.errors, std::vector<std::string>{kSuppressed});
    presenter.errors.clear();
    presenter.questions.clear();
    createVintrel(nullptr, 8, 8);
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(storedCountdown(), 99);
}

// Another thread acquires the share while the scripted library holds its load open. The wait loop
// ends once that load has begun, so the lock is busy when the instance is created.
TEST_F(ScriptedLibraryTest, ABusyLockLeavesTheInstanceWithoutRexAndQuiet) {
    library.hold = true;
    auto holder = std::async(std::launch::async, [this] { return share.acquire(); });
    while (library.loads == 0) std::this_thread::sleep_for(1ms);
    {
        const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
        EXPECT_FALSE(instance->rexAvailable());
        EXPECT_TRUE(presenter.errors.empty());
        EXPECT_TRUE(presenter.questions.empty());
        // Lets the held load finish, so the other thread's acquire returns kRexOk and keeps its
        // share.
        library.released.set_value();
        ASSERT_EQ(holder.get(), vintrel::rex::kRexOk);
    }
    // Only the other thread's share is counted and the library was never unloaded. The test gives
    // that share back itself.
    EXPECT_EQ(share.count(), 1) << "an instance without a share gives none back";
    EXPECT_EQ(library.unloads, 0);
    EXPECT_TRUE(share.release());
}

// A library configured where no file lies answers "not found".
class MissingLibraryTest : public InstanceRexShareTest {
protected:
    MissingLibraryTest() : InstanceRexShareTest("/nonexistent-vintrel-folder/librex.so") {}
};

// Trace: a stored 3 quiets three starts, counting from 3 to 2 to 1 to 0. The fourth start finds 0,
// shows the not-found box and asks again.
TEST_F(MissingLibraryTest, AStoredCountdownKeepsThatManyStartsQuiet) {
    ASSERT_TRUE(OsLib_c::writeRegistryInt(instrument_rex::kSuppressValue, 3));
    for (int start = 0; start < 3; ++start) createVintrel(nullptr, 8, 8);
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(storedCountdown(), 0);
    createVintrel(nullptr, 8, 8);
    EXPECT_EQ(presenter.errors,
              std::vector<std::string>{
                  "Error!|Can't find REX shared library file! REX support will be disabled!"});
    EXPECT_EQ(presenter.questions, std::vector<std::string>{kQuestion});
}

// Nothing configured: REX is absent without a word, and the countdown is left alone.
class UnconfiguredLibraryTest : public InstanceRexShareTest {
protected:
    // The empty path means no library is configured. The countdown stored as 5 must come through
    // unchanged.
    UnconfiguredLibraryTest() : InstanceRexShareTest(std::string()) {}
};

TEST_F(UnconfiguredLibraryTest, NoLibraryConfiguredShowsNothing) {
    ASSERT_TRUE(OsLib_c::writeRegistryInt(instrument_rex::kSuppressValue, 5));
    const auto instance = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    EXPECT_FALSE(instance->rexAvailable());
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(presenter.questions.empty());
    EXPECT_EQ(storedCountdown(), 5);
}

class TestLibraryTest : public InstanceRexShareTest {
protected:
    // VINTREL_TEST_REX_LIBRARY supplies the path of a library that loads.
    TestLibraryTest() : InstanceRexShareTest(VINTREL_TEST_REX_LIBRARY) {}
};

// Trace of the count: the first instance loads the library and counts 1, and the second counts 2
// with the same entry points. Dropping the first leaves 1 with the library still loaded. Dropping
// the last gives 0 and unloads it, so entryPoints() returns null.
TEST_F(TestLibraryTest, ASecondInstanceSharesTheLibraryAndKeepsIt) {
    auto first = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    ASSERT_TRUE(first->rexAvailable());
    EXPECT_TRUE(first->samplePool().getRexAvailable());
    const auto* entryPoints = share.entryPoints();
    ASSERT_NE(entryPoints, nullptr);
    auto second = vst2::ownEffect(createVintrel(nullptr, 8, 8));
    EXPECT_TRUE(second->rexAvailable());
    EXPECT_EQ(share.count(), 2);
    EXPECT_EQ(share.entryPoints(), entryPoints) << "loaded once";
    first.reset();
    EXPECT_EQ(share.count(), 1);
    EXPECT_EQ(share.entryPoints(), entryPoints);
    second.reset();
    EXPECT_EQ(share.count(), 0);
    EXPECT_EQ(share.entryPoints(), nullptr);
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(presenter.questions.empty());
}

}  // namespace
