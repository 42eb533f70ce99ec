// Host automation from the audio thread and the engine's current-sound
// reports, both off the window thread, meeting the window thread's idles.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "gui/editor/editor_fixture.h"

namespace editor_test {
namespace {

constexpr int kMainVolume = 4401;  // the main frame's large knob
constexpr int kFirstLoopSound = 48;
constexpr int kWrites = 200;

TEST_F(EditorFixture, AutomationOffTheWindowThreadIsTakenByTheIdleAfterIt) {
    makeOpen();
    std::atomic<bool> done{false};
    std::thread audio([&] {
        for (int i = 0; i < kWrites; ++i) {
            instrument->setParameter(kMainVolume, float(i % 100) / 100.0f);
            editor->currentPartChanged(kFirstLoopSound + i % 8);
        }
        instrument->setParameter(kMainVolume, 0.25f);
        done.store(true);
    });
    while (!done.load()) editor->idle();
    audio.join();
    editor->idle();
    // The last write reached the instrument, and the idle after it took
    // everything posted meanwhile.
    EXPECT_NEAR(instrument->getNormalizedParameter(kMainVolume), 0.25f, 0.01f);
    EXPECT_EQ(editor->refreshQueue().count, 0);
    EXPECT_FALSE(editor->refreshQueue().fullRefresh);
}

}  // namespace
}  // namespace editor_test
