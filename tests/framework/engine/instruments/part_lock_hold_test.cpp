// The parts' locks in the engine's blocks: a block renders its parts without
// trying their program and parameter locks only while no other thread holds a
// part, a thread that takes a part's lock (a program install, an effect
// exchange) counts itself first and waits for such a block in flight, and
// every block after that tries the locks and leaves a held part silent. The
// overlaps are made certain by a part that waits inside its render.
#include "framework/engine/instruments/part_lock_hold.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

#include "framework/engine/instruments/program_hand_over.h"
#include "framework/engine/instruments/small_engine.h"
#include "support/pause_once.h"

namespace {

using engine_test::SmallEngine;

// Part 0 of the engine: records what its render saw and runs the test's hook
// inside it, on the audio thread.
class WatchedPart : public Instrument_c {
public:
    WatchedPart() : Instrument_c(2) {}
    void renderVoices(int frames) override {
        ++rendered;
        lockTakenByRender = programLock().isHeldByCaller();
        if (hook) hook();
        Instrument_c::renderVoices(frames);
    }
    std::function<void()> hook;
    int rendered = 0;
    bool lockTakenByRender = false;
};

class WatchingEngine : public SmallEngine {
public:
    void watch(WatchedPart& part) {
        partArray()[0] = &part;
        part.attach(this, 0, sizes().voices, false);
    }
};

// Holds the part on a thread of its own until released, as an effect
// exchange on the window thread would.
class PartHolder {
public:
    explicit PartHolder(Instrument_c& part)
        : thread_([this, &part] {
              const PartLockHold hold(part);
              taken_.set_value(hold.held());
              release_.get_future().wait();
          }) {
        held_ = taken_.get_future().get();
    }
    ~PartHolder() {
        release_.set_value();
        thread_.join();
    }
    bool held() const { return held_; }

private:
    std::promise<bool> taken_;
    std::promise<void> release_;
    bool held_ = false;
    std::thread thread_;
};

class PartLockHoldTest : public testing::Test {
protected:
    void SetUp() override {
        engine.open();
        engine.watch(part);
    }
    void renderSounding() {
        part.setSounding(true);
        engine.renderParts(64);
    }

    WatchedPart part;
    WatchingEngine engine;
};

TEST_F(PartLockHoldTest, BlocksTryThePartLocksOnlyWhileAPartIsHeld) {
    renderSounding();
    ASSERT_EQ(part.rendered, 1);
    EXPECT_FALSE(part.lockTakenByRender);
    engine.holdPart();
    renderSounding();
    EXPECT_TRUE(part.lockTakenByRender);
    engine.releasePart();
    renderSounding();
    EXPECT_FALSE(part.lockTakenByRender);
    EXPECT_EQ(part.rendered, 3);
}

TEST_F(PartLockHoldTest, APartHeldElsewhereIsNotRenderedUntilReleased) {
    {
        PartHolder holder(part);
        ASSERT_TRUE(holder.held());
        renderSounding();
        EXPECT_EQ(part.rendered, 0);
    }
    EXPECT_EQ(engine.partHolders(), 0);
    renderSounding();
    EXPECT_EQ(part.rendered, 1);
}

// The render goes on writing after the loader counted itself: the loader must
// find every write of the block (one that went on at once would read the old
// value, and the ThreadSanitizer build reports the unordered access).
TEST_F(PartLockHoldTest, AProgramHandOverWaitsForTheBlockRenderingWithoutLocks) {
    PauseOnce pause;
    int writtenByTheRender = 0;
    part.hook = [&] {
        pause();
        writtenByTheRender = 1;
    };
    std::thread audio([this] { renderSounding(); });
    pause.waitUntilInside();
    int seenByTheLoader = -1;
    std::atomic<bool> loaderDone{false};
    std::thread loader([&] {
        {
            const ProgramHandOver handOver(&part);
            seenByTheLoader = writtenByTheRender;
        }
        loaderDone.store(true);
    });
    while (engine.partHolders() == 0 && !loaderDone.load()) std::this_thread::yield();
    pause.letGo();
    audio.join();
    loader.join();
    EXPECT_FALSE(part.lockTakenByRender);
    EXPECT_EQ(seenByTheLoader, 1);
    EXPECT_EQ(engine.partHolders(), 0);
}

// A block that stays in progress past the wait (an audio thread stuck in a
// host callback) would not see the count: the hold takes no lock and says
// so, and its owner changes nothing.
TEST_F(PartLockHoldTest, AHoldIsRefusedWhileABlockStaysInProgressPastTheWait) {
    engine.setLongestWaits(std::chrono::milliseconds(50));
    PauseOnce pause;
    part.hook = [&] { pause(); };
    std::thread audio([this] { renderSounding(); });
    pause.waitUntilInside();
    {
        const PartLockHold hold(part);
        EXPECT_FALSE(hold.held());
        EXPECT_FALSE(part.programLock().isHeldByCaller());
        const ProgramHandOver handOver(&part);
        EXPECT_FALSE(handOver.held());
    }
    pause.letGo();
    audio.join();
    EXPECT_EQ(engine.partHolders(), 0);
    EXPECT_TRUE(PartLockHold(part).held());
}

}  // namespace
