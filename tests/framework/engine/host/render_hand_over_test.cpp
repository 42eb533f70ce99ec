// The counted render hand-over: overlapping holders keep rendering off until
// the last of them releases, whichever order they end in.
#include "framework/engine/host/render_hand_over.h"

#include <gtest/gtest.h>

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

}  // namespace
