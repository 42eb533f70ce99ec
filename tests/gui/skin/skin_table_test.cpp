// The embedded skin: each id of the table loads with its size and frames, the
// absent ids give zero size, the images are drawn the same on every run,
// panels are dark and knob strips turn frame by frame.
#include "gui/skin/skin_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "gui/skin/skin.h"
#include "gui/skin/skin_painter.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/pixel_font.h"
#include "platform/gui/png_codec.h"
#include "tests/platform/gui/pixel_word.h"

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
    for (int32_t id = 0; id <= 132; ++id) {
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
    EXPECT_EQ(present, 120);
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

// Screw heads stand in the corners of panels higher and wider than 60; the
// kit file frame, 60 high, holds its rows of buttons by its corners and
// shows none there, so no button's rim meets one.
TEST_F(SkinTest, ScrewHeadsStandOnlyInTheCornersOfPanelsHigherAndWiderThanSixty) {
    struct Case {
        int32_t id;
        bool screws;
    };
    constexpr int32_t kScrewMiddle = 6;
    for (const Case c : {Case{79, false}, Case{59, true}, Case{80, true}}) {
        const gui::PixelBuffer panel = paintSkinImage(*findSkinImage(c.id));
        const gui::CColor middle = gui::CColor::fromPixel(panel.at(kScrewMiddle, kScrewMiddle));
        const gui::CColor beside =
            gui::CColor::fromPixel(panel.at(kScrewMiddle + 10, kScrewMiddle));
        EXPECT_EQ(middle != beside, c.screws) << c.id;
    }
}

// The insert slots' switches stand 15 apart but are 17 high, and the
// filter envelope's invert switch and each insert slot's switch stand over
// a frame's edge: each picture's box ends above the rows the view below
// covers, its rim whole above them, those rows clear.
TEST_F(SkinTest, AStackedButtonsBoxEndsAboveTheRowsAViewBelowCovers) {
    struct Case {
        int32_t id;
        int32_t covered;
    };
    for (const Case c : {Case{15, 2}, Case{130, 3}, Case{131, 3}}) {
        const SkinImage& image = *findSkinImage(c.id);
        const gui::PixelBuffer strip = paintSkinImage(image);
        const int32_t h = image.height / image.frames;
        for (int32_t frame = 0; frame < image.frames; ++frame) {
            const int32_t rim = (frame + 1) * h - c.covered - 1;
            for (int32_t x = 0; x < strip.width(); ++x) {
                EXPECT_EQ(gui::CColor::fromPixel(strip.at(x, rim)).alpha, 255) << c.id;
                for (int32_t y = rim + 1; y < (frame + 1) * h; ++y)
                    EXPECT_EQ(gui::CColor::fromPixel(strip.at(x, y)).alpha, 0) << c.id;
            }
        }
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

// The dots of a frame that stand out from its box: as many rows of as many
// columns as the frame, true where the ink is.
using Dots = std::vector<std::vector<bool>>;

// The box's colour is read at `fill`, a point of the frame no mark covers.
Dots inkOf(const gui::PixelBuffer& strip, int32_t frame, int32_t height, gui::CPoint fill) {
    const uint32_t box = strip.at(fill.x, frame * height + fill.y);
    Dots dots(size_t(height), std::vector<bool>(size_t(strip.width()), false));
    for (int32_t y = 1; y < height - 1; ++y)
        for (int32_t x = 1; x < strip.width() - 1; ++x)
            dots[size_t(y)][size_t(x)] = strip.at(x, frame * height + y) != box;
    return dots;
}

// Our pixel font's dots of a text with its top left corner at (left, top).
Dots textDots(const std::string& text, int32_t left, int32_t top, int32_t width, int32_t height) {
    Dots dots(size_t(height), std::vector<bool>(size_t(width), false));
    for (char c : text) {
        const gui::Glyph g = gui::PixelFont::glyph(char32_t(c), 1);
        for (int32_t y = 0; y < g.height; ++y)
            for (int32_t x = 0; x < g.width; ++x)
                if (g.coverage[size_t(y * g.width + x)] && top + y < height && left + x < width)
                    dots[size_t(top + y)][size_t(left + x)] = true;
        left += g.advance;
    }
    return dots;
}

// The step dial's frame k says k, in our pixel font's whole glyphs, inside the
// frame's rim: a pad's or slice's link group reads on the dial.
TEST_F(SkinTest, TheStepDialsFramesShowTheirNumbers) {
    const SkinImage& dial = *findSkinImage(5);
    const gui::PixelBuffer strip = paintSkinImage(dial);
    const int32_t height = dial.height / dial.frames;
    for (int32_t k = 0; k < dial.frames; ++k) {
        const Dots ink = inkOf(strip, k, height, {1, 1});
        bool found = false;
        for (int32_t top = 0; top < height && !found; ++top)
            for (int32_t left = 0; left < dial.width && !found; ++left)
                found = ink == textDots(std::to_string(k), left, top, dial.width, height);
        EXPECT_TRUE(found) << k;
    }
}

// The waves a musician knows by their shapes, from -1 to 1 over one period
// (a saw rises and falls back at its end).
double sine(double t) {
    return std::sin(2 * 3.14159265358979323846 * t);
}
double triangle(double t) {
    return t < 0.25 ? 4 * t : t < 0.75 ? 2 - 4 * t : 4 * t - 4;
}
double saw(double t) {
    return t < 1 ? 2 * t - 1 : -1;
}
using Shape = double (*)(double);

// Per column of a frame that has ink of the wave's amber, the middle row of
// that ink.
std::vector<std::pair<int32_t, double>> amberRows(const gui::PixelBuffer& strip, int32_t frame,
                                                  int32_t height) {
    std::vector<std::pair<int32_t, double>> rows;
    for (int32_t x = 0; x < strip.width(); ++x) {
        double sum = 0;
        int n = 0;
        for (int32_t y = 0; y < height; ++y) {
            const gui::CColor c = gui::CColor::fromPixel(strip.at(x, frame * height + y));
            if (c.alpha > 200 && c.red > 180 && c.green > 140 && c.blue < 110) sum += y, ++n;
        }
        if (n > 0) rows.emplace_back(x, sum / n);
    }
    return rows;
}

// How far, in rows on average, the ink lies from a shape stretched over the
// ink's columns and rows: small where the ink draws that shape.
double distanceFrom(const std::vector<std::pair<int32_t, double>>& ink, Shape shape) {
    double top = ink.front().second, bottom = top;
    for (const auto& [x, y] : ink) top = std::min(top, y), bottom = std::max(bottom, y);
    const double first = ink.front().first, last = ink.back().first;
    double sum = 0;
    for (const auto& [x, y] : ink)
        sum += std::abs(y - (top + (1 - shape((x - first) / (last - first))) / 2 * (bottom - top)));
    return sum / double(ink.size());
}

// The drum synthesiser's waveform knob: each of its three frames shows the
// wave its place chooses, the wave's shape in amber over its name, the
// parameter's item, in our pixel font's light dots.
TEST_F(SkinTest, TheWaveformKnobsFramesShowTheirWaves) {
    struct Wave {
        const char* name;
        Shape shape;
    };
    const Wave waves[] = {{"Sin", sine}, {"Tri", triangle}, {"Saw", saw}};
    const SkinImage& knob = *findSkinImage(42);
    ASSERT_EQ(knob.frames, 3);
    const gui::PixelBuffer strip = paintSkinImage(knob);
    const int32_t height = knob.height / knob.frames;
    for (int32_t k = 0; k < knob.frames; ++k) {
        const auto ink = amberRows(strip, k, height);
        ASSERT_GE(ink.size(), 12u) << waves[k].name;
        for (const Wave& other : waves) {
            const double distance = distanceFrom(ink, other.shape);
            if (other.shape == waves[k].shape)
                EXPECT_LT(distance, 0.6) << waves[k].name;
            else
                EXPECT_GT(distance, distanceFrom(ink, waves[k].shape) + 0.2)
                    << waves[k].name << " reads as " << other.name;
        }
        EXPECT_TRUE(gui_test::showsPixelWord(strip, {0, k * height, knob.width, (k + 1) * height},
                                             waves[k].name))
            << waves[k].name;
    }
}

// The knob movement switch's two states are two different pictures, each
// with a mark on its box, where the plain switches beside it show their box
// and its rim alone.
TEST_F(SkinTest, TheKnobMovementSwitchShowsAMarkInEachState) {
    const SkinImage* knobMode = findSkinImage(129);
    ASSERT_NE(knobMode, nullptr);
    ASSERT_EQ(knobMode->frames, 2);
    const int32_t height = knobMode->height / knobMode->frames;
    const gui::CPoint inside{3, 3};
    auto marked = [](const Dots& dots) {
        int n = 0;
        for (const auto& row : dots) n += int(std::count(row.begin(), row.end(), true));
        return n;
    };
    const int plain = marked(inkOf(paintSkinImage(*findSkinImage(25)), 0, height, inside));
    const gui::PixelBuffer strip = paintSkinImage(*knobMode);
    const Dots circular = inkOf(strip, 0, height, inside), linear = inkOf(strip, 1, height, inside);
    EXPECT_GT(marked(circular), plain + 10);
    EXPECT_GT(marked(linear), plain + 10);
    EXPECT_NE(circular, linear);
}

// The grids too small for words show each option's shape: every cell of
// the drum synth's waves and of the filter types draws a mark of its own,
// two clear pixels inside its rim, off and lit.
TEST_F(SkinTest, TheWaveAndFilterTypeGridsShowEachOptionsShape) {
    for (int32_t id : {16, 34}) {
        const SkinImage& grid = *findSkinImage(id);
        const gui::PixelBuffer strip = paintSkinImage(grid);
        const int32_t cellWidth = grid.width / grid.columns;
        const int32_t cellHeight = grid.height / grid.frames;
        for (int32_t half = 0; half < grid.frames; ++half) {
            std::vector<std::vector<uint32_t>> cells;
            for (int32_t k = 0; k < grid.columns; ++k) {
                std::vector<uint32_t> inside;
                int32_t marked = 0;
                const uint32_t ground = strip.at(k * cellWidth + 3, half * cellHeight + 2);
                for (int32_t y = 2; y < cellHeight - 2; ++y)
                    for (int32_t x = 2; x < cellWidth - 2; ++x) {
                        const uint32_t pixel = strip.at(k * cellWidth + x, half * cellHeight + y);
                        inside.push_back(pixel);
                        marked += pixel != ground;
                    }
                EXPECT_GT(marked, 4) << id << " cell " << k << " half " << half;
                for (const auto& before : cells) EXPECT_NE(before, inside) << id << " cell " << k;
                cells.push_back(inside);
            }
        }
    }
}

}  // namespace
