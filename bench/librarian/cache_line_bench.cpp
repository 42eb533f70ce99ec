// Cache-line costs: writing and reading the lines of a pad library of 16,000
// items, as a cache file of that size is written at unload and read at open.
// Items per second are lines per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "librarian/items/librarian_pad_item.h"

namespace {

using Tool::Search::LibrarianPadItem_c;

constexpr int kPads = 16000;

std::vector<LibrarianPadItem_c> padLibrary() {
    std::vector<LibrarianPadItem_c> pads(kPads);
    for (int i = 0; i < kPads; ++i) {
        LibrarianPadItem_c& pad = pads[static_cast<size_t>(i)];
        pad.name = concatNumber("Kick ", i);
        pad.path = pad.name + ".KQ_V_Pad";
        pad.soundLength = 0.001f * static_cast<float>(i % 4000);
        pad.sampleRate = 44100;
        pad.bitDepth = 24;
        pad.rating = i % 11;
        pad.type = i % 15;
        pad.generator = i % 13;
        pad.channels = i % 2;
        pad.description = "punchy low end";
        pad.user1 = "808";
    }
    return pads;
}

void writePadLines(benchmark::State& state) {
    const std::vector<LibrarianPadItem_c> pads = padLibrary();
    for (auto _ : state) {
        for (const LibrarianPadItem_c& pad : pads) benchmark::DoNotOptimize(pad.toCacheLine());
    }
    state.SetItemsProcessed(state.iterations() * kPads);
}
BENCHMARK(writePadLines)->Unit(benchmark::kMillisecond);

void readPadLines(benchmark::State& state) {
    std::vector<TextString> lines;
    for (const LibrarianPadItem_c& pad : padLibrary()) lines.push_back(pad.toCacheLine());
    LibrarianPadItem_c pad;
    for (auto _ : state) {
        for (const TextString& line : lines) benchmark::DoNotOptimize(pad.fromCacheLine(line));
    }
    state.SetItemsProcessed(state.iterations() * kPads);
}
BENCHMARK(readPadLines)->Unit(benchmark::kMillisecond);

}  // namespace
