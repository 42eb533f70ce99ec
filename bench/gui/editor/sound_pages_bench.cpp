// The sound editing pages of the open window, headless, each over a sample
// a minute long (16-bit mono at 44.1 kHz): the whole window redrawn on a send
// page and on a loop page, and one step of the amplitude envelope's release
// slider redrawn by the next idle together with the sample display that
// draws the envelope - the pad's (362 columns) and the loop's (827 columns).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/support/private_settings.h"
#include "gui/editor/loops/loop_sample_display.h"
#include "gui/skin/skin.h"
#include "gui/widgets/waveforms/c_sample_display_kq.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/c_view_container.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/sound/sources/samples/sample_file_builder.h"

namespace {

using editor_bench::EditedInstrument;
using vintrel::gui::CSampleDisplayKQ_c;

const bench::PrivateSettings kSettings("vintrel-sound-pages-bench");

constexpr int kRate = 44100;
constexpr int kSampleFrames = 60 * kRate;
constexpr int kEditMode = 4500;
constexpr int kEditPage = 4497;
constexpr int kBrowserState = 5514;
constexpr int kSampleBrowser = 5565;
constexpr int kSampleDisplayShown = 5229;
constexpr int kPadDisplay = 5239;
constexpr int kPadRelease = 11;   // "Env Amp Release" of the pad block
constexpr int kLoopRelease = 91;  // the same slider of the loop slice block
constexpr int kLoop = 0;

// A minute of a tone that decays every half second, so that the waveform and
// the envelope mask both have something to draw in every column.
void writeMinuteWav(const std::string& path) {
    std::vector<int16_t> samples(kSampleFrames);
    for (int i = 0; i < kSampleFrames; ++i) {
        const int level = 20000 * (kRate / 2 - i % (kRate / 2)) / (kRate / 2);
        samples[i] = static_cast<int16_t>((i % 100) < 50 ? level : -level);
    }
    std::ofstream(path, std::ios::binary) << sample_fixtures::wavOf(samples, 1, kRate);
}

// The open window with the minute in pad 0's first zone (the zone the pad
// page's display shows) and in loop 0.
class SoundPages : public benchmark::Fixture {
public:
    void SetUp(benchmark::State& state) override {
        vintrel::skin::installSkin();
        const std::string wav = kSettings.folder + "/minute.wav";
        writeMinuteWav(wav);
        edited = new EditedInstrument;
        Vintrel_c& vintrel = *edited->instrument;
        vintrel.samplePool().setText(
            0, pool_layout::zoneParameter(0, pool_layout::kCmdLoadFilename), wav.c_str());
        vintrel.plainState().displayedZone = 0;
        vintrel.plainState().displayedZoneSample = vintrel.samplePool().getZone(0, 0);
        vintrel.loopSlicer(kLoop).setText(0, WaveSlicer_c::kCmdLoadFilename, wav.c_str());
        if (!vintrel.plainState().displayedZoneSample || !vintrel.loopSlicer(kLoop).hasSample())
            state.SkipWithError("the minute did not load");
        if (!edited->editor->open(nullptr)) state.SkipWithError("the editor did not open");
    }
    void TearDown(benchmark::State&) override {
        delete edited;
        edited = nullptr;
    }
    void show(const std::vector<std::pair<int, int>>& values) {
        for (auto [id, value] : values) edited->instrument->setIntParameter(id, value);
        edited->editor->requestFullRefresh();
        edited->editor->idle();
        edited->editor->getFrame()->redrawAll();
    }
    void showSendPage() { show({{kEditMode, 1}, {kEditPage, 0}}); }
    void showLoopPage() {
        show({{kEditMode, 0}, {kEditPage, 3 + kLoop}, {kBrowserState, 0}, {kSampleBrowser, 0}});
    }
    void showPadDisplay() {
        show({{kEditMode, 0}, {kEditPage, 0}, {kBrowserState, 0}, {kSampleDisplayShown, 1}});
    }
    // Whether each container up from the view lists it, up to the window.
    bool inWindow(const vintrel::gui::CView* view) const {
        const vintrel::gui::CView* child = view;
        while (const vintrel::gui::CViewContainer* parent = child->getParentView()) {
            if (!parent->isChild(child)) return false;
            if (parent == edited->editor->getFrame()) return true;
            child = parent;
        }
        return false;
    }
    // The display bound from `tag`, when it is in the window and drew the
    // minute over `columns` columns.
    CSampleDisplayKQ_c* shownDisplay(int tag, int columns) {
        auto* display = dynamic_cast<CSampleDisplayKQ_c*>(edited->editor->controlSlot(tag).control);
        if (!display || !inWindow(display)) return nullptr;
        if (display->getWidth() != columns || display->getFramesPerColumn() <= 0) return nullptr;
        return display;
    }
    // Steps the slider between two values; each step's idle redraws the
    // slider and the display, which is marked dirty as the envelope it
    // draws changed.
    void envelopeSteps(benchmark::State& state, int slider, CSampleDisplayKQ_c* display) {
        if (!display) {
            state.SkipWithError("the sample display is not shown");
            return;
        }
        int value = 0;
        for (auto _ : state) {
            value = value == 20 ? 90 : 20;
            edited->instrument->setIntParameter(slider, value);
            edited->editor->parameterChanged(slider, 0);
            display->invalid();
            edited->editor->idle();
        }
        state.counters["columns"] = display->getWidth();
        state.SetItemsProcessed(state.iterations());
    }
    EditedInstrument* edited = nullptr;
};

BENCHMARK_DEFINE_F(SoundPages, SendPageRender)(benchmark::State& state) {
    showSendPage();
    for (auto _ : state) edited->editor->getFrame()->redrawAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(SoundPages, SendPageRender)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SoundPages, LoopPageRender)(benchmark::State& state) {
    showLoopPage();
    if (!shownDisplay(vintrel::gui::loopDisplayTag(kLoop), 827))
        state.SkipWithError("the loop display does not show the minute");
    for (auto _ : state) edited->editor->getFrame()->redrawAll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_REGISTER_F(SoundPages, LoopPageRender)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(SoundPages, PadEnvelopeStep)(benchmark::State& state) {
    showPadDisplay();
    envelopeSteps(state, kPadRelease, shownDisplay(kPadDisplay, 362));
}
BENCHMARK_REGISTER_F(SoundPages, PadEnvelopeStep)->Unit(benchmark::kMicrosecond);

BENCHMARK_DEFINE_F(SoundPages, LoopEnvelopeStep)(benchmark::State& state) {
    showLoopPage();
    envelopeSteps(state, kLoopRelease, shownDisplay(vintrel::gui::loopDisplayTag(kLoop), 827));
}
BENCHMARK_REGISTER_F(SoundPages, LoopEnvelopeStep)->Unit(benchmark::kMicrosecond);

}  // namespace
