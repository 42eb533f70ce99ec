// The pool and the sample voice where threads meet: the audio thread never
// waits or allocates while loaders hold zone locks, a borrower (of a sample
// file or of a REX rendering) keeps playing while its lender is unloaded on
// another thread, and changes that load or wait arriving on the audio thread
// go to the idle path.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/lock_hold.h"
#include "framework/engine/buses/bus_test_support.h"
#include "rex_pool_fixture.h"
#include "support/realtime_check.h"
#include "tests/sound/sources/pool/pool_voice.h"

namespace {

using namespace pool_layout;
using pool_fixtures::RexPoolFixture;
using pool_fixtures::steadyWav;

class WaveRAM2ThreadsTest : public RexPoolFixture, protected pool_fixtures::PoolVoice {
protected:
    void SetUp() override {
        RexPoolFixture::SetUp();
        playPool(*pool);
    }
};

TEST_F(WaveRAM2ThreadsTest, AudioThreadNeitherWaitsNorAllocatesWhileLoadersHoldZoneLocks) {
    const std::string a = makeFile("a.wav", steadyWav(400000, 8000));
    const std::string b = makeFile("b.wav", steadyWav(300000, 12000));
    for (int z = 0; z < 4; ++z) setText(0, z, kFilename, z % 2 == 0 ? a : b);
    for (int z = 0; z < 30; ++z) setText(1, z, kFilename, z % 2 == 0 ? a : b);
    voice.noteOn(0, Note_c(60, 100), false, false);

    std::atomic<bool> stop{false};
    std::atomic<bool> rendering{false};
    std::atomic<int> reloads{0};
    std::thread loader([&] {
        // Once the audio thread renders, reloads the zones the voice plays, and
        // holds one zone's lock for a while.
        while (!rendering && !stop) std::this_thread::yield();
        while (!stop) {
            pool->reloadSets(1, 1);
            LockHold hold(zone(0, 1).lock, LockHold::Take::Wait);
            pool->unloadZone(0, 3);
            setText(0, 3, kFilename, b);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            ++reloads;
        }
    });

    // The audio thread plays (starting the note again when it ends) until the
    // loader has finished a few reloads, however slowly either runs (an
    // emulator, a loaded machine); the cap only ends a run whose loader is stuck.
    constexpr int kReloads = 3;
    constexpr auto kCap = std::chrono::minutes(2);
    RealtimeCheck check;
    int played = 0;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        const auto start = std::chrono::steady_clock::now();
        while (reloads < kReloads && std::chrono::steady_clock::now() - start < kCap) {
            if (render(256)) {
                ++played;
            } else {
                voice.noteOn(0, Note_c(60, 100), false, false);
            }
            rendering = true;
        }
    });
    audio.join();
    stop = true;
    loader.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_GE(reloads.load(), kReloads);
    EXPECT_GT(played, 0);
}

// A steady mono sample file, or a REX file of one steady mono slice.
class BorrowerThreadsTest : public WaveRAM2ThreadsTest,
                            public ::testing::WithParamInterface<const char*> {
protected:
    std::string steadyFile() {
        constexpr int kFrames = 2000000;
        if (std::string(GetParam()) == "rx2") {
            return rexFile("kick.rx2", test_rex::loop({kFrames}, 1));
        }
        return makeFile("kick.wav", steadyWav(kFrames, 16384));
    }
};

INSTANTIATE_TEST_SUITE_P(SampleAndRex, BorrowerThreadsTest, ::testing::Values("wav", "rx2"));

TEST_P(BorrowerThreadsTest, BorrowerKeepsPlayingWhileItsLenderIsUnloaded) {
    const std::string path = steadyFile();
    setText(5, 0, kFilename, path);  // the lender
    setText(0, 0, kFilename, path);  // the borrower the voice plays
    ASSERT_TRUE(zone(0, 0).getSharing().isBorrowed());
    voice.noteOn(0, Note_c(60, 100), false, false);

    std::atomic<bool> stop{false};
    std::thread loader([&] {
        pool->unloadZone(5, 0);          // the borrower takes the arrays over
        setText(5, 0, kFilename, path);  // and now lends them itself
        while (!stop) {
            pool->unloadZone(0, 0);          // the voice's zone goes ...
            setText(0, 0, kFilename, path);  // ... and borrows again
        }
    });
    int blocks = 0;
    bool heard = true;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        for (; blocks < 2000; ++blocks) {
            render(256);
            const float* out = bus.getChannel(0);
            for (int i = 0; i < 256; ++i) {
                const float v = out[i] - bus_test::fillAt(i);
                // Silence (zone busy) or the file's level, never anything else.
                if (v != 0.0f && std::fabs(v - 1.0f) > 1e-6f) heard = false;
            }
        }
    });
    audio.join();
    stop = true;
    loader.join();
    EXPECT_TRUE(heard);
    EXPECT_FLOAT_EQ(zone(5, 0).getLeft()[0], 1.0f);
}

// Under ThreadSanitizer: a note start reads each zone's data and format
// under the zone's lock, so a loader freeing them meanwhile is no race.
TEST_F(WaveRAM2ThreadsTest, NoteStartsReadZoneDataUnderTheZoneLockWhileUnloadFrees) {
    const std::string path = makeFile("kick.wav", steadyWav(4096, 8000));
    setText(0, 0, kFilename, path);
    std::atomic<bool> stop{false};
    std::atomic<int> unloads{0};
    std::thread loader([&] {
        while (!stop) {
            pool->unloadZone(0, 0);
            setText(0, 0, kFilename, path);
            ++unloads;
        }
    });
    RealtimeCheck check;
    int notes = 0;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        // Note starts go on until the loader has freed the zone many times
        // among them, however slowly the machine runs the loader; the time
        // bound only ends a run whose loader stalled (a failure, not a hang).
        const auto start = std::chrono::steady_clock::now();
        for (; (notes < 2000 || unloads < 200) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(120);
             ++notes) {
            voice.noteOn(0, Note_c(60, 100), false, false);
            render(16);
        }
    });
    audio.join();
    stop = true;
    loader.join();
    EXPECT_TRUE(check.clean()) << check.report();
    EXPECT_GE(unloads.load(), 200);
}

TEST_F(WaveRAM2ThreadsTest, ChangesThatLoadOrWaitGoToTheIdlePath) {
    const std::string path = makeFile("kick.wav", steadyWav(64, 1000));
    pool->getParaSet()->setText(2, param(4, kFilename), path.c_str());
    engine.deferred.reserve(16);
    const int indices[] = {param(4, kFilename), param(4, kCmdLoadFilename), param(4, kReverse), -1};
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        for (int index : indices) pool->parameterChanged(2, index);
        pool->parameterChanged(2, param(4, kVeloHi));  // runs at once
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    ASSERT_EQ(engine.deferred.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(engine.deferred[i].part, pool.get());
        EXPECT_EQ(engine.deferred[i].slot, 2);
        EXPECT_EQ(engine.deferred[i].param, indices[i]);
    }
    EXPECT_EQ(zone(2, 4).getLeft(), nullptr);
    // The idle path runs them.
    pool->parameterChanged(engine.deferred[0].slot, engine.deferred[0].param);
    EXPECT_EQ(zone(2, 4).getLength(), 64);
}

}  // namespace
