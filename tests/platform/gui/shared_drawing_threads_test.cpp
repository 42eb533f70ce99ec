// Editors of several instances draw on their hosts' own threads: they share
// the skin's bitmaps (counted with an atomic count) and the glyph cache (one
// lock), and each thread's picture comes out the same.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"

using namespace vintrel::gui;

namespace {

TEST(SharedDrawingThreadsTest, EditorsOnSeveralThreadsShareBitmapsAndGlyphs) {
    PixelBuffer strip(8, 8, 0x80FF8040);
    CBitmap* bitmap = new CBitmap(std::move(strip));
    constexpr int kThreads = 4;
    std::vector<PixelBuffer> pictures(kThreads, PixelBuffer(40, 16, 0xFF000000));
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            CDrawContext context(pictures[size_t(t)]);
            context.setFontColor(kWhiteCColor);
            for (int i = 0; i < 200; ++i) {
                bitmap->remember();
                bitmap->drawTransparent(&context, {i % 32, 0, i % 32 + 8, 8});
                // A new size now and then makes the cache fill new tables.
                context.setFont(kNormalFontSmall, 8 + i % 6);
                context.drawString("Kick 1", {0, 4, 40, 16}, false, kLeftText);
                bitmap->forget();
            }
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(bitmap->getNbReference(), 1);
    for (int t = 1; t < kThreads; ++t) EXPECT_TRUE(pictures[size_t(t)] == pictures[0]) << t;
    bitmap->forget();
}

}  // namespace
