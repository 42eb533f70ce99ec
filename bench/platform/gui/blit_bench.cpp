// Bitmap blits per pixel: opaque copies and alpha blends of a 256 x 256 image.
#include <benchmark/benchmark.h>

#include "platform/gui/c_draw_context.h"

using namespace vintrel::gui;

namespace {

void BM_BlitPerPixel(benchmark::State& state) {
    const bool blend = state.range(0) != 0;
    PixelBuffer source(256, 256, 0x80FF8040);
    PixelBuffer target(256, 256, 0xFF000000);
    CDrawContext context(target);
    for (auto _ : state) {
        context.drawPixels(source, {0, 0, 256, 256}, {}, blend);
        benchmark::DoNotOptimize(target.row(0));
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
    state.SetLabel(blend ? "alpha blend" : "opaque copy");
}
BENCHMARK(BM_BlitPerPixel)->Arg(0)->Arg(1);

}  // namespace
