// The drum machine editor's librarian over generated libraries of 16,000
// pads, 3,200 loops and 640 kits, through the editor object as the page
// buttons reach it: a pad search that searches (first), the same search
// again (repeat), a reset that lists everything, 51 pad lists with equal
// criteria, the helper menus' fill, a pad save into the library, and the
// content scan of a first instance without caches, whose real item makers
// load every library file into the instrument.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/gui/editor/bench_instrument.h"
#include "bench/gui/editor/generated_library.h"
#include "bench/support/private_settings.h"
#include "framework/base/threads/process_globals.h"
#include "gui/skin/skin.h"
#include "instrument/content/content_folders.h"

namespace {

using editor_bench::EditedInstrument;
using namespace Tool::Search;

const bench::PrivateSettings kSettings("vintrel-librarian-bench");

using editor_bench::kKits;
using editor_bench::kLoops;
using editor_bench::kPads;
// The per-sound part's pad search name and last user text operator.
constexpr int kPadSearchName = 88;
constexpr int kPadUser4Criteria = 111;
constexpr int kPadLists = 51;

// One opened instrument with the generated library in its editor's engines.
struct Library {
    Library() {
        vintrel::skin::installSkin();
        editor_bench::fillLibrary(*edited.editor);
    }
    Part_c& sounds() { return edited.instrument->soundSettings(); }
    EditedInstrument edited;
};

Library& library() {
    static Library made;
    return made;
}

// Flips the operator of a text that is not set: the criteria differ, what
// they select does not, so the next search of the list searches anew.
void flipUnsetOperator(Part_c& sounds, int list) {
    sounds.setValue(list, kPadUser4Criteria, sounds.getValue(list, kPadUser4Criteria) == 2 ? 0 : 2);
}

size_t found(int list) {
    return library().edited.editor->padEngine().list(list).results.size();
}

void firstPadSearch(benchmark::State& state) {
    Library& lib = library();
    lib.sounds().setText(0, kPadSearchName, "snare");
    for (auto _ : state) {
        state.PauseTiming();
        flipUnsetOperator(lib.sounds(), 0);
        state.ResumeTiming();
        lib.edited.editor->searchPads(0, true);
    }
    state.counters["found"] = static_cast<double>(found(0));
    state.SetItemsProcessed(state.iterations() * kPads);
}
BENCHMARK(firstPadSearch)->Unit(benchmark::kMillisecond);

void repeatedPadSearch(benchmark::State& state) {
    Library& lib = library();
    lib.sounds().setText(0, kPadSearchName, "snare");
    lib.edited.editor->searchPads(0, true);
    for (auto _ : state) lib.edited.editor->searchPads(0, true);
    state.counters["found"] = static_cast<double>(found(0));
}
BENCHMARK(repeatedPadSearch)->Unit(benchmark::kMicrosecond);

// A reset after a search: empty criteria, every pad listed in name order.
void padReset(benchmark::State& state) {
    Library& lib = library();
    for (auto _ : state) {
        state.PauseTiming();
        lib.sounds().setText(0, kPadSearchName, "snare");
        lib.edited.editor->searchPads(0, true);
        state.ResumeTiming();
        lib.edited.editor->resetPadSearch(0);
    }
    state.counters["found"] = static_cast<double>(found(0));
    state.SetItemsProcessed(state.iterations() * kPads);
}
BENCHMARK(padReset)->Unit(benchmark::kMillisecond);

// Every pad list searched with the same new criteria, as after a bank load.
void equalPadLists(benchmark::State& state) {
    Library& lib = library();
    for (int list = 0; list < kPadLists; ++list) lib.sounds().setText(list, kPadSearchName, "kick");
    for (auto _ : state) {
        state.PauseTiming();
        for (int list = 0; list < kPadLists; ++list) flipUnsetOperator(lib.sounds(), list);
        state.ResumeTiming();
        for (int list = 0; list < kPadLists; ++list) lib.edited.editor->searchPads(list, true);
    }
    state.counters["found"] = static_cast<double>(found(50));
}
BENCHMARK(equalPadLists)->Unit(benchmark::kMillisecond);

void fillSearchHelpers(benchmark::State& state) {
    Library& lib = library();
    for (auto _ : state) lib.edited.editor->fillSearchHelpers();
    state.counters["pad_descriptions"] = static_cast<double>(
        lib.edited.editor->librarian()->helpers().padDescription.getNames().size());
    state.SetItemsProcessed(state.iterations() * (kPads + kLoops + kKits));
}
BENCHMARK(fillSearchHelpers)->Unit(benchmark::kMillisecond);

// A drum-synthesiser pad saved under a new name into a library of 16,000.
void padSave(benchmark::State& state) {
    Library& lib = library();
    Vintrel_c& instrument = *lib.edited.instrument;
    const std::string root = kSettings.folder + "/save-root";
    std::filesystem::remove_all(root);
    instrument.folders().build(Tool::Disk::Path_c(root.c_str()));
    instrument.folders().createMissingFolders();
    const std::string pads = instrument.folders().path(ContentFolders::kPads).c_str();
    lib.sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);
    lib.sounds().setText(0, VintrelGloIns_c::kProgramName, "Saved");
    int saved = 0;
    for (auto _ : state) {
        const std::string file = pads + "/Saved " + std::to_string(saved++) + ".KQ_V_Pad";
        lib.edited.editor->savePadToLibrary(0, Tool::Disk::Path_c(file.c_str()));
    }
    state.counters["items"] = static_cast<double>(lib.edited.editor->padEngine().items().size());
    std::filesystem::remove_all(root);
}
BENCHMARK(padSave)->Unit(benchmark::kMillisecond);

