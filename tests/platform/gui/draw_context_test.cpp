// The software draw context's pixel rules, checked pixel by pixel on small
// buffers: lines without their end pixel, right/bottom-exclusive fills, the
// outline of a stroked rectangle, clip and offset, copies and alpha blits.
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "platform/gui/c_draw_context.h"

using namespace vintrel::gui;

namespace {

// kInk differs from kPaper, so inked() finds only the pixels a draw set.
constexpr uint32_t kInk = 0xFF102030;
constexpr uint32_t kPaper = 0xFF000000;

using Pixels = std::set<std::pair<int, int>>;

// Returns the coordinates of every pixel equal to kInk.
Pixels inked(const PixelBuffer& b) {
    Pixels set;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.at(x, y) == kInk) set.insert({x, y});
    return set;
}

// Half-open like the fills: area(2, 2, 6, 5) is 4 x 3, so 12 pixels.
Pixels area(int left, int top, int right, int bottom) {
    Pixels set;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) set.insert({x, y});
    return set;
}

// A 10 x 8 buffer of paper, with frame and fill colours both set to ink.
struct Fixture {
    PixelBuffer buffer{10, 8, kPaper};
    CDrawContext context{buffer};
    Fixture() {
        context.setFrameColor(CColor::fromPixel(kInk));
        context.setFillColor(CColor::fromPixel(kInk));
    }
};

struct ShapeCase {
    const char* name;
    void (*draw)(CDrawContext&);
    Pixels expected;
};

TEST(DrawContextTest, ShapesSetExactlyTheirPixels) {
    Pixels outline = area(2, 2, 6, 5);
    // Taking the 2 x 1 interior from the 12-pixel area leaves a 10-pixel ring, which is what
    // drawRect sets for this rectangle.
    for (const auto& p : area(3, 3, 5, 4)) outline.erase(p);
    const ShapeCase cases[] = {
        {"horizontal line",
         [](CDrawContext& c) {
             // The end pixel (4, 0) is left out, so 4 pixels are set.
             c.drawLine({0, 0}, {4, 0});
         },
         {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {"diagonal line",
         [](CDrawContext& c) {
             c.drawLine({0, 0}, {3, 3});
         },
         {{0, 0}, {1, 1}, {2, 2}}},
        {"reversed line",
         [](CDrawContext& c) {
             // Drawn from right to left, the line keeps its start pixel (4, 1) and leaves out its
             // end (0, 1).
             c.drawLine({4, 1}, {0, 1});
         },
         {{4, 1}, {3, 1}, {2, 1}, {1, 1}}},
        {"line to itself",
         [](CDrawContext& c) {
             // The start is also the end and so is left out: nothing is drawn.
             c.drawLine({2, 2}, {2, 2});
         },
         {}},
        {"pen line",
         [](CDrawContext& c) {
             // The pen line follows the same rule, so (1, 7) is not set.
             c.moveTo({1, 5});
             c.lineTo({1, 7});
         },
         {{1, 5}, {1, 6}}},
        {"fill",
         [](CDrawContext& c) {
             c.fillRect({2, 2, 6, 5});
         },
         area(2, 2, 6, 5)},
        {"stroked rect",
         [](CDrawContext& c) {
             c.drawRect({2, 2, 6, 5});
         },
         outline},
        {"inverted fill",
         [](CDrawContext& c) {
             // Left past right and top past bottom: nothing is filled, the rectangle is not
             // swapped round.
             c.fillRect({6, 5, 2, 2});
         },
         {}},
        {"fill past the edges",
         [](CDrawContext& c) {
             // Cut to the buffer, only (0, 0) and (1, 0) remain.
             c.fillRect({-5, -5, 2, 1});
         },
         area(0, 0, 2, 1)},
    };
    for (const auto& test : cases) {
        Fixture f;
        test.draw(f.context);
        EXPECT_EQ(inked(f.buffer), test.expected) << test.name;
    }
    EXPECT_EQ(area(2, 2, 6, 5).size(), 12u);
    EXPECT_EQ(outline.size(), 10u);
}

TEST(DrawContextTest, ClipAndOffsetMoveAndLimitDrawing) {
    Fixture f;
    f.context.setOffset({3, 2});
    // getClipRect answers in the offset coordinates it was given.
    f.context.setClipRect({0, 0, 2, 2});  // buffer (3, 2) .. (5, 4)
    EXPECT_EQ(f.context.getClipRect(), CRect(0, 0, 2, 2));
    // With the offset, the fill covers buffer (2, 1) to (7, 6), and the clip cuts that down to (3,
    // 2) to (5, 4).
    f.context.fillRect({-1, -1, 4, 4});
    EXPECT_EQ(inked(f.buffer), area(3, 2, 5, 4));
}

TEST(DrawContextTest, NothingIsWrittenOutsideTheBufferWhateverTheCoordinates) {
    const CRect wild[] = {{INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                          {INT_MAX - 1, 0, INT_MIN, 5},
                          {-100000, -3, 100000, 3},
                          {9, 7, 11, 9}};
    for (const CRect& r : wild) {
        Fixture f;
        f.context.setOffset({INT_MAX / 2, INT_MIN / 2});
        f.context.setOffset({0, 0});
        f.context.fillRect(r);
        f.context.drawRect(r);
        f.context.drawEllipse(r, kDrawFilledAndStroked);
        f.context.drawLine({r.left, r.top}, {r.right, r.bottom});
        f.context.drawString("clip me", r, true);
        PixelBuffer source(3, 3, kInk);
        // Blends the source with its alpha, using the rectangle's own corner as the source offset.
        f.context.drawPixels(source, r, {r.left, r.bottom}, true);
        EXPECT_EQ(f.buffer.width(), 10);  // ASan reports any write outside
    }
}

TEST(DrawContextTest, CopiesTakeTheSourceOffsetAndBlitsBlendByAlpha) {
    PixelBuffer source(4, 4, 0);
    source.set(2, 1, 0xFF00FF00);  // opaque green
    source.set(3, 1, 0x80FF0000);  // half-alpha red
    PixelBuffer target(4, 2, kPaper);
    CDrawContext context(target);
    // The false flag copies. The 2 x 1 target area takes source (2, 1) and (3, 1).
    context.drawPixels(source, {0, 0, 2, 1}, {2, 1}, false);
    EXPECT_EQ(target.at(0, 0), 0xFF00FF00u);
    EXPECT_EQ(target.at(1, 0), 0x80FF0000u);  // a copy keeps the alpha
    // The true flag blends by alpha. Opaque green replaces the paper.
    context.drawPixels(source, {0, 1, 2, 2}, {2, 1}, true);
    EXPECT_EQ(target.at(0, 1), 0xFF00FF00u);
    // 255 x 128 / 255 over black: red 128, alpha stays opaque.
    EXPECT_EQ(target.at(1, 1), 0xFF800000u);
    // The destination rectangle ends before column 2, so that pixel keeps the paper.
    EXPECT_EQ(target.at(2, 1), kPaper);
}

}  // namespace
