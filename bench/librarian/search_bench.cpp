// Search-engine costs over a generated pad library of 100,000 items: a name
// search selecting a tenth, every item, a Match All of six tests (each
// searched and sorted anew), a repeated request on a valid list, 51 lists
// with equal criteria, and applying 1,000 shared changes into 16,000 items.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>

#include "librarian/search/librarian_engines.h"

namespace {

using namespace Tool::Search;

constexpr const char* kWords[] = {"kick", "snare", "hat",  "clap", "tom",
                                  "ride", "crash", "bell", "rim",  "perc"};

LibrarianPadItem_c generatedPad(int i) {
    LibrarianPadItem_c pad;
    pad.name = concatNumber(TextString(kWords[i % 10]) + " ", i);
    pad.path = pad.name + ".KQ_V_Pad";
    pad.soundLength = 0.01f * static_cast<float>(i % 300);
    pad.sampleRate = (i % 3 == 0) ? 48000 : 44100;
    pad.bitDepth = (i % 2 == 0) ? 24 : 16;
    pad.rating = i % 11;
    pad.type = i % 15;
    pad.generator = 0;
    pad.channels = i % 2;
    pad.description = "generated";
    return pad;
}

struct Library {
    explicit Library(int count) : engine(kPadEngineLists, shared) {
        for (int i = 0; i < count; ++i) engine.addItem(generatedPad(i), true);
    }
    LibrarianKindGlobals shared;
    PadEngine engine;
};

// Searches and sorts list 0 anew each iteration: the operator of a text that
// is not set flips, which makes the criteria differ without changing what
// they select.
void searchAnew(benchmark::State& state, LibrarianPadCriteria_c criteria) {
    Library library(100000);
    size_t found = 0;
    for (auto _ : state) {
        criteria.user4Operator = criteria.user4Operator == Contains ? Equals : Contains;
        library.engine.setCriteria(0, criteria);
        found = library.engine.getResults(0).results.size();
    }
    state.counters["found"] = static_cast<double>(found);
}

void nameContainsTenth(benchmark::State& state) {
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "snare";
    searchAnew(state, criteria);
}
BENCHMARK(nameContainsTenth)->Unit(benchmark::kMillisecond);

void everyItemSorted(benchmark::State& state) {
    Library library(100000);
    LibrarianPadCriteria_c criteria;
    for (auto _ : state) {
        criteria.user4Operator = criteria.user4Operator == Contains ? Equals : Contains;
        library.engine.setCriteria(0, criteria);
        benchmark::DoNotOptimize(library.engine.getResults(0).results.size());
    }
}
BENCHMARK(everyItemSorted)->Unit(benchmark::kMillisecond);

void matchAllOfSixTests(benchmark::State& state) {
    LibrarianPadCriteria_c criteria;
    LibrarianPadItem_c& wanted = criteria.getTemplate();
    wanted.name = "kick";
    wanted.rating = 3;
    wanted.sampleRate = 44100;
    wanted.bitDepth = 16;
    wanted.channels = 0;
    wanted.soundLength = 0.1f;
    searchAnew(state, criteria);
}
BENCHMARK(matchAllOfSixTests)->Unit(benchmark::kMillisecond);

void repeatedRequestOnValidList(benchmark::State& state) {
    Library library(100000);
    library.engine.getResults(0);
    for (auto _ : state) benchmark::DoNotOptimize(library.engine.getResults(0).valid);
}
BENCHMARK(repeatedRequestOnValidList)->Unit(benchmark::kNanosecond);

void fiftyOneListsEqualCriteria(benchmark::State& state) {
    Library library(100000);
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "snare";
    for (auto _ : state) {
        criteria.user4Operator = criteria.user4Operator == Contains ? Equals : Contains;
        for (uint32_t list = 0; list < kPadEngineLists; ++list)
            library.engine.setCriteria(list, criteria);
        for (uint32_t list = 0; list < kPadEngineLists; ++list)
            benchmark::DoNotOptimize(library.engine.getResults(list).results.size());
    }
}
BENCHMARK(fiftyOneListsEqualCriteria)->Unit(benchmark::kMillisecond);

// Another instance saved 1,000 pads (half of them overwrites); this engine of
// 16,000 items takes them in at its next request.
void applyThousandEntries(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<Library>(16000);
        {
            PadEngine other(kPadEngineLists, library->shared);
            for (int i = 0; i < 1000; ++i) {
                const LibrarianPadItem_c pad = generatedPad(i % 2 == 0 ? i * 16 : 16000 + i);
                if (i % 2 == 0) other.removeItemByName(pad.name);
                other.addItem(pad, false);
            }
        }
        state.ResumeTiming();
        library->engine.applyPending();
        state.PauseTiming();
        library.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(applyThousandEntries)->Unit(benchmark::kMillisecond);

// Heap bytes held by an engine of 100,000 items with its name order built.
void memoryOf100000Items(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        auto library = std::make_unique<Library>(100000);
        library->engine.getResults(0);
        bytes = mallinfo2().uordblks - before;
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(memoryOf100000Items)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
