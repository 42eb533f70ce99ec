// The instrument's state through the host's chunk and parameter entries:
// damaged chunks and writes to indices it does not have leave the sounds a
// user set up, their samples included, as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "sound/sources/pool/pool_test_support.h"
#include "tests/framework/engine/chunks/chunk_damage.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/sounds/loop_sample.h"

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

// A host that stored a chunk cut short (a full disk, a crash while saving),
// or one damaged inside a sound's program, reopens a project whose later
// pads and loops are all still there. Before, every such chunk was taken up
// to the damage and the sounds after it were lost.
TEST_F(VintrelChunksTest, BankCutShortOrDamagedInsideAProgramIsRefusedAndKeepsTheBank) {
    open();
    loadPadSamples();
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", 0));
    instrument->idleTick();
    const std::vector<uint8_t> bank = savedBank();
    ASSERT_FALSE(bank.empty());
    const std::vector<chunk_damage::DamagedBank> cases = chunk_damage::damagedBanks(bank);
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_EQ(instrument->setChunk(bytes.data(), static_cast<int32_t>(bytes.size()), false), 0)
            << c.what;
        EXPECT_TRUE(savedBank() == bank) << c.what;
    }
    EXPECT_TRUE(instrument->samplePool().hasSamples(47));
    EXPECT_TRUE(instrument->loopSlicer(0).hasSample());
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

namespace {

// Where two chunks first differ, for the failure message: the block tag and
// the offset inside it.
std::string firstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    size_t i = 0;
    while (i < n && a[i] == b[i]) ++i;
    if (i == n && a.size() == b.size()) return "identical";
    int count = 0;
    for (size_t j = i; j < n; ++j) count += a[j] != b[j] ? 1 : 0;
    return "sizes " + std::to_string(a.size()) + "/" + std::to_string(b.size()) +
           ", first difference at byte " + std::to_string(i) + ", " + std::to_string(count) +
           " bytes differ";
}

// Saving, loading and saving again changes nothing: a fresh instance is in
// the state a load gives it, with its pads empty or synthesised.
TEST_F(VintrelChunksTest, AFreshInstancesBankComesBackByteForByte) {
    for (bool synthesised : {false, true}) {
        open();
        if (synthesised) {
            // As the editor sets them: the value, then the instrument's reaction.
            for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
                sounds().setValue(pad, VintrelGloIns_c::kGeneratorType, 1 + pad % 12);
                instrument->parameterChanged(pad, &sounds(), VintrelGloIns_c::kGeneratorType);
            }
        }
        const std::vector<uint8_t> saved = savedBank();
        ASSERT_FALSE(saved.empty());
        ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(saved.data()),
                                       static_cast<int32_t>(saved.size()), false),
                  0);
        instrument->idleTick();
        const std::vector<uint8_t> again = savedBank();
        EXPECT_TRUE(again == saved) << firstDifference(saved, again);
        instrument.reset();
    }
}

class ReopenedProjectTest : public VintrelChunksTest {
protected:
    // Every pad synthesised, without humanising, whose draws differ per instance.
    void synthesisePads() {
        for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad) {
            sounds().setValue(pad, VintrelGloIns_c::kGeneratorType, 1 + pad % 12);
            sounds().setValue(pad, VintrelGloIns_c::kHumanOn, 0);
        }
    }
    std::vector<float> renderedNote(int pad) {
        noteOn(pad, 35 + pad, 110);
        renderBlock(1024);
        return outputs->data[0];
    }
};

TEST_F(ReopenedProjectTest, ANoteSoundsTheSameAfterItsProjectIsReopened) {
    for (int pad : {0, 2, 11}) {
        open();
        synthesisePads();
        const std::vector<uint8_t> saved = savedBank();
        const std::vector<float> before = renderedNote(pad);
        instrument.reset();
        openWithoutABlock();
        ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(saved.data()),
                                       static_cast<int32_t>(saved.size()), false),
                  0);
        instrument->negotiate(8, 8);
        renderBlock(256);
        const std::vector<float> after = renderedNote(pad);
        float peak = 0.0f;
        for (float x : before) peak = std::max(peak, std::fabs(x));
        EXPECT_GT(peak, 0.001f) << pad;
        EXPECT_EQ(before, after) << pad;
        instrument.reset();
    }
}

}  // namespace
