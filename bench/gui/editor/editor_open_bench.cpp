// The drum machine editor's window, opened headless and closed: the first
// open in the process (skin images decoded, memory touched for the first
// time) and later ones, each timed alone (ms), with the resident memory an
// open adds and the number of controls it built over every page; and the
// close that releases the pages.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <unordered_set>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/support/private_settings.h"
#include "bench/support/resident_memory.h"
#include "gui/skin/skin.h"
#include "gui/widgets/base/c_modul_frame_vx.h"
#include "platform/gui/c_control.h"
#include "platform/gui/c_frame.h"

namespace {

using Clock = std::chrono::steady_clock;
using editor_bench::EditedInstrument;

const bench::PrivateSettings kSettings("vintrel-editor-open-bench");

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

using bench::residentBytes;
using vintrel::gui::CControl;
using vintrel::gui::CView;
using vintrel::gui::CViewContainer;

void collectControls(const CView* view, std::unordered_set<const CView*>& controls) {
    if (dynamic_cast<const CControl*>(view)) controls.insert(view);
    if (auto* container = dynamic_cast<const CViewContainer*>(view))
        for (int32_t i = 0; i < container->getNbViews(); ++i)
            collectControls(container->getView(i), controls);
}

// The controls of the window and of every page, shown or not, each once.
size_t controlCount(const vintrel::gui::VintrelEditor_c& editor) {
    std::unordered_set<const CView*> controls;
    collectControls(editor.getFrame(), controls);
    for (int32_t i = 0; i < vintrel::gui::SynthEditor_c::kSubFrames; ++i)
        if (const CView* page = editor.getSubFrame(i)) collectControls(page, controls);
    return controls.size();
}

enum class Phase { Open, Close };

// One instrument for the run; each iteration opens its window and closes it,
// timing one of the two, and reports the resident growth of the last open.
void windowPhase(benchmark::State& state, Phase timed) {
    vintrel::skin::installSkin();
    EditedInstrument edited;
    double residentMiB = 0.0;
    size_t controls = 0;
    for (auto _ : state) {
        const long before = residentBytes();
        auto start = Clock::now();
        if (!edited.editor->open(nullptr)) {
            state.SkipWithError("the editor did not open");
            return;
        }
        double seconds = timed == Phase::Open ? secondsSince(start) : 0.0;
        residentMiB = static_cast<double>(residentBytes() - before) / (1024.0 * 1024.0);
        controls = controlCount(*edited.editor);
        start = Clock::now();
        edited.editor->close();
        if (timed == Phase::Close) seconds = secondsSince(start);
        state.SetIterationTime(seconds);
    }
    state.counters["resident_MiB"] = residentMiB;
    state.counters["controls"] = static_cast<double>(controls);
}

void BM_FirstOpen(benchmark::State& state) {
    windowPhase(state, Phase::Open);
}
void BM_Open(benchmark::State& state) {
    windowPhase(state, Phase::Open);
}
void BM_Close(benchmark::State& state) {
    windowPhase(state, Phase::Close);
}

// Registered first, so that it runs on the process's fresh memory.
BENCHMARK(BM_FirstOpen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Close)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
