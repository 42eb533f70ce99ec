// The counted render hand-over: overlapping holders keep rendering off until
// the last of them releases, whichever order they end in. Part holds: a block
// renders without the parts' locks only while none is held, and a part holder
// off the audio thread goes on only after such a block in flight has ended.
#include "framework/engine/host/render_hand_over.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/base/threads/audio_thread.h"

namespace {

TEST(RenderHandOverTest, HeldUntilTheLastOfOverlappingHoldersReleases) {
    RenderHandOver handOver;
    EXPECT_FALSE(handOver.held());
    handOver.take();
    handOver.take();
    EXPECT_FALSE(handOver.release());
    EXPECT_TRUE(handOver.held());
    EXPECT_TRUE(handOver.release());
    EXPECT_FALSE(handOver.held());
}

TEST(RenderHandOverTest, AHolderWithNoBlockInProgressDoesNotWait) {
    RenderHandOver handOver;
    handOver.enterBlock();
    handOver.leaveBlock();
    handOver.take();
    handOver.waitForBlocks();
    EXPECT_EQ(handOver.depth(), 0);
    EXPECT_TRUE(handOver.release());
}

// A host that renders block after block (an offline bounce) leaves no block
// in progress only for an instant between two: the holder still learns that
// the block it waited for has ended, however seldom it looks.
TEST(RenderHandOverTest, AHolderSeesTheBlockEndWhenTheNextFollowsAtOnce) {
    RenderHandOver handOver;
    std::atomic<bool> holderDone{false};
    std::thread host([&] {
        AudioThreadScope audioThread;
        while (!holderDone.load()) {
            handOver.enterBlock();
            // A block's work: long beside the gap to the next block.
            for (volatile int sample = 0; sample < 200000; sample = sample + 1) {
            }
            handOver.leaveBlock();
        }
    });
    while (handOver.depth() == 0) std::this_thread::yield();
    handOver.take();
    EXPECT_TRUE(handOver.waitForBlocks());
    handOver.release();
    holderDone.store(true);
    host.join();
}

TEST(RenderHandOverTest, BlocksGoWithoutPartLocksOnlyWhileNoPartIsHeld) {
    RenderHandOver handOver;
    ASSERT_TRUE(handOver.enterFreeBlock());
    handOver.leaveFreeBlock();
    handOver.holdPart();
    handOver.holdPart();
    EXPECT_FALSE(handOver.enterFreeBlock());
    handOver.releasePart();
    EXPECT_FALSE(handOver.enterFreeBlock());
    handOver.releasePart();
    EXPECT_TRUE(handOver.enterFreeBlock());
    handOver.leaveFreeBlock();
    EXPECT_EQ(handOver.partHolders(), 0);
}

// The block is still writing after the holder counted itself: the holder
// must see every write of it (a holder that went on at once would read the
// old value, and the ThreadSanitizer build reports the unordered access).
TEST(RenderHandOverTest, APartHolderWaitsForTheFreeBlockInFlight) {
    RenderHandOver handOver;
    int writtenByTheBlock = 0;
    int seenByTheHolder = -1;
    ASSERT_TRUE(handOver.enterFreeBlock());
    std::atomic<bool> holderDone{false};
    std::thread holder([&] {
        handOver.holdPart();
        seenByTheHolder = writtenByTheBlock;
        handOver.releasePart();
        holderDone.store(true);
    });
    while (handOver.partHolders() == 0 && !holderDone.load()) std::this_thread::yield();
    writtenByTheBlock = 1;
    handOver.leaveFreeBlock();
    holder.join();
    EXPECT_EQ(seenByTheHolder, 1);
}

TEST(RenderHandOverTest, APartHolderOnTheAudioThreadDoesNotWaitForItsOwnBlock) {
    RenderHandOver handOver;
    AudioThreadScope audioThread;
    ASSERT_TRUE(handOver.enterFreeBlock());
    handOver.holdPart();
    EXPECT_EQ(handOver.partHolders(), 1);
    handOver.leaveFreeBlock();
    handOver.releasePart();
}

}  // namespace
