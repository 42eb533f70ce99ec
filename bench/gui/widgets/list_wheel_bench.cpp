// One wheel step of a 494-pixel list of 128 rows: the offset moves a row and
// every row is laid out again (shown or hidden by its new top).
#include <benchmark/benchmark.h>

#include "gui/widgets/lists/browser_container_i.h"
#include "gui/widgets/lists/browser_item_i.h"
#include "gui/widgets/lists/browser_scroll_bar.h"

using GUI::BrowserContainer_i;
using GUI::BrowserItem_i;

namespace {

class Rows final : public BrowserContainer_i {
public:
    explicit Rows(int32_t rows) : BrowserContainer_i(0, 0, 250, 494, nullptr, nullptr, nullptr, 1) {
        for (int32_t i = 0; i < rows; ++i)
            appendItem(new BrowserItem_i(this, i, 0, i * kRowHeight, 239, kRowHeight, nullptr, 1));
        getScrollBar()->setContentHeight(rows * kRowHeight);
        layoutItems();
    }
    void rebuildItems() override {}
};

void BM_ListWheelStep(benchmark::State& state) {
    auto* list = new Rows(128);
    const int32_t end = list->getHeight() - list->getScrollBar()->getContentHeight();
    for (auto _ : state) {
        if (list->getScrollOffset() <= end) list->setScrollOffset(0);
        list->onWheel(nullptr, {}, 0.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    list->forget();
}
BENCHMARK(BM_ListWheelStep);

}  // namespace
