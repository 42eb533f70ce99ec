// The test host's own watch of the waits, sleeps and file opens made on the
// audio thread: it counts the calls on a thread inside an AudioThreadScope,
// and only there.
#include "plugin/plugin_call_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/plugin_library.h"
#include "plugin/plugin_paths.h"
#include "tools/probe_host.h"

namespace {

// A lock wait the holder ends, a sleep and a file open.
void waitSleepAndOpen() {
    std::mutex mutex;
    mutex.lock();
    std::thread holder([&] { mutex.unlock(); });
    holder.join();
    std::lock_guard<std::mutex> guard(mutex);
    std::this_thread::sleep_for(std::chrono::microseconds(10));
    if (FILE* file = std::fopen("/dev/null", "r")) std::fclose(file);
}

TEST(PluginCallWatchTest, CountsWaitsSleepsAndFileOpensOnTheAudioThreadOnly) {
    PluginCallWatch calls;
    std::thread other(waitSleepAndOpen);
    other.join();
    EXPECT_TRUE(calls.clean()) << calls.report();

    std::thread audio([] {
        AudioThreadScope audioThread;
        waitSleepAndOpen();
    });
    audio.join();
    EXPECT_GE(calls.lockWaits(), 1u);
    EXPECT_GE(calls.sleeps(), 1u);
    EXPECT_GE(calls.fileOpens(), 1u);
    EXPECT_FALSE(calls.clean());
}

// The plug-in's own calls reach the watch: its resume reads the stored
// settings, which opens their files, here on a thread the test marks as the
// audio thread (the plug-in's own mark stays unset, so it does not refuse).
TEST(PluginCallWatchTest, SeesTheLoadedPluginsOwnCalls) {
    vintrel::testing::SettingsSandbox sandbox;
    vst2::PluginLibrary library;
    ASSERT_TRUE(library.load(plugin_test::pluginPath("s8m8"))) << library.errorText();
    vst2::AEffect* effect = library.entry()(tools::probeHostCallback);
    ASSERT_NE(effect, nullptr);
    effect->dispatcher(effect, vst2::effOpen, 0, 0, nullptr, 0.0f);
    PluginCallWatch calls;
    std::thread marked([&] {
        AudioThreadScope audioThread;
        effect->dispatcher(effect, vst2::effMainsChanged, 0, 1, nullptr, 0.0f);
    });
    marked.join();
    EXPECT_GE(calls.fileOpens(), 1u);
    effect->dispatcher(effect, vst2::effMainsChanged, 0, 0, nullptr, 0.0f);
    effect->dispatcher(effect, vst2::effClose, 0, 0, nullptr, 0.0f);
}

}  // namespace
