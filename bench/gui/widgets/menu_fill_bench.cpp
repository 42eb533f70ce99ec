// Filling a list parameter's menu of 256 items, gathered into 32 sub-menus
// of 6 items and 64 plain items, as the editor does once per menu it opens.
#include <benchmark/benchmark.h>

#include <string>

#include "gui/widgets/menus/c_menu_with_sub.h"

using namespace vintrel::gui;

namespace {

// Each item occupies a fixed 16-character field, and the same width is reported through
// getParameterDecimals.
constexpr int kWidth = 16;

// 32 groups "Group k$item j" of 6 items, then 64 plain items: 256 in all.
class ListSynth : public SynthAccess_i {
public:
    ListSynth() {
        // Items 0 to 191 form 32 groups of 6: item 13 becomes "Group 2$1", and item 200 becomes
        // "Plain 200".
        for (int i = 0; i < 256; ++i) {
            std::string item = i < 192
                                   ? "Group " + std::to_string(i / 6) + "$" + std::to_string(i % 6)
                                   : "Plain " + std::to_string(i);
            // Every item text is shorter than 16 characters, so resize only pads, and `items` ends
            // up 256 * 16 = 4096 characters long.
            item.resize(kWidth, ' ');
            items += item;
        }
    }
    int getParameterMin(int) const override { return 0; }
    // A range of 0 to 255 gives exactly one value per item.
    int getParameterMax(int) const override { return 255; }
    int getParameterDecimals(int) const override { return kWidth; }
    const char* getParameterItemText(int) const override { return items.c_str(); }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int) const override { return 100; }
    void getParameterDisplayText(int, char* out, int) override { out[0] = 0; }
    bool handleOpcode(int, int, int, void*) override { return false; }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }
    std::string items;
};

void BM_GroupedMenuFill(benchmark::State& state) {
    ListSynth synth;
    auto* menu = new CMenuWithSub(CRect(0, 0, 100, 14), nullptr, 1, &synth, kWhiteCColor, true,
                                  nullptr, nullptr, 0, true, false, kLeftText);
    for (auto _ : state) {
        // The same menu is refilled on each iteration, so each pass rebuilds all 256 entries.
        menu->fillEntries();
        benchmark::DoNotOptimize(menu->getNbEntries());
    }
    // These counters report the result of the last fill.
    state.counters["entries"] = menu->getNbEntries();
    state.counters["subMenus"] = menu->getSubMenuCount();
    // Each fill counts as 256 items.
    state.SetItemsProcessed(state.iterations() * 256);
    menu->forget();
}
BENCHMARK(BM_GroupedMenuFill)->Unit(benchmark::kMicrosecond);

}  // namespace
