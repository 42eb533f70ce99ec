// A plug-in object for the engine's tests, and a scripted host to run it in.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/engine/host/synth.h"
#include "framework/engine/instruments/fx_send.h"
#include "framework/engine/instruments/instrument.h"
#include "framework/engine/voices/tone.h"

namespace synth_test {

// What the scripted host answers and what it saw. One host per test; the
// callback finds it through a process-wide pointer set by the fixture.
struct ScriptedHost {
    // Room for what a test records, so the audio thread never allocates here.
    ScriptedHost() {
        pinQueries.reserve(64);
        midiSent.reserve(256);
    }
    std::string product = "Test Host";
    std::string vendor = "Test Vendor";
    int vendorVersion = 42;
    bool suppliesIdle = true;
    int wantMidiCalls = 0;
    int numOutputsAtLastChange = -1;
    int displayUpdates = 0;
    // Answered to time-info requests (none while null).
    vst2::VstTimeInfo* timeInfo = nullptr;
    // Output pins the host reports unconnected (or every pin), and the pins
    // it was asked about.
    std::set<int> unconnectedPins;
    bool allPinsUnconnected = false;
    std::vector<int> pinQueries;
    // MIDI the plug-in sent (four bytes each) and the size its last event said.
    std::vector<std::array<uint8_t, 4>> midiSent;
    int midiEventBytes = 0;
};

void useHost(ScriptedHost* host);
intptr_t scriptedHostCallback(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                              void* ptr, float opt);

// A test fixture (over Base) that installs a fresh scripted host for each test
// and removes it afterwards.
template <typename Base = ::testing::Test>
class WithScriptedHost : public Base {
protected:
    void SetUp() override { useHost(&host); }
    void TearDown() override { useHost(nullptr); }
    ScriptedHost host;
};

// The instrument's sizes for an 8 + 8 build.
SynthCounts instrumentCounts();

// A millisecond clock that moves only when the test moves it, for the
// engine's own time keeping: a test then sees a second pass, or not pass,
// whatever the machine's speed. Read by the idle timer's thread too.
struct SteppedClock {
    static uint32_t read() { return now.load(); }
    static void advance(uint32_t ms) { now.fetch_add(ms); }
    static inline std::atomic<uint32_t> now{0};
};

// A Synth that opens the way the instrument does and records its hooks.
class TestSynth : public Synth {
public:
    TestSynth(vst2::HostCallback host, const SynthCounts& counts) : Synth(host, counts) {}
    // Closed first, as a host's effClose does: the idle timer must not call
    // into this object while it is being taken apart.
    ~TestSynth() override { close(); }

    void open() override {
        if (allocated()) return;
        Synth::open();
        setAllocated(isAllocated());
        // The tests drive the idle path themselves.
        setIdleWatchdog(false);
    }
    void onResume() override {
        ++resumeHooks;
        depthInOnResume = hostCallDepth();
    }
    // Counts the bindings and runs the test's hook inside each (on the
    // audio thread, before the block renders).
    void bindOutputBuses() override {
        ++bindings;
        if (onBindOutputs) onBindOutputs();
    }
    // The render seam: counts the render steps of ready blocks and runs the
    // test's hook inside each (on the audio thread).
    void renderReadyBlock(float** /*outputs*/, int32_t /*frames*/) override {
        renderSteps.fetch_add(1);
        if (onRenderStep) onRenderStep();
    }
    // The next block negotiates the outputs again, as after a bank load.
    void forgetNegotiation() { setOutputsNegotiated(false); }
    void enableWatchdog() { setIdleWatchdog(true); }
    void initPartPrograms(int first, int end) override { partProgramRange = {first, end}; }
    void loadDefaults() override {
        ++defaultLoads;
        Synth::loadDefaults();
    }

    std::vector<Instrument_c*>& parts() { return partArray(); }
    std::vector<FxSend_c*>& fxParts() { return fxPartArray(); }
    std::vector<Tone_c*>& voices() { return voiceArray(); }

    int resumeHooks = 0;
    int depthInOnResume = -1;
    int bindings = 0;
    int defaultLoads = 0;
    std::vector<int> partProgramRange;
    std::atomic<int> renderSteps{0};
    std::function<void()> onRenderStep;
    std::function<void()> onBindOutputs;
};

// Fills every part and fx part slot of an open synth and negotiates its
// outputs, so that it renders once its sample rate is valid and no load is in
// progress. The slots are emptied again when this goes.
class ReadyParts {
public:
    explicit ReadyParts(TestSynth& synth);
    ~ReadyParts();
    ReadyParts(const ReadyParts&) = delete;
    ReadyParts& operator=(const ReadyParts&) = delete;

private:
    TestSynth& synth_;
    std::vector<std::unique_ptr<Instrument_c>> parts_;
    std::unique_ptr<FxSend_c[]> fxParts_;
};

// A fixture over an opened synth of type S (default-constructible, on the
// scripted host) with every part slot filled, at 44.1 kHz and resumed.
template <typename S>
class ReadySynthTest : public WithScriptedHost<> {
protected:
    void SetUp() override {
        WithScriptedHost::SetUp();
        synth.open();
        ready = std::make_unique<ReadyParts>(synth);
        synth.setSampleRate(44100.0f);
        synth.resume();
    }
    void TearDown() override {
        ready.reset();
        WithScriptedHost::TearDown();
    }
    // One block of 64 frames into buffers of every channel, so that the
    // engine counts audio as rendered and runs what was queued for it.
    void renderOnce() {
        std::vector<std::vector<float>> buffers(synth.channelCount(), std::vector<float>(64));
        std::vector<float*> outputs;
        for (auto& b : buffers) outputs.push_back(b.data());
        synth.processReplacing(nullptr, outputs.data(), 64);
    }

    S synth;
    std::unique_ptr<ReadyParts> ready;
};

}  // namespace synth_test
