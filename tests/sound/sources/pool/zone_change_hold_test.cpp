// The zones' locks in the engine's blocks: a block that found no zone change
// counted reads the zones without trying their locks, every loader and every
// writer of a zone's playing values counts itself with the engine before its
// first lock and waits for such a block in flight, and a block that finds a
// change counted tries the locks again, so a note never starts on a zone (or
// a loop's slice) half rewritten. The overlaps are made certain by a block
// that waits inside its render, or a writer that waits inside its change,
// until the test lets it go on.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/render_hand_over.h"
#include "sound/sources/slicing/slice_display_data.h"
#include "sound/sources/slicing/wave_slicer.h"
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
    // A part's change notice, on the thread that changes it.
    void notifyBlockMembers(int, int slot, Part_c*, int param) override {
        if (notified) notified(slot, param);
    }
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
    std::function<void(int, int)> notified;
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

// Every write of a zone's playing values waits for the block that reads them
// without trying the zone's lock, and finds every write of that block: one
// that went on at once would change what the block reads half-way (the
// ThreadSanitizer build reports the unordered access, and the writer would
// see the old value).
TEST_F(ZoneChangeHoldTest, AZoneWriteWaitsForTheBlockReadingWithoutLocks) {
    const int writes[][2] = {{kStartFrame, 10}, {kEndFrame, 3000}, {kLoopStartFrame, 5},
                             {kZoneLo, 0},      {kVeloHi, 120},    {kVolume, 100}};
    for (const auto& [k, v] : writes) {
        PauseOnce pause;
        int writtenByTheBlock = 0;
        blocks.inside = [&] {
            pause();
            writtenByTheBlock = 1;
        };
        std::thread audio([&] { renderBlock(64); });
        pause.waitUntilInside();
        int seenByTheWriter = -1;
        std::atomic<bool> writerDone{false};
        std::thread writer([&, k = k, v = v] {
            set(0, 0, k, v);
            seenByTheWriter = writtenByTheBlock;
            writerDone.store(true);
        });
        while (blocks.handOver.partHolders() == 0 && !writerDone.load()) std::this_thread::yield();
        pause.letGo();
        audio.join();
        writer.join();
        blocks.inside = nullptr;
        EXPECT_EQ(seenByTheWriter, 1) << k;
        EXPECT_EQ(blocks.handOver.partHolders(), 0) << k;
    }
}

class NoGroove : public SliceGroove_i {
public:
    void clearEvents() override {}
    void addEvent(int, int, int, int, int) override {}
    void alignEvents() override {}
    void setLoopBars(int) override {}
};

// A loop's slice is rewritten key, window and range one value after another.
// A note that starts on the slice while the rewrite is half done (the new key
// written, the old range still there) plays it whole or not at all: the
// slice's zone is held for the whole rewrite, so the note passes it over.
TEST_F(ZoneChangeHoldTest, ANoteNeverStartsOnAHalfRewrittenSlice) {
    SliceDisplayData_c display;
    NoGroove groove;
    WaveSlicer_c slicer;
    slicer.init(0, pool.get(), &display, &groove, 0);
    // The steady test sample has no quiet point to move the range to.
    set(0, 0, kSuppressAutoXCross, 1);
    slicer.setSliceZone(0, 60, 0, 3999);
    constexpr int kNewKey = 72;
    PauseOnce pause;
    blocks.notified = [&](int slot, int param) {
        if (slot == 0 && param == zoneParameter(0, kZoneHi)) pause();
    };
    std::thread writer([&] { slicer.setSliceZone(0, kNewKey, 2000, 3999); });
    pause.waitUntilInside();
    WaveSample_c* chosen = nullptr;
    double start = -1.0;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        const bool free = blocks.enterBlock();
        voice.noteOn(0, Note_c(kNewKey, 100), false, false);
        chosen = voice.getChosenZone(0);
        start = voice.getZonePosition(0);
        blocks.leaveBlock(free);
    });
    audio.join();
    pause.letGo();
    writer.join();
    blocks.notified = nullptr;
    const int newStart = value(0, 0, kStartFrame);
    ASSERT_GT(newStart, 0);
    if (chosen != nullptr) EXPECT_EQ(start, newStart);
    voice.noteOn(0, Note_c(kNewKey, 100), false, false);
    EXPECT_EQ(voice.getChosenZone(0), &zone(0, 0));
    EXPECT_EQ(voice.getZonePosition(0), newStart);
}

}  // namespace
