// The modulation matrix: which list each connection is compiled into, in
// which order, what is left out, and what the three kinds do to a value.
#include "framework/engine/voices/modulation_matrix.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using modulation::kAdd;
using modulation::kBipolarScale;
using modulation::kBlock;
using modulation::kControlStep;
using modulation::kMultiply;
using modulation::kNoteStart;

class ModulationMatrixTest : public testing::Test {
protected:
    ModulationMatrixTest() {
        // Sources: 0 block rate, 1 control rate, 2 bipolar-capable control rate.
        matrix.setSource(0, &source[0], true, false);
        matrix.setSource(1, &source[1], false, false);
        matrix.setSource(2, &source[2], false, true);
        // Destinations: 0 additive, 1 multiplied, 2 note-start additive,
        // 3 note-start multiplied.
        matrix.setDestination(0, &target[0], true, false);
        matrix.setDestination(1, &target[1], false, false);
        matrix.setDestination(2, &target[2], true, true);
        matrix.setDestination(3, &target[3], false, true);
    }
    void compile(std::vector<int> src, std::vector<int> dst, int firstDepth = -1,
                 int depthDestinations = 0, bool bipolar = false) {
        sources = std::move(src);
        destinations = std::move(dst);
        ModulationMatrix::Connections c;
        c.sources = sources.data();
        c.destinations = destinations.data();
        c.count = static_cast<int>(sources.size());
        c.firstDepthDestination = firstDepth;
        c.depthDestinations = depthDestinations;
        matrix.compile(c, depths, bipolar);
    }
    // The connections of a list, by the depth each entry points to.
    std::vector<int> listed(modulation::Rate rate, modulation::Kind kind) {
        std::vector<int> out;
        for (int i = 0; i < matrix.listSize(rate, kind); ++i) {
            out.push_back(static_cast<int>(matrix.link(rate, kind, i).depth - depths));
        }
        return out;
    }

    ModulationMatrix matrix;
    float source[4] = {0.5f, 0.25f, 0.75f, 0.0f};
    float target[8] = {};
    float depths[24] = {};
    std::vector<int> sources;
    std::vector<int> destinations;
};

TEST_F(ModulationMatrixTest, RateAndKindFollowTheSourceAndDestination) {
    compile({0, 1, 1, 0, 2}, {0, 1, 2, 3, 1});
    EXPECT_EQ(listed(kBlock, kAdd), (std::vector<int>{0}));
    EXPECT_EQ(listed(kControlStep, kMultiply), (std::vector<int>{1, 4}));
    // A note-start destination lands in the note-start lists even when its
    // source changes continuously.
    EXPECT_EQ(listed(kNoteStart, kAdd), (std::vector<int>{2}));
    EXPECT_EQ(listed(kNoteStart, kMultiply), (std::vector<int>{3}));
    EXPECT_TRUE(listed(kControlStep, kBipolarScale).empty());
}

TEST_F(ModulationMatrixTest, BipolarCapableSourcesScaleWhenTheVoiceAsks) {
    compile({2, 1}, {1, 1}, -1, 0, true);
    EXPECT_EQ(listed(kControlStep, kBipolarScale), (std::vector<int>{0}));
    EXPECT_EQ(listed(kControlStep, kMultiply), (std::vector<int>{1}));
}

TEST_F(ModulationMatrixTest, ConnectionsOutsideTheTablesOrUnboundAreNotCompiled) {
    // -1 source, -1 destination, source 48, destination 64, destination 9
    // (within the first 24 but never bound), destination 30 (unbound).
    compile({-1, 0, 48, 0, 0, 0, 0}, {0, -1, 0, 64, 9, 30, 0});
    EXPECT_EQ(listed(kBlock, kAdd), (std::vector<int>{6}));
    int total = 0;
    for (int r = 0; r < modulation::kRates; ++r) {
        for (int k = 0; k < modulation::kKinds; ++k) {
            total +=
                matrix.listSize(static_cast<modulation::Rate>(r), static_cast<modulation::Kind>(k));
        }
    }
    EXPECT_EQ(total, 1);
}

TEST_F(ModulationMatrixTest, UnboundSourcesReadAConstantOne) {
    compile({20}, {0});
    ASSERT_EQ(matrix.listSize(kControlStep, kAdd), 1);
    EXPECT_EQ(*matrix.link(kControlStep, kAdd, 0).source, 1.0f);
}

