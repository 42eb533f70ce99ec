// Text: alignment and vertical centring in our pixel font, FreeType text
// inked only inside its rectangle, the fallback to the pixel font when the
// face cannot load, the font table, and any bytes decoded as UTF-8 or Latin-1.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/font_table.h"
#include "platform/gui/glyph_cache.h"
#include "platform/gui/text_decoding.h"

using namespace vintrel::gui;

namespace {

constexpr uint32_t kInk = 0xFFFFFFFF;

struct Box {
    int left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};

// The bounding box of every pixel that is not black.
Box inkBox(const PixelBuffer& b) {
    Box box;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.at(x, y) != 0xFF000000) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

PixelBuffer render(std::string_view text, CRect rect, CHoriTxtAlign align, int32_t fontId,
                   int width = 40, int height = 11) {
    PixelBuffer buffer(width, height, 0xFF000000);
    CDrawContext context(buffer);
    context.setFont(fontId);
    context.setFontColor(CColor::fromPixel(kInk));
    context.drawString(text, rect, false, align);
    return buffer;
}

class PixelFontText : public ::testing::Test {
protected:
    void SetUp() override { GlyphCache::shared().forcePixelFont(true); }
    void TearDown() override { GlyphCache::shared().forcePixelFont(false); }
};

TEST_F(PixelFontText, TextAlignsLeftCentreOrRightAndCentresVertically) {
    struct Case {
        CHoriTxtAlign align;
        Box expected;
    };
    // "AB" is 12 pixels wide (two 6-pixel advances, the last column blank);
    // its 7 rows sit on a baseline 2 + 7 rows down the 11-pixel rectangle.
    const Case cases[] = {
        {kLeftText, {0, 2, 11, 9}},
        {kCenterText, {14, 2, 25, 9}},
        {kRightText, {28, 2, 39, 9}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inkBox(render("AB", {0, 0, 40, 11}, c.align, kNormalFontVerySmall)), c.expected)
            << c.align;
}

TEST_F(PixelFontText, AGlyphIsDrawnDotForDot) {
    PixelBuffer expected(40, 11, 0xFF000000);
    for (int y = 2; y < 9; ++y) expected.set(0, y, kInk);
    for (int x = 1; x < 5; ++x) expected.set(x, 8, kInk);
    EXPECT_EQ(render("L", {0, 0, 40, 11}, kLeftText, kNormalFontVerySmall), expected);
}

TEST_F(PixelFontText, TextIsClippedToItsRectangle) {
    const PixelBuffer clipped = render("WWWWWWWW", {3, 1, 20, 10}, kLeftText, kNormalFontSmall);
    const Box box = inkBox(clipped);
    EXPECT_GE(box.left, 3);
    EXPECT_LE(box.right, 20);
    EXPECT_EQ(box.right, 20);
}

TEST(OutlineText, FreeTypeTextIsInkedInsideItsRectangle) {
    GlyphCache::shared().forcePixelFont(false);
    if (!GlyphCache::shared().hasOutlineFace(false)) GTEST_SKIP() << "no outline face installed";
    const CRect rect{10, 5, 70, 20};
    const PixelBuffer b = render("Kick 1", rect, kCenterText, kNormalFontSmall, 80, 25);
    const Box box = inkBox(b);
    EXPECT_GE(box.left, rect.left);
    EXPECT_GE(box.top, rect.top);
    EXPECT_LE(box.right, rect.right);
    EXPECT_LE(box.bottom, rect.bottom);
    EXPECT_GT(box.right - box.left, 20);  // an outline font, not nothing
    // Centred: the margins left and right differ by a pixel or two at most.
    EXPECT_LE(std::abs((box.left - rect.left) - (rect.right - box.right)), 3);
}

TEST(OutlineText, ADamagedFontFileGivesThePixelFont) {
    const std::string path = ::testing::TempDir() + "damaged_face.ttf";
    std::ofstream(path) << "not a font at all";
    GlyphCache& cache = GlyphCache::shared();
    cache.useFaceFiles(path, path);
    EXPECT_FALSE(cache.hasOutlineFace(false));
    EXPECT_FALSE(cache.hasOutlineFace(true));
    const PixelBuffer damaged = render("L", {0, 0, 40, 11}, kLeftText, kNormalFontVerySmall);
    cache.useFaceFiles(path + ".missing", "");
    EXPECT_FALSE(cache.hasOutlineFace(false));
    cache.useFaceFiles("", "");
    cache.forcePixelFont(true);
    EXPECT_EQ(damaged, render("L", {0, 0, 40, 11}, kLeftText, kNormalFontVerySmall));
    cache.forcePixelFont(false);
    std::remove(path.c_str());
}

TEST(FontTableTest, FontIdsHaveTheSizesTheEditorPicksThemBy) {
    struct Case {
        FontRequest request;
        FontLook expected;
    };
    const Case cases[] = {
        {{kNormalFontVerySmall}, {9, false}},
        {{kNormalFontSmaller}, {10, false}},
        {{kNormalFontSmall}, {11, false}},
        {{4}, {11, false}},
        {{5}, {10, false}},
        {{6}, {9, false}},
        {{kNormalFont}, {12, false}},
        {{kNormalFontBig}, {16, false}},
        {{kNormalFontVerySmall, 0, kBoldFace}, {9, true}},
        {{kNormalFontSmall, 14}, {14, false}},
        {{99}, {12, false}},
        {{kNormalFont, 100000}, {128, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(fontLookFor(c.request), c.expected) << c.request.fontId;
}

TEST(TextDecodingTest, ValidUtf8IsDecodedAndAnythingElseIsLatin1) {
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Kick", U"Kick"},
        {"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
        {"\xE2\x82\xAC", U"\u20AC"},
        {"\xF0\x9F\x8E\xB5", U"\U0001F3B5"},
        {"\xE9t\xE9", U"\u00E9t\u00E9"},
        {"\xC0\xAF", U"\u00C0\u00AF"},            // overlong
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},  // surrogate
        {"a\xE2\x82", U"a\u00E2\u0082"},          // cut short
        {std::string("\0x", 2), std::u32string(U"\0x", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(decodeText(c.bytes), c.expected) << c.bytes;
}

// A shortened name is measured and drawn again from its code points, one to
// four bytes each.
TEST(TextDecodingTest, CodePointsAreEncodedAsTheUtf8TheyCameFrom) {
    for (const char* bytes : {"Kick", "\xC3\xA9t\xC3\xA9", "\xE2\x82\xAC \xF0\x9F\x8E\xB5", ""})
        EXPECT_EQ(encodeText(decodeText(bytes)), bytes) << bytes;
    EXPECT_EQ(encodeText(decodeText("\xE9t")), "\xC3\xA9t");  // read as Latin-1
}

}  // namespace
