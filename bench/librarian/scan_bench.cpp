// Content scan costs over a generated content root: 16,000 pad, 3,200 loop
// and 640 kit files of 2 KiB each and 20 style folders of 100 grooves, with
// item makers that read each file whole (the instrument's makers load it).
// Three openings: a first scan without caches (describes every file and
// writes the caches), the first scan of a new process with current caches
// (lists, reads and reconciles, describes nothing) and a later instance's
// scan (reads the caches). Each includes the MIDI groove scan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "librarian/cache/cache_files.h"
#include "librarian/scan/content_scan.h"
#include "tests/librarian/scan/scan_host_double.h"
#include "tests/platform/os/scoped_test_env.h"

namespace {

using namespace Tool::Search;

constexpr int kPads = 16000;
constexpr int kLoops = 3200;
constexpr int kKits = 640;
constexpr int kStyles = 20;
constexpr int kGroovesPerStyle = 100;
constexpr int kLibraryFiles = kPads + kLoops + kKits;

void writeFiles(const std::string& folder, const char* stem, const char* extension, int count) {
    std::filesystem::create_directories(folder);
    const std::string bytes(2048, 'k');
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof(name), "/%s %05d.%s", stem, i, extension);
        vintrel::testing::writeFileText(folder + name, bytes);
    }
}

// The generated root, made once per run and removed at its end.
struct ContentTree {
    ContentTree() {
        const std::string root = folder.path() + "/";
        host.folders = {(root + "KQ V Pads").c_str(), (root + "KQ V Loops").c_str(),
                        (root + "KQ V Kits").c_str(), (root + "KQ V MIDI").c_str()};
        writeFiles(host.folders.pads.c_str(), "pad", "KQ_V_Pad", kPads);
        writeFiles(host.folders.loops.c_str(), "loop", "KQ_V_Loop", kLoops);
        writeFiles(host.folders.kits.c_str(), "kit", "KQ_V_Kit", kKits);
        for (int style = 0; style < kStyles; ++style) {
            const std::string styleFolder =
                std::string(host.folders.midi.c_str()) + "/Style " + std::to_string(style);
            writeFiles(styleFolder, "Groove (120)", "mid", kGroovesPerStyle);
        }
    }
    void removeCaches() const {
        for (const auto* folder : {&host.folders.pads, &host.folders.loops, &host.folders.kits}) {
            std::filesystem::remove(std::string(folder->c_str()) + "/" + kCacheFileName);
        }
    }
    vintrel::testing::TempFolder folder;
    librarian_testing::ScanHostDouble host;
};

ContentTree& tree() {
    static ContentTree made;
    return made;
}

// One plug-in library's process-wide records.
struct Process {
    ~Process() {
        // The benchmark measures the scans, not the writes at unload.
        for (LibrarianKindGlobals* kind : {&kit, &loop, &midi, &pad})
            kind->cacheStore.handOver({}, "");
    }
    Lock_c contentScanLock, midiScanLock;
    LibraryScanState state;
    LibrarianKindGlobals kit, loop, midi, pad;
    LibraryScanShared shared() { return {contentScanLock, midiScanLock, state}; }
};

struct Instance {
    explicit Instance(Process& process)
        : pad(kPadEngineLists, process.pad),
          loop(kLoopEngineLists, process.loop),
          kit(kKitEngineLists, process.kit),
          midi(kMidiEngineLists, process.midi) {}
    PadEngine pad;
    LoopEngine loop;
    KitEngine kit;
    MidiEngine midi;
};

// An opened instrument's scan. The instance outlives it: its end (handing
// the items to the stores) is no part of an opening.
std::unique_ptr<Instance> open(Process& process) {
    auto instance = std::make_unique<Instance>(process);
    scanContent(tree().host, {instance->pad, instance->loop, instance->kit, instance->midi},
                process.shared());
    return instance;
}

double itemsOf(const Instance& instance) {
    return static_cast<double>(instance.pad.items().size() + instance.loop.items().size() +
                               instance.kit.items().size() + instance.midi.items().size());
}

// Each iteration opens the first instance of a new process; the process and
// the instance end with the timing paused.
void firstScansOfNewProcesses(benchmark::State& state, bool withCaches) {
    double items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!withCaches) tree().removeCaches();
        auto process = std::make_unique<Process>();
        state.ResumeTiming();
        auto instance = open(*process);
        state.PauseTiming();
        items = itemsOf(*instance);
        instance.reset();
        process.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
}

void firstScanWithoutCaches(benchmark::State& state) {
    firstScansOfNewProcesses(state, false);
    state.counters["files/s"] = benchmark::Counter(static_cast<double>(kLibraryFiles),
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

void newProcessWithCurrentCaches(benchmark::State& state) {
    {
        Process writer;
        open(writer);
    }
    firstScansOfNewProcesses(state, true);
}

void laterInstance(benchmark::State& state) {
    Process process;
    open(process);
    double items = 0;
    for (auto _ : state) {
        auto instance = open(process);
        state.PauseTiming();
        items = itemsOf(*instance);
        instance.reset();
        state.ResumeTiming();
    }
    state.counters["items"] = items;
}

BENCHMARK(firstScanWithoutCaches)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(newProcessWithCurrentCaches)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(laterInstance)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