TEST_F(ModulationMatrixTest, WithoutDepthDestinationsTheListsFollowTheConnections) {
    compile({1, 1, 1}, {0, 0, 0});
    EXPECT_EQ(listed(kControlStep, kAdd), (std::vector<int>{0, 1, 2}));
}

// Destinations 5 + j modulate the depth of connection j: a modulator is
// applied before the connection whose depth it changes.
TEST_F(ModulationMatrixTest, DepthModulatorsComeFirst) {
    for (int j = 0; j < 3; ++j) matrix.setDestination(5 + j, &depths[j], true, false);
    compile({1, 1, 1}, {0, 5, 6}, 5, 3);
    // 2 modulates 1's depth, 1 modulates 0's: levels 2, 1, 0.
    EXPECT_EQ(listed(kControlStep, kAdd), (std::vector<int>{2, 1, 0}));
}

TEST_F(ModulationMatrixTest, ABlockRateConnectionWithAFastDepthModulatorRunsPerStep) {
    matrix.setDestination(5, &depths[0], true, false);
    compile({0, 1}, {0, 5}, 5, 1);
    EXPECT_EQ(listed(kControlStep, kAdd), (std::vector<int>{1, 0}));
    compile({0, 0}, {0, 5}, 5, 1);
    EXPECT_EQ(listed(kBlock, kAdd), (std::vector<int>{1, 0}));
}

// Two connections that modulate each other's depths end the rate test after
// seven steps instead of recursing forever.
TEST_F(ModulationMatrixTest, ConnectionsModulatingEachOthersDepthsStillCompile) {
    matrix.setDestination(5, &depths[0], true, false);
    matrix.setDestination(6, &depths[1], true, false);
    compile({0, 0}, {6, 5}, 5, 2);
    EXPECT_EQ(matrix.listSize(kBlock, kAdd), 2);
}

TEST_F(ModulationMatrixTest, TheKindsAddMultiplyAndScale) {
    compile({0, 0, 2, 2}, {0, 1, 4, 5}, -1, 0, true);  // 4 and 5 not yet bound
    matrix.setDestination(4, &target[4], false, false);
    matrix.setDestination(5, &target[5], false, false);
    compile({0, 0, 2, 2}, {0, 1, 4, 5}, -1, 0, true);
    depths[0] = 2.0f;
    depths[1] = 2.0f;
    depths[2] = 0.5f;
    depths[3] = -0.5f;
    target[0] = 1.0f;
    target[1] = 3.0f;
    target[4] = 4.0f;
    target[5] = 4.0f;
    matrix.applyRate(kBlock);
    matrix.applyRate(kControlStep);
    EXPECT_FLOAT_EQ(target[0], 0.5f * 2.0f + 1.0f);
    EXPECT_FLOAT_EQ(target[1], (0.5f * 2.0f + 1.0f) * 3.0f);
    EXPECT_FLOAT_EQ(target[4], (1.0f - (1.0f - 0.75f) * 0.5f) * 4.0f);
    EXPECT_FLOAT_EQ(target[5], (-0.5f * 0.75f + 1.0f) * 4.0f);
}

TEST_F(ModulationMatrixTest, NoteStartListsMultiplyBeforeTheyAdd) {
    compile({0, 0}, {2, 3});
    matrix.setDestination(3, &target[2], false, true);  // both on one value
    compile({0, 0}, {2, 3});
    depths[0] = 1.0f;
    depths[1] = 1.0f;
    target[2] = 2.0f;
    matrix.applyNoteStart();
    EXPECT_FLOAT_EQ(target[2], (0.5f + 1.0f) * 2.0f + 0.5f);
}

TEST_F(ModulationMatrixTest, BindingOutsideTheTablesIsIgnored) {
    float x = 3.0f;
    matrix.setSource(48, &x, true, true);
    matrix.setSource(-1, &x, true, true);
    matrix.setDestination(64, &x, true, true);
    matrix.setDestination(10, nullptr, true, true);
    EXPECT_FALSE(matrix.destination(10).bound);
    EXPECT_EQ(*matrix.source(47).value, 1.0f);
}

}  // namespace
