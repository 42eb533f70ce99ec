// Loading a loop slot: the loop's file into zone 0 of its 64 sets (shared
// data for a WAV, one render per set for a REX file of our test library),
// the slicing (analysis or the REX slice list), every set given its slice,
// and the groove written. A 2-second stereo loop at 44.1 kHz of 16 slices,
// in ms per load.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/parts/part_engine.h"
#include "platform/os/file_system.h"
#include "platform/os/temp_folder.h"
#include "platform/rex/rex_share.h"
#include "sound/sources/pool/rex_info.h"
#include "sound/sources/pool/wave_ram2.h"
#include "sound/sources/samples/sample_writers.h"
#include "sound/sources/slicing/slice_display_data.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "tests/support/rex/test_rex_file.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 2 * kRate;
constexpr int kSlices = 16;

class NoGroove : public SliceGroove_i {
public:
    void clearEvents() override {}
    void addEvent(int, int, int, int, int) override {}
    void alignEvents() override {}
    void setLoopBars(int) override {}
};

class NoOwner : public LoopSlicerOwner_i {
public:
    void resetSliceGroups(int) override {}
    void refreshEditor() override {}
};

// Hands the REX slice list to the slicer, as the instrument does, so that a
// REX load is timed through its slicing and groove like a WAV load.
class RexForwarder : public PartEngine_i {
public:
    void notifyBlockMembers(int, int, Part_c*, int) override {}
    void patchRoutePart(Part_c*, int) override {}
    void handleEditorData(int, PSUData_i* payload) override {
        auto* rex = dynamic_cast<Tool::Rex::Info_c*>(payload);
        if (rex != nullptr && slicer != nullptr && rex->set == slicer->getFirstSet())
            slicer->setRexInfo(*rex);
    }
    WaveSlicer_c* slicer = nullptr;
};

std::string loopWav(const std::string& folder) {
    std::vector<float> left(kFrames), right(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const int inSlice = i % (kFrames / kSlices);
        const float t = static_cast<float>(inSlice) / kRate;
        left[i] = right[i] = 0.8f * std::exp(-t / 0.05f) * std::sin(2.0f * 3.14159265f * 90.0f * t);
    }
    const std::string path = folder + "/bench-loop.wav";
    writeWav24(path.c_str(), {left.data(), right.data(), kFrames, 2, kRate});
    return path;
}

std::string loopRex(const std::string& folder) {
    const std::string path = folder + "/bench-loop.rx2";
    const std::string bytes =
        test_rex::build(test_rex::loop(std::vector<int32_t>(kSlices, kFrames / kSlices)));
    vintrel::os::writeNewFile(path.c_str(), bytes.data(), bytes.size());
    return path;
}

void loadSlot(benchmark::State& state, bool rex) {
    ::setenv(vintrel::rex::kRexLibraryVariable, VINTREL_TEST_REX_LIBRARY, 1);
    if (vintrel::rex::processRexShare().acquire() != vintrel::rex::kRexOk) {
        state.SkipWithError("the test REX library did not load");
        return;
    }
    const std::string folder = vintrel::os::privateTempFolder();
    const std::string path = rex ? loopRex(folder) : loopWav(folder);
    RexForwarder engine;
    auto pool = std::make_unique<WaveRAM2_c>();
    pool->setAskForMissing(false);
    pool->setRexAvailable(true);
    pool->setIntegrateSamples(false);
    NoGroove groove;
    NoOwner owner;
    SliceDisplayData_c display(&owner);
    WaveSlicer_c slicer;
    slicer.init(WaveSlicer_c::kFirstLoopSet, pool.get(), &display, &groove, 10);
    engine.slicer = &slicer;
    pool->attachSynth(&engine, nullptr);
    for (auto _ : state) {
        // Each load replaces the one before, as choosing another loop does.
        slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, path.c_str());
    }
    state.counters["slices"] = slicer.getSliceCount();
    vintrel::rex::processRexShare().release();
    vintrel::os::removeFile(path.c_str());
}

void BM_LoadLoopSlotFromWav(benchmark::State& state) {
    loadSlot(state, false);
}
BENCHMARK(BM_LoadLoopSlotFromWav)->Unit(benchmark::kMillisecond);

void BM_LoadLoopSlotFromRex(benchmark::State& state) {
    loadSlot(state, true);
}
BENCHMARK(BM_LoadLoopSlotFromRex)->Unit(benchmark::kMillisecond);

}  // namespace
