// The pad librarian's list in the open window (headless) over a generated
// library of 16,000 pads: a reset that lists them all, with the rows built
// for a list that had none and with the rows already there, each to the end
// of the idle that redraws the list; one wheel notch and its redraw; the
// current pad switched among the 51 pad lists, each holding every pad; and
// the share of one core that a row dragged over pad 12's trigger takes while
// it is held there for two seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <memory>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/gui/editor/generated_library.h"
#include "bench/support/private_settings.h"
#include "gui/editor/librarian/librarian_gui_item.h"
#include "gui/editor/librarian/librarian_pages.h"
#include "gui/skin/skin.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/input_source.h"
#include "platform/os/clock.h"

namespace {

using editor_bench::EditedInstrument;
using namespace vintrel::gui;

const bench::PrivateSettings kSettings("vintrel-librarian-list-bench");

constexpr int kEditPage = 4497;
constexpr int kBrowserState = 5514;
constexpr int kPadLibrarian = 2;
constexpr int kPadLists = 51;
constexpr int kPadSearchName = 88;
constexpr int kPad12Trigger = 4875 + 12;
constexpr float kOneNotchDown = -1.0f;
constexpr uint32_t kHeldMs = 2000;

// The editor open on pad page 0 with the pad librarian shown and every pad
// of the generated library in its engine.
struct PadLibrarianWindow {
    PadLibrarianWindow() {
        vintrel::skin::installSkin();
        editor_bench::fillPads(*edited.editor);
        opened = edited.editor->open(nullptr);
        if (!opened) return;
        edited.change(kEditPage, 0);
        edited.change(kBrowserState, kPadLibrarian);
    }
    ~PadLibrarianWindow() {
        if (opened) edited.editor->close();
    }
    LibrarianPageLists::PadList& list() { return *edited.editor->librarianPageLists().pad; }
    // Lists a search's tenth of the pads, so that the next reset changes the list.
    void searchSnares(int list) {
        edited.instrument->soundSettings().setText(list, kPadSearchName, "snare");
        edited.editor->searchPads(list, true);
    }
    void resetAndShow(int list) {
        edited.editor->resetPadSearch(list);
        edited.editor->idle();
    }
    EditedInstrument edited;
    bool opened = false;
};

bool skipped(benchmark::State& state, const PadLibrarianWindow& window) {
    if (window.opened) return false;
    state.SkipWithError("the editor did not open");
    return true;
}

// A fresh window's list has no rows: the reset builds 16,000.
void firstPadReset(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto window = std::make_unique<PadLibrarianWindow>();
        if (skipped(state, *window)) return;
        window->searchSnares(0);
        window->edited.editor->idle();
        state.ResumeTiming();
        window->resetAndShow(0);
        state.PauseTiming();
        state.counters["rows"] = window->list().getItemCount();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstPadReset)->Iterations(3)->Unit(benchmark::kMillisecond);

PadLibrarianWindow& shared() {
    static PadLibrarianWindow window;
    return window;
}

void padReset(benchmark::State& state) {
    PadLibrarianWindow& window = shared();
    if (skipped(state, window)) return;
    for (auto _ : state) {
        state.PauseTiming();
        window.searchSnares(0);
        window.edited.editor->idle();
        state.ResumeTiming();
        window.resetAndShow(0);
    }
    state.counters["rows"] = window.list().getItemCount();
}
BENCHMARK(padReset)->Unit(benchmark::kMillisecond);

// Notches down and up in turn, so the list never reaches its end.
void wheelNotch(benchmark::State& state) {
    PadLibrarianWindow& window = shared();
    if (skipped(state, window)) return;
    window.resetAndShow(0);
    LibrarianPageLists::PadList& list = window.list();
    const CRect r = list.getViewSize();
    const CPoint inside = list.getParentView()->localToFrame({r.left + 100, r.top + 100});
    CFrame& frame = *window.edited.editor->getFrame();
    const int32_t top = list.getScrollOffset();
    frame.wheel(inside, kOneNotchDown);
    state.counters["notch_px"] = top - list.getScrollOffset();
    if (list.getScrollOffset() == top) {
        state.SkipWithError("the wheel does not scroll the list");
        return;
    }
    float notch = -kOneNotchDown;
    for (auto _ : state) {
        frame.wheel(inside, notch);
        window.edited.editor->idle();
        notch = -notch;
    }
    state.counters["rows"] = list.getItemCount();
}
BENCHMARK(wheelNotch)->Unit(benchmark::kMicrosecond);

// Each iteration makes the next of the 51 lists the shown one and redraws it.
void switchPadList(benchmark::State& state) {
    PadLibrarianWindow& window = shared();
    if (skipped(state, window)) return;
    for (int list = 0; list < kPadLists; ++list) window.edited.editor->resetPadSearch(list);
    window.edited.editor->idle();
    int list = 0;
    for (auto _ : state) {
        list = (list + 1) % kPadLists;
        window.edited.editor->showPadList(list, false);
        window.edited.editor->idle();
    }
    state.counters["rows"] = window.list().getItemCount();
}
BENCHMARK(switchPadList)->Unit(benchmark::kMicrosecond);

// The left button held on a row, the pointer over pad 12's trigger until
// `heldMs` of the real clock passed, then back on the row and let go (no
// drop): the press loop's passes and idles run and sleep as in a window.
class HeldDrag : public InputSource {
public:
    HeldDrag(CPoint row, CPoint target) : row_(row), target_(target) {}
    void start() { startMs_ = vintrel::os::clockMs(); }
    CPoint pointer() override { return elapsed() < kHeldMs ? target_ : row_; }
    int32_t buttons() override { return elapsed() < kHeldMs + 50 ? kLButton : 0; }
    void pump() override {}
    uint32_t nowMs() override { return vintrel::os::clockMs(); }
    void sleepMs(uint32_t ms) override { vintrel::os::sleepMs(ms); }

private:
    uint32_t elapsed() { return vintrel::os::clockMs() - startMs_; }
    CPoint row_, target_;
    uint32_t startMs_ = 0;
};

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

CPoint centreInFrame(const CView& view) {
    const CRect r = view.getViewSize();
    return view.localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
}

void draggedRowCpu(benchmark::State& state) {
    PadLibrarianWindow& window = shared();
    if (skipped(state, window)) return;
    window.resetAndShow(0);
    const CView* trigger = window.edited.editor->controlSlot(kPad12Trigger).control;
    GUI::LibrarianGUIItem_c* row = window.list().rowAt(2);
    if (!trigger || !row) {
        state.SkipWithError("no row or no trigger");
        return;
    }
    const CRect r = row->getViewSize();
    const CPoint onRow = row->localToFrame({r.left + 120, r.top + r.height() / 2});
    HeldDrag input(onRow, centreInFrame(*trigger));
    CFrame& frame = *window.edited.editor->getFrame();
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        frame.setInputSource(&input);
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        input.start();
        frame.mouseDown(onRow, kLButton);
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        frame.setInputSource(nullptr);
    }
    state.counters["core_percent"] = wall > 0 ? 100.0 * cpu / wall : 0;
}
BENCHMARK(draggedRowCpu)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
