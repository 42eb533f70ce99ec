// The press loops: one poll of a knob's drag (pointer, buttons, mapping,
// listener, the frame's idle), and the CPU a held pad takes when the window
// paces its idle work at 10 ms, as a share of one core.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "gui/widgets/buttons/c_trigger_pad.h"
#include "gui/widgets/continuous/c_knob_vx.h"
#include "platform/gui/c_frame.h"

using namespace vintrel::gui;

namespace {

// Holds the left button for a number of pumps, the pointer rising a pixel
// each; with a pace, each pump sleeps that long in real time.
class HeldInput : public InputSource {
public:
    CPoint pointer() override { return {20, 20 - pumps_ % 100}; }
    int32_t buttons() override { return pumps_ < held_ ? kLButton : 0; }
    void pump() override {
        ++pumps_;
        if (pace_.count() > 0) std::this_thread::sleep_for(pace_);
    }
    uint32_t nowMs() override { return 0; }
    void sleepMs(uint32_t) override {}
    void hold(int64_t pumps) {
        held_ = pumps;
        pumps_ = 0;
    }
    std::chrono::milliseconds pace_{0};

private:
    int64_t held_ = 0;
    int64_t pumps_ = 0;
};

class CountingListener : public CControlListenerVx {
public:
    void valueChanged(CDrawContext*, CControl* control) override { control->getValue(); }
    void controlClicked(CDrawContext*, CControl*, bool) override {}
};

class NoteSink : public SynthAccess_i {
public:
    int getParameterMin(int) const override { return 0; }
    int getParameterMax(int) const override { return 0; }
    int getParameterDecimals(int) const override { return 0; }
    const char* getParameterItemText(int) const override { return nullptr; }
    int getParameterKind(int) const override { return 0; }
    int getIntParameter(int) const override { return 0; }
    void getParameterDisplayText(int, char* out, int) override { out[0] = 0; }
    bool handleOpcode(int, int, int, void*) override { return true; }
    TransportPart_i* getTransportPart(int) const override { return nullptr; }
};

constexpr int64_t kPollsPerGesture = 1000;

void BM_KnobDragPoll(benchmark::State& state) {
    HeldInput input;
    CountingListener listener;
    CFrame* frame = new CFrame(CRect(0, 0, 200, 200), nullptr, nullptr);
    frame->setInputSource(&input);
    auto* knob = new CKnobVx(CRect(0, 0, 40, 40), &listener, 1, nullptr, nullptr, 300, 0);
    knob->setCircularDrag(false);
    frame->addView(knob);
    for (auto _ : state) {
        input.hold(kPollsPerGesture);
        frame->mouseDown({20, 20}, kLButton);
    }
    state.SetItemsProcessed(state.iterations() * kPollsPerGesture);
    frame->setInputSource(nullptr);
    frame->forget();
}
BENCHMARK(BM_KnobDragPoll)->Unit(benchmark::kMicrosecond);

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One second of a held pad; the counter is the CPU share of one core.
void BM_HeldPadCpu(benchmark::State& state) {
    HeldInput input;
    input.pace_ = std::chrono::milliseconds(10);
    NoteSink synth;
    CFrame* frame = new CFrame(CRect(0, 0, 200, 200), nullptr, nullptr);
    frame->setInputSource(&input);
    frame->addView(new CTriggerPad(CRect(0, 0, 66, 66), nullptr, 4875, nullptr, &synth));
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        input.hold(100);
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        frame->mouseDown({20, 20}, kLButton);
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["cpuShare"] = wall > 0 ? cpu / wall : 0;
    frame->setInputSource(nullptr);
    frame->forget();
}
BENCHMARK(BM_HeldPadCpu)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
