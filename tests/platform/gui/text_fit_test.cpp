// Texts wider than their field: a label, a text field and a menu keep the
// text's start and end it in "…" (a field being typed into keeps the end),
// in the pixel font, where widths are known, and in the outline font, where a
// text a little too wide is drawn a size or two smaller instead.
#include <gtest/gtest.h>

#include <string>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/c_option_menu.h"
#include "platform/gui/c_text_edit.h"
#include "platform/gui/c_text_label.h"
#include "platform/gui/glyph_cache.h"
#include "platform/gui/text_painter.h"

using namespace vintrel::gui;

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kInk = 0xFFFFFFFF;

PixelBuffer drawn(std::string_view text, CRect rect, CHoriTxtAlign align, CTextTruncate truncate,
                  int32_t size = 0) {
    PixelBuffer buffer(80, 14, kBlack);
    CDrawContext context(buffer);
    context.setFont(kNormalFontSmall, size);
    context.setFontColor(CColor::fromPixel(kInk));
    context.drawString(text, rect, false, align, truncate);
    return buffer;
}

// A control drawn alone into a buffer of its own size.
PixelBuffer drawnControl(CView& control) {
    const CRect size = control.getViewSize();
    PixelBuffer buffer(size.right, size.bottom, kBlack);
    CDrawContext context(buffer);
    control.draw(&context);
    return buffer;
}

class PixelFontFit : public ::testing::Test {
protected:
    void SetUp() override { GlyphCache::shared().forcePixelFont(true); }
    void TearDown() override { GlyphCache::shared().forcePixelFont(false); }
};

// Every character of the pixel font, "…" too, is 6 pixels wide.
TEST_F(PixelFontFit, AWideTextKeepsItsStartAndEndsInAnEllipsis) {
    struct Case {
        const char* text;
        int width;
        CHoriTxtAlign align;
        CTextTruncate truncate;
        const char* shown;
    };
    const Case cases[] = {
        {"Acoustic Bass Drum", 54, kCenterText, kTruncateEnd, "Acoustic\u2026"},
        {"Acoustic Bass Drum", 54, kLeftText, kTruncateEnd, "Acoustic\u2026"},
        {"Acoustic Bass Drum", 54, kRightText, kTruncateEnd, "Acoustic\u2026"},
        {"Electric Snare", 60, kCenterText, kTruncateEnd, "Electric\u2026"},
        {"Closed Hi-Hat", 40, kCenterText, kTruncateEnd, "Close\u2026"},
        {"Crash Cymbal", 42, kCenterText, kTruncateEnd, "Crash\u2026"},  // no blank before "…"
        {"Kick 1", 54, kCenterText, kTruncateEnd, "Kick 1"},
        {"Kick 1", 36, kCenterText, kTruncateEnd, "Kick 1"},      // fits exactly
        {"Snare      ", 40, kCenterText, kTruncateEnd, "Snare"},  // blanks are not seen
        {"Acoustic Bass Drum", 4, kCenterText, kTruncateEnd, "\u2026"},
        {"Starter Kit My Groove Kit|", 60, kLeftText, kTruncateStart, "\u2026oove Kit|"},
        {"Acoustic Bass Drum", 54, kCenterText, kTruncateNone, "Acoustic Bass Drum"},
    };
    for (const Case& c : cases) {
        const CRect rect{5, 0, 5 + c.width, 14};
        EXPECT_EQ(drawn(c.text, rect, c.align, c.truncate),
                  drawn(c.shown, rect, c.align, kTruncateNone))
            << c.text << " in " << c.width;
    }
}

TEST_F(PixelFontFit, LabelsFieldsAndMenusKeepTheStartOfAWideText) {
    const CRect size{0, 0, 54, 12};
    const auto label = [&](const char* text) {
        CTextLabel* view = new CTextLabel(size, text);
        view->setFont(kNormalFontSmall);
        const PixelBuffer b = drawnControl(*view);
        view->forget();
        return b;
    };
    const auto field = [&](const char* text) {
        CTextEdit* view = new CTextEdit(size, nullptr, 1, text);
        const PixelBuffer b = drawnControl(*view);
        view->forget();
        return b;
    };
    const auto menu = [&](const char* text) {
        COptionMenu* view = new COptionMenu(size, nullptr, 1);
        view->setTransparency(false);
        view->addEntry(text);
        const PixelBuffer b = drawnControl(*view);
        view->forget();
        return b;
    };
    EXPECT_EQ(label("Acoustic Bass Drum"), label("Acoustic\u2026"));
    EXPECT_EQ(field("Acoustic Bass Drum"), field("Acoustic\u2026"));
    EXPECT_EQ(menu("Acoustic Bass Drum"), menu("Acoustic\u2026"));
}

