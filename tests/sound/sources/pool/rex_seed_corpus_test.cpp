// The seed corpus of the REX fuzz target: inputs in the target's own form,
// written by its encoder, that render through our test library. The committed
// seeds must load; the disabled test writes them anew:
//   sources_tests --gtest_also_run_disabled_tests --gtest_filter='RexSeedCorpus.*Write*'
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/rex_fuzz_input.h"
#include "tests/sound/sources/pool/rex_pool_fixture.h"

namespace {

namespace fs = std::filesystem;
using namespace pool_fixtures;

struct Seed {
    const char* name;
    std::string bytes;
};

std::vector<Seed> seeds() {
    return {
        {"stereo3.bin", rex_fuzz::seedInput(2, 44100, {100, 200, 300})},
        {"mono1.bin", rex_fuzz::seedInput(1, 22050, {64})},
        {"stereo8.bin", rex_fuzz::seedInput(2, 48000, {40, 41, 42, 43, 44, 45, 46, 47})},
    };
}

fs::path corpusFolder() {
    return fs::path(VINTREL_SOURCE_DIR) / "fuzz/corpus/rex_file_fuzz";
}

class RexSeedCorpus : public RexPoolFixture {
protected:
    bool loads(const std::string& input) {
        const auto* data = reinterpret_cast<const uint8_t*>(input.data());
        const test_rex::File file = rex_fuzz::fileFrom(data, input.size());
        const std::string path = rexFile("seed.rx2", file);
        return pool->loadRexIntoZone(51, 0, path.c_str()) &&
               zone(51, 0).getLength() == rex_fuzz::expectedFrames(file);
    }
};

TEST_F(RexSeedCorpus, SeedsRenderInFull) {
    for (const Seed& seed : seeds()) EXPECT_TRUE(loads(seed.bytes)) << seed.name;
}

TEST_F(RexSeedCorpus, CommittedSeedsRenderInFull) {
    for (const Seed& seed : seeds()) {
        const fs::path path = corpusFolder() / seed.name;
        ASSERT_TRUE(fs::exists(path)) << path << ": write the seeds with the disabled test";
        EXPECT_TRUE(loads(vintrel::testing::readFileText(path))) << path;
    }
}

TEST(RexSeedCorpusWriter, DISABLED_WriteSeeds) {
    fs::create_directories(corpusFolder());
    for (const Seed& seed : seeds()) {
        vintrel::testing::writeFileText(corpusFolder() / seed.name, seed.bytes);
    }
}

}  // namespace
