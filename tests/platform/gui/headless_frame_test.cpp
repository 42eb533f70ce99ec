// A whole headless frame: a panel with a background bitmap, a filmstrip
// frame, a line, an outline, a fill and a pixel-font label, composed by the
// frame, written as PNG through an offscreen context and read back equal to
// the picture drawn here pixel by pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_offscreen_context.h"
#include "platform/gui/c_text_label.h"
#include "platform/gui/glyph_cache.h"
#include "platform/gui/png_codec.h"

using namespace vintrel::gui;

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kStripe = 0xFF203040;
constexpr uint32_t kBackground = 0xFF101010;
constexpr uint32_t kInk = 0xFFF1EADC;
constexpr uint32_t kFrameMark = 0xFFEEC43A;

// A background picture with a stripe in column 3 of its own coordinates.
CBitmap* makeBackground() {
    PixelBuffer pixels(40, 30, kBackground);
    for (int y = 0; y < 30; ++y) pixels.set(3, y, kStripe);
    return new CBitmap(std::move(pixels));
}

// A filmstrip of four 4 x 4 frames; frame k has a mark at (k, k).
CBitmap* makeStrip() {
    PixelBuffer pixels(4, 16, 0);
    for (int k = 0; k < 4; ++k) pixels.set(k, 4 * k + k, kFrameMark);
    return new CBitmap(std::move(pixels));
}

class StripView : public CView {
public:
    StripView(const CRect& size, CBitmap* strip, int frame) : CView(size), frame_(frame) {
        setBackground(strip);
    }
    void draw(CDrawContext* context) override {
        getBackground()->drawTransparent(context, size_, {0, frame_ * 4});
        setDirty(false);
    }

private:
    int frame_;
};

class ShapesView : public CView {
public:
    using CView::CView;
    void draw(CDrawContext* context) override {
        context->setFrameColor(CColor::fromPixel(kInk));
        context->setFillColor(CColor::fromPixel(kInk));
        context->drawLine({size_.left, size_.top}, {size_.left + 5, size_.top});
        context->drawRect({size_.left, size_.top + 2, size_.left + 4, size_.top + 5});
        context->fillRect({size_.left + 6, size_.top + 2, size_.left + 8, size_.top + 4});
        setDirty(false);
    }
};

PixelBuffer expectedPicture() {
    PixelBuffer p(40, 30, kBlack);
    // The panel at (2, 2) .. (32, 26) shows the background from (0, 0).
    for (int y = 2; y < 26; ++y)
        for (int x = 2; x < 32; ++x) p.set(x, y, x - 2 == 3 ? kStripe : kBackground);
    p.set(10 + 2 + 2, 4 + 2 + 2, kFrameMark);  // frame 2 marks (2, 2) of the view at (10, 4)
    // Shapes at panel (15, 4): line x 15..19, outline (15, 6)..(19, 9), fill.
    for (int x = 15; x < 20; ++x) p.set(x + 2, 4 + 2, kInk);
    for (int x = 15; x < 19; ++x) p.set(x + 2, 6 + 2, kInk), p.set(x + 2, 8 + 2, kInk);
    p.set(15 + 2, 7 + 2, kInk), p.set(18 + 2, 7 + 2, kInk);
    for (int y = 6; y < 8; ++y)
        for (int x = 21; x < 23; ++x) p.set(x + 2, y + 2, kInk);
    // The label "L" at panel (4, 12) .. (24, 23), 11 high: rows 2..8 below its top.
    for (int y = 2; y < 9; ++y) p.set(4 + 2, 12 + 2 + y, kInk);
    for (int x = 1; x < 5; ++x) p.set(4 + 2 + x, 12 + 2 + 8, kInk);
    return p;
}

// The first few pixels where two pictures differ, for a readable failure.
std::string differences(const PixelBuffer& got, const PixelBuffer& want) {
    std::string text;
    int shown = 0;
    for (int y = 0; y < want.height() && shown < 8; ++y)
        for (int x = 0; x < want.width() && shown < 8; ++x)
            if (got.at(x, y) != want.at(x, y)) {
                char line[64];
                std::snprintf(line, sizeof line, "(%d,%d) %08X not %08X; ", x, y, got.at(x, y),
                              want.at(x, y));
                text += line;
                ++shown;
            }
    return text;
}

TEST(HeadlessFrameTest, AComposedFrameWrittenAsPngEqualsItsExpectedPixels) {
    GlyphCache::shared().forcePixelFont(true);
    CFrame* frame = new CFrame({0, 0, 40, 30}, nullptr, nullptr);
    CBitmap* background = makeBackground();
    CBitmap* strip = makeStrip();
    auto* panel = new CViewContainer({2, 2, 32, 26}, frame, background);
    frame->addView(panel);
    panel->addView(new StripView({10, 4, 14, 8}, strip, 2));
    panel->addView(new ShapesView({15, 4, 25, 10}));
    auto* label = new CTextLabel({4, 12, 24, 23}, "L");
    label->setTransparency(true);
    label->setFont(kNormalFontVerySmall);
    label->setFontColor(CColor::fromPixel(kInk));
    label->setHoriAlign(kLeftText);
    panel->addView(label);
    background->forget();
    strip->forget();
    ASSERT_TRUE(frame->idle());

    COffscreenContext offscreen(40, 30);
    offscreen.drawPixels(frame->backBuffer(), {0, 0, 40, 30}, {}, false);
    const std::string path = ::testing::TempDir() + "headless_frame.png";
    ASSERT_TRUE(offscreen.savePng(path));
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    const PixelBuffer read = decodePng(bytes.data(), bytes.size());
    EXPECT_TRUE(read == expectedPicture()) << differences(read, expectedPicture());
    std::remove(path.c_str());
    frame->forget();
    GlyphCache::shared().forcePixelFont(false);
}

}  // namespace
