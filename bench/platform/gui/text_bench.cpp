// Text drawing per glyph, through FreeType's cached glyphs and through our
// pixel font.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gui/c_draw_context.h"
#include "platform/gui/glyph_cache.h"

using namespace vintrel::gui;

namespace {

void BM_TextPerGlyph(benchmark::State& state) {
    const bool pixelFont = state.range(0) != 0;
    GlyphCache::shared().forcePixelFont(pixelFont);
    PixelBuffer buffer(400, 20, 0xFF000000);
    CDrawContext context(buffer);
    context.setFont(kNormalFontSmall);
    context.setFontColor(kWhiteCColor);
    const std::string text = "Kick 1 Snare 2 Open Hat Ride 1 Crash";
    for (auto _ : state) context.drawString(text, {0, 0, 400, 20}, false, kLeftText);
    // Each of the 36 ASCII characters, spaces included, counts as one glyph.
    state.SetItemsProcessed(state.iterations() * int64_t(text.size()));
    state.SetLabel(pixelFont ? "pixel font" : "FreeType");
    GlyphCache::shared().forcePixelFont(false);
}
BENCHMARK(BM_TextPerGlyph)->Arg(0)->Arg(1);

}  // namespace
