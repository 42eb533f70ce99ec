// Drawing the waveform views as the loop and pad pages redraw them: the
// sound's sample view at the pad (362) and loop (827) widths, zoomed fully in
// and out, over a one-second and a sixty-second sample; the slice view of a
// sixty-second loop with its columns cached and read afresh.
#include <benchmark/benchmark.h>

#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "gui/widgets/waveforms/c_slice_selector.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"
#include "sound/sources/samples/wave_sample.h"
#include "sound/sources/slicing/slice_display_data.h"

using namespace vintrel::gui;

namespace {

constexpr int kRate = 44100;

void fillNoise(WaveSample_c& zone, int frames) {
    float* left = nullptr;
    float* right = nullptr;
    if (!zone.allocateData(frames, 1, &left, &right)) return;
    uint32_t x = 1;
    for (int i = 0; i < frames; ++i) {
        x = x * 1664525u + 1013904223u;
        left[i] = float(int32_t(x)) / 2147483648.0f;
    }
    zone.setRenderedFormat(kRate, 16);
}

struct Markers {
    ~Markers() {
        start->forget();
        end->forget();
    }
    CBitmap* start = new CBitmap(PixelBuffer(6, 8, 0xff0000ffu));
    CBitmap* end = new CBitmap(PixelBuffer(6, 8, 0xffff0000u));
};

// Arguments: columns, zoom (0 or 1), seconds.
void BM_SampleDisplayDraw(benchmark::State& state) {
    const int32_t columns = int32_t(state.range(0));
    WaveSample_c zone;
    fillNoise(zone, int(state.range(2)) * kRate);
    WaveSample_c* shown = &zone;
    Markers markers;
    PixelBuffer buffer(900, 200);
    CDrawContext context(buffer);
    auto* view =
        new CSampleDisplayKQ_c(CRect(10, 10, 10 + columns, 150), nullptr, 100, markers.start,
                               markers.end, CSampleDisplayKQ_c::kEntryCount, nullptr);
    for (int32_t i = 0; i < CSampleDisplayKQ_c::kEntryCount; ++i) view->setValueTag(i, 100 + i);
    view->setValueByTag(100 + CSampleDisplayKQ_c::kZoom, float(state.range(1)));
    view->setValueByTag(100 + CSampleDisplayKQ_c::kAmpHold, 1.0f);
    view->setSource(&shown, CColor{63, 71, 20, 255}, CColor{224, 244, 244, 255},
                    CColor{50, 50, 170, 255}, nullptr);
    for (auto _ : state) {
        view->draw(&context);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    view->forget();
}
BENCHMARK(BM_SampleDisplayDraw)
    ->ArgNames({"columns", "zoom", "seconds"})
    ->ArgsProduct({{362, 827}, {0, 1}, {1, 60}})
    ->Unit(benchmark::kMicrosecond);

// Argument: 1 keeps the columns, 0 reads them from the sample every draw.
void BM_SliceSelectorDraw(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    const int frames = 60 * kRate;
    WaveSample_c zone;
    fillNoise(zone, frames);
    SliceRecord table[kMaxSlices];
    for (int j = 0; j < 32; ++j)
        table[j] = SliceRecord(frames / 32 * j, frames / 32 * (j + 1) - 1, 1, 1, j % 4);
    SliceDisplayData_c display;
    display.sample = &zone;
    display.slices = table;
    CBitmap* marker = new CBitmap(PixelBuffer(5, 5, 0xffffffffu));
    PixelBuffer buffer(900, 200);
    CDrawContext context(buffer);
    auto* view = new CSliceSelector(CRect(10, 10, 837, 150), nullptr, 5423, nullptr, marker,
                                    CSliceSelector::kCount, &display, nullptr);
    for (auto _ : state) {
        if (!cached) view->sampleChanged();
        view->draw(&context);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    view->forget();
    marker->forget();
}
BENCHMARK(BM_SliceSelectorDraw)->ArgName("cached")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