// ---- the first scan of a generated content root ----

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void copies(const std::string& bytes, const std::string& folder, const char* stem,
            const char* extension, int count) {
    std::filesystem::create_directories(folder);
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "/%s %05d.%s", stem, i, extension);
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }
}

// A root whose library files are copies of one pad, one loop and one kit
// written by the instrument's own writers.
bool writeContentRoot(Vintrel_c& instrument, const std::string& root) {
    instrument.folders().build(Tool::Disk::Path_c(root.c_str()));
    instrument.folders().createMissingFolders();
    const std::string model = kSettings.folder + "/models";
    std::filesystem::create_directories(model);
    VintrelGloIns_c& sounds = instrument.soundSettings();
    for (int pad = 0; pad < 8; ++pad) sounds.setValue(pad, VintrelGloIns_c::kGeneratorType, 2);
    const bool written =
        instrument.savePadFile(0, (model + "/model.KQ_V_Pad").c_str(), true, false, false) &&
        instrument.saveKitFile((model + "/model.KQ_V_Kit").c_str(), true, false);
    if (!written) return false;
    instrument.saveLoopFile(0, (model + "/model.KQ_V_Loop").c_str(), true, false);
    const auto folder = [&](ContentFolders::Index kind) {
        return std::string(instrument.folders().path(kind).c_str());
    };
    copies(readWhole(model + "/model.KQ_V_Pad"), folder(ContentFolders::kPads), "pad", "KQ_V_Pad",
           kPads);
    copies(readWhole(model + "/model.KQ_V_Loop"), folder(ContentFolders::kLoops), "loop",
           "KQ_V_Loop", kLoops);
    copies(readWhole(model + "/model.KQ_V_Kit"), folder(ContentFolders::kKits), "kit", "KQ_V_Kit",
           kKits);
    return true;
}

// The generated root goes, and with it the caches its engines handed over
// for the write at unload, which the benchmark does not measure.
void forgetRoot(const std::string& root) {
    for (LibrarianKind kind : {LibrarianKind::kPad, LibrarianKind::kLoop, LibrarianKind::kKit})
        processGlobals().librarian(kind).cacheStore.handOver({}, "");
    std::filesystem::remove_all(root);
}

void firstScanWithoutCaches(benchmark::State& state) {
    vintrel::skin::installSkin();
    int run = 0;
    double items = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto edited = std::make_unique<EditedInstrument>();
        const std::string root = kSettings.folder + "/scan-root-" + std::to_string(run++);
        if (!writeContentRoot(*edited->instrument, root)) {
            state.SkipWithError("the model files could not be written");
            return;
        }
        state.ResumeTiming();
        edited->editor->scanContent();
        state.PauseTiming();
        items = static_cast<double>(edited->editor->padEngine().items().size() +
                                    edited->editor->loopEngine().items().size() +
                                    edited->editor->kitEngine().items().size());
        edited.reset();
        forgetRoot(root);
        state.ResumeTiming();
    }
    state.counters["items"] = items;
    state.counters["files_per_second"] = benchmark::Counter(
        static_cast<double>(kPads + kLoops + kKits) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(firstScanWithoutCaches)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
