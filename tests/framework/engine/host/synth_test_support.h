// A plug-in object for the engine's tests, and a scripted host to run it in.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/engine/host/synth.h"

namespace synth_test {

// What the scripted host answers and what it saw. One host per test; the
// callback finds it through a process-wide pointer set by the fixture.
struct ScriptedHost {
    std::string product = "Test Host";
    std::string vendor = "Test Vendor";
    int vendorVersion = 42;
    bool suppliesIdle = true;
    int wantMidiCalls = 0;
    int numOutputsAtLastChange = -1;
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

// A Synth that opens the way the instrument does and records its hooks.
class TestSynth : public Synth {
public:
    TestSynth(vst2::HostCallback host, const SynthCounts& counts) : Synth(host, counts) {}

    void open() override {
        if (allocated()) return;
        Synth::open();
        setAllocated(isAllocated());
    }
    void onResume() override {
        ++resumeHooks;
        depthInOnResume = hostCallDepth();
    }
    void bindOutputBuses() override { ++bindings; }
    void initPartPrograms(int first, int end) override { partProgramRange = {first, end}; }

    std::vector<Part_c*>& parts() { return partArray(); }
    std::vector<Part_c*>& fxParts() { return fxPartArray(); }
    std::vector<PartGroup_c*>& voices() { return voiceArray(); }

    int resumeHooks = 0;
    int depthInOnResume = -1;
    int bindings = 0;
    std::vector<int> partProgramRange;
};

}  // namespace synth_test
