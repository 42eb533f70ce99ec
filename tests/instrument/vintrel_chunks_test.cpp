// The instrument's state through the host's chunk and parameter entries:
// damaged chunks and writes to indices it does not have leave the sounds a
// user set up, their samples included, as they were.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "sound/sources/pool/pool_test_support.h"
#include "tests/instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;

class VintrelChunksTest : public OpenedInstrument {
protected:
    // Pads 0, 5 and 47 each get a sample of their own.
    void loadPadSamples() {
        for (int pad : {0, 5, 47}) {
            const std::string path = files / ("pad" + std::to_string(pad) + ".wav");
            vintrel::testing::writeFileText(path, pool_fixtures::wavOf({100, -100, 200, -200}));
            ASSERT_TRUE(instrument->samplePool().loadSampleIntoZone(pad, 0, path.c_str()));
        }
    }
    std::vector<std::string> padSamplePaths() {
        std::vector<std::string> paths;
        for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
            paths.push_back(instrument->samplePool().getZoneFileName(pad, 0));
        }
        return paths;
    }
    std::vector<uint8_t> savedBank() {
        void* data = nullptr;
        const int32_t size = instrument->getChunk(&data, false);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }

    vintrel::testing::TempFolder files;
};

// The next reopening of the project would otherwise be silent.
TEST_F(VintrelChunksTest, GarbageBankChunkKeepsEveryPadsSamplePath) {
    open();
    loadPadSamples();
    const std::vector<std::string> before = padSamplePaths();
    ASSERT_FALSE(before[5].empty());
    uint8_t garbage[4] = {0xde, 0xad, 0xbe, 0xef};
    EXPECT_EQ(instrument->setChunk(garbage, 4, false), 0);
    EXPECT_EQ(padSamplePaths(), before);
    EXPECT_TRUE(instrument->samplePool().hasSamples(5));
}

TEST_F(VintrelChunksTest, GarbageProgramChunkKeepsTheCurrentPadsSample) {
    open();
    loadPadSamples();
    ASSERT_EQ(instrument->getCurrentPart(), 0);
    const std::string before = instrument->samplePool().getZoneFileName(0, 0);
    uint8_t garbage[4] = {0xde, 0xad, 0xbe, 0xef};
    EXPECT_EQ(instrument->setChunk(garbage, 4, true), 0);
    EXPECT_EQ(instrument->samplePool().getZoneFileName(0, 0), before);
    EXPECT_TRUE(instrument->samplePool().hasSamples(0));
}

// INT_MAX lies far past the last sound's indices; taken for the last sound
// it would reach a send unit's parameter.
TEST_F(VintrelChunksTest, ParameterIndexPastTheLastSoundChangesNothing) {
    open();
    const std::vector<uint8_t> before = savedBank();
    ASSERT_FALSE(before.empty());
    instrument->setParameter(INT_MAX, 0.73f);
    instrument->setParameter(Vintrel_c::kSoundCount * Vintrel_c::kParameterStride + 1247, 0.73f);
    instrument->idleTick();
    EXPECT_TRUE(savedBank() == before);
}

}  // namespace
