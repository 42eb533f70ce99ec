// Threads, each with engines of its own over one kind's shared records, save,
// overwrite, search and destroy engines at once. Whatever the interleaving,
// every survivor and the store end with the scanned items plus the shared log
// replayed in order.
#include <gtest/gtest.h>

#include <fstream>
#include <latch>
#include <memory>
#include <sstream>
#include <thread>

#include "librarian/search/engine_fixture.h"
#include "platform/os/scoped_test_env.h"

namespace {

using namespace librarian_testing;
using Names = std::vector<std::string>;

constexpr int kThreads = 4;
constexpr int kRounds = 40;

const std::vector<LibrarianPadItem_c> kScanned{padNamed("kick"), padNamed("snare"),
                                               padNamed("hat")};

std::unique_ptr<PadEngine> filledEngine(LibrarianKindGlobals& shared,
                                        const std::string& cachePath) {
    auto engine = std::make_unique<PadEngine>(kPadEngineLists, shared);
    fillAsScanned(*engine, kScanned);
    engine->markFilled(cachePath.c_str());
    return engine;
}

// One instance's life: saves of its own, overwrites of a shared name and
// searches; every eighth round its engine is destroyed and a new one made.
std::unique_ptr<PadEngine> runInstance(LibrarianKindGlobals& shared, int thread,
                                       const std::string& cachePath) {
    auto engine = filledEngine(shared, cachePath);
    LibrarianPadCriteria_c criteria;
    criteria.getTemplate().name = "k";
    for (int round = 0; round < kRounds; ++round) {
        const std::string own = "t" + std::to_string(thread) + "-" + std::to_string(round);
        engine->addItem(padNamed(own.c_str()), false);
        engine->removeItemByName("kick");
        engine->addItem(padNamed("kick", round), false);
        engine->setCriteria(static_cast<uint32_t>(round % kPadEngineLists), criteria);
        engine->getResults(static_cast<uint32_t>(round % kPadEngineLists));
        if (round % 8 == 7) engine = filledEngine(shared, cachePath);
    }
    return engine;
}

// The scanned items with the whole log replayed in order, as cache lines.
std::vector<std::string> serialReplay(LibrarianKindGlobals& shared) {
    PadEngine replay(kPadEngineLists, shared);
    fillAsScanned(replay, kScanned);
    replay.applyPending();
    std::vector<std::string> lines;
    for (const auto& item : replay.items()) lines.push_back(item->toCacheLine());
    return lines;
}

template <typename Engine>
std::vector<std::string> lines(const Engine& engine) {
    std::vector<std::string> result;
    for (const auto& item : engine.items()) result.push_back(item->toCacheLine());
    return result;
}

TEST(EngineThreadsStressTest, SurvivorsAndStoreAgreeWithASerialReplay) {
    const vintrel::testing::TempFolder folder;
    const std::string cachePath = folder / "pads.cache";
    LibrarianKindGlobals shared;
    std::vector<std::unique_ptr<PadEngine>> survivors(kThreads);
    std::latch start(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            survivors[static_cast<size_t>(t)] = runInstance(shared, t, cachePath);
        });
    }
    for (std::thread& thread : threads) thread.join();

    const std::vector<std::string> expected = serialReplay(shared);
    // Every own save survives; overwrites of "kick" that interleave between
    // their removal and their addition may leave more than one kick.
    EXPECT_GE(expected.size(), kScanned.size() - 1 + kThreads * kRounds + 1);
    for (auto& survivor : survivors) {
        survivor->applyPending();
        EXPECT_EQ(lines(*survivor), expected);
    }
    survivors.clear();
    ASSERT_TRUE(shared.cacheStore.writeCacheFile());
    std::ifstream file(cachePath);
    std::vector<std::string> written;
    for (std::string line; std::getline(file, line);)
        written.push_back(line.substr(0, line.find('\r')));
    EXPECT_EQ(written, expected);
}

}  // namespace
