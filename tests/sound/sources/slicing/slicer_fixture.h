// A loop slicer bound to loop slot 0 of a fresh pool that renders REX files
// through our own test library, with doubles of the groove player and the
// instrument, and an engine double that hands REX slice lists to the slicer
// as the instrument does.
#pragma once

#include <cmath>
#include <vector>

#include "sound/sources/slicing/slice_display_data.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "tests/sound/sources/pool/rex_pool_fixture.h"
#include "tests/sound/sources/slicing/slicing_test_support.h"

namespace slicer_fixtures {

struct GrooveEvent {
    int ticks, status, channel, key, velocity;
    bool operator==(const GrooveEvent&) const = default;
};

class RecordingGroove : public SliceGroove_i {
public:
    void clearEvents() override { events.clear(); }
    void addEvent(int ticks, int status, int channel, int key, int velocity) override {
        events.push_back({ticks, status, channel, key, velocity});
    }
    void alignEvents() override { ++alignments; }
    void setLoopBars(int bars) override { loopBars = bars; }

    std::vector<GrooveEvent> events;
    int alignments = 0;
    int loopBars = -1;
};

class RecordingOwner : public LoopSlicerOwner_i {
public:
    void resetSliceGroups(int loop) override { groupResets.push_back(loop); }
    void refreshEditor() override { ++refreshes; }

    std::vector<int> groupResets;
    int refreshes = 0;
};

// Hands every REX slice list to the slicer, as the instrument does.
class ForwardingEngine : public pool_fixtures::RecordingEngine {
public:
    void handleEditorData(int index, PSUData_i* payload) override {
        RecordingEngine::handleEditorData(index, payload);
        auto* rex = dynamic_cast<Tool::Rex::Info_c*>(payload);
        if (rex != nullptr && slicer != nullptr && rex->set == slicer->getFirstSet()) {
            slicer->setRexInfo(*rex);
            slicer->setAskBeforeReslice(true);
        }
    }
    WaveSlicer_c* slicer = nullptr;
};

class SlicerFixture : public pool_fixtures::RexPoolFixture {
protected:
    static constexpr int kFirst = 51;

    void SetUp() override {
        RexPoolFixture::SetUp();
        pool->attachSynth(&forwarding, nullptr);
        forwarding.slicer = &slicer;
        slicer.init(kFirst, pool.get(), &display, &groove, 10);
    }

    int slicerValue(int param) const { return slicer.getValue(0, param); }
    // Loads a loop file the way the instrument does: its path into "Cmd Load Filename".
    void loadLoop(const std::string& path) {
        slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, path.c_str());
    }
    // A mono 16-bit WAV of `samples` (-1..1).
    static std::string wavOfFloats(const std::vector<float>& samples, uint32_t rate = 44100) {
        std::vector<int16_t> pcm;
        for (float s : samples) pcm.push_back(static_cast<int16_t>(std::lround(s * 32000.0f)));
        return pool_fixtures::wavOf(pcm, 1, rate);
    }

    ForwardingEngine forwarding;
    RecordingGroove groove;
    RecordingOwner owner;
    SliceDisplayData_c display{&owner};
    pool_fixtures::ScriptedPresenter presenter;
    WaveSlicer_c slicer;
};

}  // namespace slicer_fixtures
