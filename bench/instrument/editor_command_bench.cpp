// The editor's heavier requests at their everyday size (ms each): a program
// change that loads a performance-set kit of 48 sampled pads (beside the
// same kit loaded straight from its file), and 30 sample files dropped on
// the zone page or assigned from the pad sample browser, filling all 30
// zones of a pad. Settings and files live in a private temporary folder,
// with no content root.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/pad_samples.h"
#include "bench/support/private_settings.h"
#include "framework/base/data/dragged_file_path.h"
#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/editing/headless_editor.h"
#include "instrument/vintrel.h"
#include "platform/vst2/owned_effect.h"

namespace {

constexpr int kDroppedFiles = 30;
constexpr int kFirstDropArea = 5096;
constexpr int kAssignToZones = 112;

const std::string& privateFolder() {
    static const bench::PrivateSettings settings("vintrel-editor-command-bench");
    return settings.folder;
}

// The editor object a window-less instance has: library kits load through
// the instrument's own kit loader; the pad browser's selection is given.
class BenchEditor : public HeadlessEditor_c {
public:
    explicit BenchEditor(Vintrel_c& instance) : instance_(instance) {}
    void loadKitFromLibrary(const Tool::Disk::Path_c& path) override { instance_.loadFile(path); }
    std::vector<std::string> getSelectedPadSamples() override { return selection; }
    std::vector<std::string> selection;

private:
    Vintrel_c& instance_;
};

BenchEditor& giveEditor(Vintrel_c& instance) {
    auto editor = std::make_unique<BenchEditor>(instance);
    BenchEditor& kept = *editor;
    instance.setEditorObject(std::move(editor));
    return kept;
}

std::string savedKit(Vintrel_c& instance) {
    const std::string kit = privateFolder() + "/bench.KQ_V_Kit";
    return instance.saveKitFile(kit.c_str(), false, true) ? kit : std::string();
}

void BM_LoadKitOf48SampledPadsFromItsFile(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = bench::sampledKit(privateFolder());
    const std::string kit = savedKit(*instance);
    if (kit.empty()) state.SkipWithError("not saved");
    for (auto _ : state) {
        if (instance->loadFile(kit.c_str()) == 0) state.SkipWithError("not loaded");
    }
}
BENCHMARK(BM_LoadKitOf48SampledPadsFromItsFile)->Unit(benchmark::kMillisecond);

// Two entries hold the kit and the changes alternate between them: a change
// to the entry loaded last loads nothing.
void BM_ProgramChangeLoadsAPerformanceSetKitOf48Pads(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = bench::sampledKit(privateFolder());
    giveEditor(*instance);
    const std::string kit = savedKit(*instance);
    if (kit.empty()) state.SkipWithError("not saved");
    instance->performanceSet()[1] = Tool::Disk::Path_c(kit.c_str());
    instance->performanceSet()[2] = Tool::Disk::Path_c(kit.c_str());
    int entry = 1;
    for (auto _ : state) {
        CmdRecord change;
        change.code = idle_command::kMidiPresetFile;
        change.second = static_cast<int16_t>(entry);
        instance->handleEvent(change);
        entry = 3 - entry;
    }
    if (!instance->samplePool().hasSamples(Vintrel_c::kPadCount - 1))
        state.SkipWithError("the last pad has no sample");
}
BENCHMARK(BM_ProgramChangeLoadsAPerformanceSetKitOf48Pads)->Unit(benchmark::kMillisecond);

std::vector<std::string> droppedFiles() {
    std::vector<std::string> files;
    for (int i = 0; i < kDroppedFiles; ++i) {
        files.push_back(privateFolder() + "/drop" + std::to_string(i) + ".wav");
        bench::writePadWav(files.back(), i);
    }
    return files;
}

// Pad 0 on velocity page 0 takes the files, emptied before each round.
template <typename Fill>
void fillThirtyZones(benchmark::State& state, Vintrel_c& instance, Fill fill) {
    instance.setCurrentPart(0);
    instance.soundSettings().setValue(0, VintrelGloIns_c::kVelocityZonePage, 0);
    for (auto _ : state) {
        state.PauseTiming();
        instance.samplePool().clearSet(0);
        state.ResumeTiming();
        fill();
    }
    const int loaded = instance.samplePool().countLoadedZones(0, false);
    state.counters["zones_loaded"] = loaded;
    if (loaded != kDroppedFiles) state.SkipWithError("the files did not fill the zones");
}

void BM_DropOf30SampleFiles(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = bench::sampledKit(privateFolder());
    const std::vector<std::string> files = droppedFiles();
    fillThirtyZones(state, *instance, [&] {
        DraggedFilePath_c drop("SampleDropArea", kFirstDropArea, files);
        instance->handleEditorData(-1, &drop);
    });
}
BENCHMARK(BM_DropOf30SampleFiles)->Unit(benchmark::kMillisecond);

void BM_AssignOf30SelectedSampleFiles(benchmark::State& state) {
    vst2::OwnedEffect<Vintrel_c> instance = bench::sampledKit(privateFolder());
    BenchEditor& editor = giveEditor(*instance);
    editor.selection = droppedFiles();
    instance->plainState().sampleBrowserButton = 0;
    fillThirtyZones(state, *instance,
                    [&] { instance->handleOpcode(kAssignToZones, 0, 0, nullptr); });
}
BENCHMARK(BM_AssignOf30SelectedSampleFiles)->Unit(benchmark::kMillisecond);

}  // namespace
