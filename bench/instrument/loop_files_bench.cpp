// Loop files of an opened 8 + 8 instrument: loading a saved loop into a slot
// (the file checked whole, the slicer block and the slot's chunk applied,
// the loop's sample loaded and its slices rebuilt from the slice sounds) and
// saving a slot. A 2-second stereo loop at 44.1 kHz cut into 16 slices, in
// ms per load or save.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/private_settings.h"
#include "instrument/vintrel.h"
#include "platform/os/temp_folder.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/samples/sample_writers.h"
#include "tests/instrument/graph/test_vintrel.h"

namespace {

constexpr int kRate = 44100;
constexpr int kFrames = 2 * kRate;
constexpr int kSlices = 16;
constexpr int kSlot = 2;

const bench::PrivateSettings kSettings("vintrel-loop-files-bench");

std::string loopWav(const std::string& folder) {
    std::vector<float> left(kFrames), right(kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const float t = static_cast<float>(i % (kFrames / kSlices)) / kRate;
        left[i] = right[i] = 0.8f * std::exp(-t / 0.05f) * std::sin(2.0f * 3.14159265f * 90.0f * t);
    }
    const std::string path = folder + "/bench-loop.wav";
    writeWav24(path.c_str(), {left.data(), right.data(), kFrames, 2, kRate});
    return path;
}

// An opened instrument whose slot holds the sliced loop.
vst2::OwnedEffect<graph_test::TestVintrel> instrumentWithLoop(const std::string& folder) {
    auto instrument = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
    instrument->open();
    instrument->setSampleRate(static_cast<float>(kRate));
    instrument->setBlockSize(256);
    instrument->negotiate(8, 8);
    instrument->resume();
    instrument->samplePool().setAskForMissing(false);
    instrument->loopSlicer(kSlot).setText(0, WaveSlicer_c::kCmdLoadFilename,
                                          loopWav(folder).c_str());
    return instrument;
}

void BM_LoopFileLoad(benchmark::State& state) {
    const std::string folder = vintrel::os::privateTempFolder();
    auto instrument = instrumentWithLoop(folder);
    const std::string path = folder + "/bench.KQ_V_Loop";
    if (!instrument->loopSlicer(kSlot).hasSample() ||
        !instrument->saveLoopFile(kSlot, path.c_str(), false, false)) {
        state.SkipWithError("the loop was not saved");
        return;
    }
    for (auto _ : state) {
        if (!instrument->loadLoopFile(5, Tool::Disk::Path_c(path.c_str()))) {
            state.SkipWithError("the loop was not loaded");
            return;
        }
    }
    state.counters["slices"] = instrument->loopSlicer(5).getSliceCount();
}

void BM_LoopFileSave(benchmark::State& state) {
    const std::string folder = vintrel::os::privateTempFolder();
    auto instrument = instrumentWithLoop(folder);
    const std::string path = folder + "/bench.KQ_V_Loop";
    for (auto _ : state) {
        if (!instrument->saveLoopFile(kSlot, path.c_str(), false, false)) {
            state.SkipWithError("the loop was not saved");
            return;
        }
    }
}

BENCHMARK(BM_LoopFileLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoopFileSave)->Unit(benchmark::kMillisecond);

}  // namespace