TEST_F(PixelFontFit, AFieldBeingTypedIntoShowsTheEndOfItsText) {
    CTextEdit* field = new CTextEdit({0, 0, 60, 12}, nullptr, 1, "Starter Kit My Groove Kit");
    CTextEdit* shown = new CTextEdit({0, 0, 60, 12}, nullptr, 1, "\u2026oove Kit|");
    // On the right of the "…" that stands for the text's end: the caret goes there.
    CPoint where{59, 5};
    field->mouse(nullptr, where);
    ASSERT_TRUE(field->isEditing());
    EXPECT_EQ(drawnControl(*field), drawnControl(*shown));
    field->forget();
    shown->forget();
}

// kNormalFontSmall is 11 pixels; a text that does not fit even 3 pixels
// smaller is shortened in that smallest size, which keeps the most of it.
constexpr int32_t kSmallestShrunk = 8;

TEST(OutlineFontFit, AWideTextShowsTheLongestStartThatFitsBesideTheEllipsis) {
    GlyphCache::shared().forcePixelFont(false);
    if (!GlyphCache::shared().hasOutlineFace(false)) GTEST_SKIP() << "no outline face installed";
    PixelBuffer scratch(1, 1);
    CDrawContext measure(scratch);
    measure.setFont(kNormalFontSmall, kSmallestShrunk);
    const std::string text = "Acoustic Bass Drum";
    for (int width : {30, 54, 70}) {
        const CRect rect{5, 0, 5 + width, 14};
        size_t kept = 0;
        while (kept < text.size() &&
               measure.getStringWidth(text.substr(0, kept + 1) + "\u2026") <= width)
            ++kept;
        ASSERT_GT(kept, 0u) << width;
        ASSERT_LT(kept, text.size()) << width;
        std::string start = text.substr(0, kept);
        start.erase(start.find_last_not_of(' ') + 1);
        EXPECT_EQ(drawn(text, rect, kCenterText, kTruncateEnd),
                  drawn(start + "\u2026", rect, kCenterText, kTruncateNone, kSmallestShrunk))
            << width;
    }
}

// Two names of one kit that share their first word, in a pad cell's name
// field (54 pixels less its rim): shortened, they still read apart.
TEST(OutlineFontFit, TwoWideNamesThatShareTheirStartAreDrawnApart) {
    GlyphCache::shared().forcePixelFont(false);
    if (!GlyphCache::shared().hasOutlineFace(false)) GTEST_SKIP() << "no outline face installed";
    const FontRequest font{kNormalFontSmall, 0, kNormalFace};
    constexpr int32_t kField = 50;
    const FittedLine bass = TextPainter::fitted("Acoustic Bass Drum", font, kField, kTruncateEnd);
    const FittedLine snare = TextPainter::fitted("Acoustic Snare", font, kField, kTruncateEnd);
    EXPECT_NE(bass.text, snare.text);
    EXPECT_LE(bass.width, kField);
    EXPECT_LE(snare.width, kField);
}

// kNormalFontSmall is 11 pixels: "S01" a pixel or two too wide for it is
// drawn whole at 10 or 9 pixels.
TEST(OutlineFontFit, AShortTextALittleTooWideIsDrawnWholeInASmallerSize) {
    GlyphCache::shared().forcePixelFont(false);
    if (!GlyphCache::shared().hasOutlineFace(false)) GTEST_SKIP() << "no outline face installed";
    PixelBuffer scratch(1, 1);
    CDrawContext measure(scratch);
    const auto width = [&](int32_t size) {
        measure.setFont(kNormalFontSmall, size);
        return measure.getStringWidth("S01");
    };
    for (int32_t size : {10, 9}) {
        if (width(size) >= width(size + 1)) continue;  // no narrower at this size
        const CRect rect{5, 0, 5 + width(size), 14};
        EXPECT_EQ(drawn("S01", rect, kCenterText, kTruncateEnd),
                  drawn("S01", rect, kCenterText, kTruncateNone, size))
            << size;
    }
}

}  // namespace
