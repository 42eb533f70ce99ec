// Decoding the whole embedded skin: time, and the memory its pixels take
// once decoded against the bytes embedded.
#include <benchmark/benchmark.h>

#include "gui/skin/skin.h"
#include "gui/skin/skin_table.h"
#include "platform/gui/png_codec.h"

using namespace vintrel;

namespace {

void BM_SkinDecode(benchmark::State& state) {
    int64_t pixelBytes = 0, embeddedBytes = 0;
    for (auto _ : state) {
        pixelBytes = embeddedBytes = 0;
        for (const skin::SkinImage& image : skin::skinTable()) {
            const gui::ResourceBytes bytes = skin::skinResource(image.id);
            const gui::PixelBuffer pixels = gui::decodePng(bytes.data, bytes.size);
            pixelBytes += int64_t(pixels.pixels().size()) * 4;
            embeddedBytes += int64_t(bytes.size);
        }
    }
    state.counters["decoded_MiB"] = double(pixelBytes) / (1024 * 1024);
    state.counters["embedded_KiB"] = double(embeddedBytes) / 1024;
}
BENCHMARK(BM_SkinDecode)->Unit(benchmark::kMillisecond);

}  // namespace
