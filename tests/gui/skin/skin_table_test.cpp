// The embedded skin: each id of the table loads with its size and frames, the
// absent ids give zero size, the images are drawn the same on every run,
// panels are dark and knob strips turn frame by frame.
#include "gui/skin/skin_table.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gui/skin/skin.h"
#include "gui/skin/skin_painter.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/png_codec.h"

using namespace vintrel;
using namespace vintrel::skin;

namespace {

class SkinTest : public ::testing::Test {
protected:
    void SetUp() override { installSkin(); }
    void TearDown() override { gui::setBitmapResourceLookup(nullptr); }
};

struct Loaded {
    int32_t width, height;
};

Loaded load(int32_t id) {
    gui::CBitmap* bitmap = new gui::CBitmap(id);
    const Loaded loaded{bitmap->getWidth(), bitmap->getHeight()};
    bitmap->forget();
    return loaded;
}

TEST_F(SkinTest, EachIdLoadsWithItsSizeAndTheAbsentOnesHaveNone) {
    int present = 0, absent = 0;
    for (int32_t id = 0; id <= 130; ++id) {
        const SkinImage* row = findSkinImage(id);
        const Loaded loaded = load(id);
        const bool listedAbsent = std::ranges::count(kAbsentSkinIds, id) > 0;
        if (!row) {
            EXPECT_TRUE(listedAbsent || id < kFirstSkinId || id > kLastSkinId) << id;
            EXPECT_EQ(loaded.width, 0) << id;
            EXPECT_EQ(loaded.height, 0) << id;
            absent += id >= kFirstSkinId && id <= kLastSkinId;
            continue;
        }
        ++present;
        EXPECT_FALSE(listedAbsent) << id;
        EXPECT_EQ(loaded.width, row->width) << id;
        EXPECT_EQ(loaded.height, row->height) << id;
        EXPECT_EQ(row->height % row->frames, 0) << id;
    }
    EXPECT_EQ(present, 117);
    EXPECT_EQ(absent, 11);
}

TEST_F(SkinTest, TheImagesThePagesPlaceByTheirSizeHaveIt) {
    struct Case {
        int32_t id, width, height, frames;
    };
    const Case cases[] = {{1, 950, 610, 1},  {41, 28, 2366, 91}, {42, 38, 84, 3},
                          {64, 773, 43, 1},  {31, 360, 120, 1},  {40, 22, 2002, 91},
                          {51, 20, 540, 27}, {44, 920, 50, 2},   {111, 60, 121, 11}};
    for (const Case& c : cases) {
        const Loaded loaded = load(c.id);
        EXPECT_EQ(loaded.width, c.width) << c.id;
        EXPECT_EQ(loaded.height, c.height) << c.id;
        ASSERT_NE(findSkinImage(c.id), nullptr);
        EXPECT_EQ(findSkinImage(c.id)->frames, c.frames) << c.id;
    }
}

TEST_F(SkinTest, TheSkinIsDrawnTheSameOnEveryRun) {
    for (int32_t id : {1, 5, 33, 41, 44, 70, 73, 127}) {
        const gui::ResourceBytes embedded = skinResource(id);
        const std::vector<uint8_t> drawn = gui::encodePng(paintSkinImage(*findSkinImage(id)));
        ASSERT_EQ(drawn.size(), embedded.size) << id;
        EXPECT_TRUE(std::equal(drawn.begin(), drawn.end(), embedded.data)) << id;
    }
}

TEST_F(SkinTest, PanelsAreDark) {
    for (const SkinImage& row : skinTable()) {
        if (row.kind != SkinKind::kPanel) continue;
        const gui::PixelBuffer image = paintSkinImage(row);
        int64_t light = 0;
        for (uint32_t p : image.pixels()) {
            const gui::CColor c = gui::CColor::fromPixel(p);
            light += (c.red + c.green + c.blue) / 3;
        }
        EXPECT_LT(light / int64_t(image.pixels().size()), 60) << row.id;
    }
}

// A display's overlay hides nothing of the waveform under it but its edges
// and corner screws.
TEST_F(SkinTest, TheSampleDisplaysOverlaysAreClearInsideTheirEdges) {
    constexpr int32_t kEdge = 10;
    for (int32_t id : {105, 107}) {
        const gui::PixelBuffer overlay = paintSkinImage(*findSkinImage(id));
        EXPECT_EQ(gui::CColor::fromPixel(overlay.at(0, 0)).alpha, 255) << id;
        for (int32_t y = kEdge; y < overlay.height() - kEdge; ++y)
            for (int32_t x = 2; x < overlay.width() - 2; ++x)
                ASSERT_EQ(gui::CColor::fromPixel(overlay.at(x, y)).alpha, 0)
                    << id << ": " << x << "," << y;
    }
}

// Centre of the light text-coloured pointer pixels of one knob frame,
// relative to the frame's centre.
std::pair<double, double> pointerCentre(const gui::PixelBuffer& strip, int32_t frame, int32_t h) {
    double sx = 0, sy = 0, n = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < strip.width(); ++x)
            if (gui::CColor::fromPixel(strip.at(x, frame * h + y)).red > 200) {
                sx += x - strip.width() / 2.0, sy += y - h / 2.0, ++n;
            }
    return {sx / n, sy / n};
}

TEST_F(SkinTest, KnobStripsTurnClockwiseFrameByFrame) {
    const SkinImage& knob = *findSkinImage(41);
    const gui::PixelBuffer strip = paintSkinImage(knob);
    const int32_t h = knob.height / knob.frames;
    const auto first = pointerCentre(strip, 0, h), middle = pointerCentre(strip, 45, h),
               last = pointerCentre(strip, 90, h);
    EXPECT_LT(first.first, -2);  // lower left
    EXPECT_GT(first.second, 0);
    EXPECT_LT(middle.second, -2);  // straight up
    EXPECT_NEAR(middle.first, 0, 1);
    EXPECT_GT(last.first, 2);  // lower right
    EXPECT_GT(last.second, 0);
}

}  // namespace
