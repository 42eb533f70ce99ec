// The zones' locks in the engine's blocks: a block that found no zone change
// counted reads the zones without trying their locks, every loader counts
// itself with the engine before its first lock and waits for such a block in
// flight, and a block that finds a change counted tries the locks again. The
// overlap is made certain by a block that waits inside its render until the
// test lets it go on.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "framework/engine/host/render_hand_over.h"
#include "support/pause_once.h"
#include "tests/sound/sources/pool/pool_test_support.h"
#include "tests/sound/sources/pool/pool_voice.h"

namespace {

using namespace pool_layout;
using pool_fixtures::steadyWav;

// The engine's side as the real one keeps it: zone changes are counted with
// the hand-over's part holds, and a block enters as a free block when none is.
class BlockEngine : public PartEngine_i {
public:
    void notifyBlockMembers(int, int, Part_c*, int) override {}
    void patchRoutePart(Part_c*, int) override {}
    bool holdZones() override {
        ++holds;
        return handOver.holdPart();
    }
    void releaseZones() override {
        handOver.releasePart();
        ++releases;
    }
    bool zoneLocksNeeded() const override {
        if (inside) inside();
        return locksNeeded;
    }
    // The block's start and end on the thread that renders.
    bool enterBlock() {
        const bool free = handOver.enterFreeBlock();
        locksNeeded = !free;
        return free;
    }
    void leaveBlock(bool free) {
        locksNeeded = true;
        if (free) handOver.leaveFreeBlock();
    }

    RenderHandOver handOver;
    std::function<void()> inside;
    bool locksNeeded = true;
    int holds = 0;
    int releases = 0;
};

class ZoneChangeHoldTest : public pool_fixtures::PoolFixture, protected pool_fixtures::PoolVoice {
protected:
    void SetUp() override {
        pool->attachSynth(&blocks, nullptr);
        playPool(*pool);
        load(0, 0, "a.wav", steadyWav(4000, 8000));
        ASSERT_NE(zone(0, 0).getLeft(), nullptr);
        voice.noteOn(0, Note_c(60, 100), false, false);
    }
    // The pool unloads its zones as it goes: before the engine double does.
    void TearDown() override { pool.reset(); }
    // One block of the voice; true when it played the zone.
    bool renderBlock(int frames) {
        const bool free = blocks.enterBlock();
        const bool played = render(frames);
        blocks.leaveBlock(free);
        return played;
    }

    BlockEngine blocks;
};

// A zone whose lock is held elsewhere plays in a free block (no loader is
// counted, so none is inside it) and is passed over once a change is counted.
TEST_F(ZoneChangeHoldTest, BlocksTryTheZoneLocksOnlyWhileAChangeIsCounted) {
    pool_fixtures::LockHolder held(zone(0, 0).lock);
    EXPECT_TRUE(renderBlock(64));
    blocks.handOver.holdPart();
    EXPECT_FALSE(renderBlock(64));
    blocks.handOver.releasePart();
    EXPECT_TRUE(renderBlock(64));
}

// Each change of zone data counts itself and ends the count when done.
TEST_F(ZoneChangeHoldTest, EveryZoneChangeCountsItselfAroundItsLocks) {
    const std::string b = makeFile("b.wav", steadyWav(3000, 9000));
    const std::function<void()> changes[] = {
        [&] { setText(0, 1, kFilename, b); },
        [&] { set(0, 1, kReverse, 1); },
        [&] { pool->unloadZone(0, 1); },
        // Saving a zone as D4T turns reversed data round in place.
        [&] {
            pool->copySampleForSaving(0, 0, Tool::Disk::Path_c(makeFolder("d4t").c_str()), true);
        },
        [&] { pool->clearSet(0); },
    };
    for (const auto& change : changes) {
        const int before = blocks.holds;
        change();
        EXPECT_GT(blocks.holds, before);
        EXPECT_EQ(blocks.holds, blocks.releases);
        EXPECT_EQ(blocks.handOver.partHolders(), 0);
    }
}

// The render reads the zone and writes on after the unload counted itself:
// the unload must wait for the block, free the data only after it and find
// every write of it (one that went on at once would free what the block still
// reads, which the sanitizers report, and read the old value).
TEST_F(ZoneChangeHoldTest, AnUnloadWaitsForTheBlockReadingWithoutLocks) {
    PauseOnce pause;
    int writtenByTheBlock = 0;
    blocks.inside = [&] {
        pause();
        writtenByTheBlock = 1;
    };
    bool sounded = false;
    std::thread audio([&] { sounded = renderBlock(64); });
    pause.waitUntilInside();
    int seenByTheLoader = -1;
    std::atomic<bool> loaderDone{false};
    std::thread loader([&] {
        pool->unloadZone(0, 0);
        seenByTheLoader = writtenByTheBlock;
        loaderDone.store(true);
    });
    while (blocks.handOver.partHolders() == 0 && !loaderDone.load()) std::this_thread::yield();
    pause.letGo();
    audio.join();
    loader.join();
    EXPECT_TRUE(sounded);
    EXPECT_EQ(seenByTheLoader, 1);
    EXPECT_EQ(zone(0, 0).getLeft(), nullptr);
    EXPECT_EQ(blocks.handOver.partHolders(), 0);
}

}  // namespace
