// The caption font's widths kept for the process: they stay those the text
// painter measures when the glyph cache's faces change under them.
#include "gui/editor/captions/caption_widths.h"

#include <gtest/gtest.h>

#include "gui/editor/captions/page_captions.h"
#include "platform/gui/glyph_cache.h"
#include "platform/gui/text_painter.h"

namespace vintrel::gui {
namespace {

int32_t painted(const char* text, int32_t size) {
    FontRequest font = kCaptionFont;
    font.size = size;
    return TextPainter::width(text, font);
}

TEST(CaptionWidthsTest, WidthsFollowTheGlyphCacheFaces) {
    GlyphCache& cache = GlyphCache::shared();
    if (!cache.hasOutlineFace(false)) GTEST_SKIP() << "no outline face installed";
    const char* text = "Mixed Width Words";
    for (int32_t size : {int32_t(0), kSmallCaptionSize}) {
        EXPECT_EQ(captionTextWidth(text, size), painted(text, size)) << size;
        cache.forcePixelFont(true);
        const int32_t pixel = painted(text, size);
        EXPECT_EQ(captionTextWidth(text, size), pixel) << size;
        cache.forcePixelFont(false);
        EXPECT_NE(painted(text, size), pixel) << size << ": the faces draw alike";
        EXPECT_EQ(captionTextWidth(text, size), painted(text, size)) << size;
    }
}

}  // namespace
}  // namespace vintrel::gui
