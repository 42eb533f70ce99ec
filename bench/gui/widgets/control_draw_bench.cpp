// Drawing the continuous controls from the real skin: a filmstrip knob of 91
// frames and a handle slider, each over its piece of the page background, as
// a value change redraws them.
#include <benchmark/benchmark.h>

#include "gui/skin/skin.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "gui/widgets/continuous/c_slider_vx.h"
#include "platform/gui/c_bitmap.h"
#include "platform/gui/c_draw_context.h"

using namespace vintrel::gui;

namespace {

// Owns the drawing target and the three skin bitmaps; the destructor releases each bitmap with
// forget.
struct Page {
    Page() { vintrel::skin::installSkin(); }
    ~Page() {
        background->forget();
        knobStrip->forget();
        handle->forget();
    }
    // The buffer matches the page background's 950 x 610, and the context below draws into it.
    PixelBuffer buffer{950, 610};
    CDrawContext context{buffer};
    CBitmap* background = new CBitmap(2);
    CBitmap* knobStrip = new CBitmap(41);
    CBitmap* handle = new CBitmap(30);
};

void BM_FilmstripKnobDraw(benchmark::State& state) {
    Page page;
    auto* knob = new CMIKnob(CRect(100, 100, 128, 126), nullptr, 1, page.background, page.knobStrip,
                             91, 330, 0, true);
    float v = 0;
    for (auto _ : state) {
        // The value climbs by 0.01 and drops back to 0 once it reaches 1, so the knob cycles
        // through about a hundred values.
        v = v >= 1 ? 0 : v + 0.01f;
        knob->setValue(v);
        knob->draw(&page.context);
        // Keeps the pixel writes of draw from being treated as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    // The knob is released here, before the Page destructor releases the bitmaps it draws from.
    knob->forget();
}
BENCHMARK(BM_FilmstripKnobDraw);

void BM_HandleSliderDraw(benchmark::State& state) {
    Page page;
    const CRect track(100, 200, 220, 218);
    // The same rectangle serves as both the view's size and the handle's range.
    auto* slider = new CSliderVx(track, track, nullptr, 1, page.handle, page.background);
    float v = 0;
    for (auto _ : state) {
        v = v >= 1 ? 0 : v + 0.01f;
        slider->setValue(v);
        slider->draw(&page.context);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    slider->forget();
}
BENCHMARK(BM_HandleSliderDraw);

}  // namespace
