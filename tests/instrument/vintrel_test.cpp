// The instrument's plug-in object: its sizes, identity and outputs for each
// of the three output configurations.
#include "instrument/vintrel.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Host callback that answers audioMasterVersion with kVstVersion and every other opcode with 0.
intptr_t plainHost(vst2::AEffect*, int32_t opcode, int32_t, intptr_t, void*, float) {
    return opcode == vst2::audioMasterVersion ? vst2::kVstVersion : 0;
}

// One output layout: stereo and mono output counts, and the total the host should see, two per
// stereo output plus one per mono. For example, 8 stereo and 20 mono give 36.
struct Configuration {
    int stereo;
    int mono;
    int outputs;
};

// Lets gtest print a case as "stereo+mono", such as "8+8".
void PrintTo(const Configuration& c, std::ostream* os) {
    *os << c.stereo << "+" << c.mono;
}

class VintrelConfigurationTest : public ::testing::TestWithParam<Configuration> {};

TEST_P(VintrelConfigurationTest, HostSeesTheInstrumentOfThisBuild) {
    const Configuration& c = GetParam();
    Vintrel_c instrument(plainHost, c.stereo, c.mono);
    const vst2::AEffect* e = instrument.getAeffect();
    EXPECT_EQ(e->uniqueID, 0x4B763471);
    EXPECT_EQ(e->numPrograms, 128);
    EXPECT_EQ(e->numParams, 0);
    EXPECT_EQ(e->numInputs, 0);
    EXPECT_EQ(e->numOutputs, c.outputs);
    EXPECT_EQ(e->flags,
              vst2::effFlagsIsSynth | vst2::effFlagsCanReplacing | vst2::effFlagsProgramChunks);
    EXPECT_EQ(instrument.getVendorVersion(), 5150);
}

// The suffix function names the cases S8M8, S32M0 and S8M20.
INSTANTIATE_TEST_SUITE_P(Builds, VintrelConfigurationTest,
                         ::testing::Values(Configuration{8, 8, 24}, Configuration{32, 0, 64},
                                           Configuration{8, 20, 36}),
                         [](const auto& info) {
                             return "S" + std::to_string(info.param.stereo) + "M" +
                                    std::to_string(info.param.mono);
                         });

// The sizes for 8 stereo and 8 mono outputs.
TEST(VintrelTest, CountsAreTheInstrumentsSizes) {
    const SynthCounts counts = Vintrel_c::countsFor(8, 8);
    EXPECT_TRUE(counts.isValid());
    EXPECT_EQ(counts.partCount, 435);
    EXPECT_EQ(counts.partProgramCount, 435);
    EXPECT_EQ(counts.fxPartCount, 21);
    EXPECT_EQ(counts.fxProgramCount, 21);
    EXPECT_EQ(counts.hostProgramCount, 128);
    EXPECT_EQ(counts.parameterTableSize, 5576);
    EXPECT_EQ(counts.mappedParameterCount, 4490);
    EXPECT_EQ(counts.parameterStride, 5600);
    EXPECT_EQ(counts.voiceCount, 64);
    EXPECT_STREQ(counts.productName, "KQV");
    EXPECT_STREQ(counts.acceptedPluginIds, "Kv4q,Zt8p");
    EXPECT_STREQ(counts.versionText, "5.1.5");
    EXPECT_FALSE(counts.exposeParameters);
}

// A second open keeps the one allocation, and close after suspend frees it.
TEST(VintrelTest, OpenAllocatesOnceAndCloseReleases) {
    std::unique_ptr<Vintrel_c> instrument = createVintrel(nullptr, 8, 8);
    instrument->open();
    EXPECT_TRUE(instrument->allocated());
    instrument->open();
    EXPECT_TRUE(instrument->allocated());
    instrument->resume();
    EXPECT_TRUE(instrument->resumed());
    // Resume met the host's outputs: the first block renders at once.
    EXPECT_TRUE(instrument->renderReady());
    instrument->suspend();
    instrument->close();
    EXPECT_FALSE(instrument->allocated());
}

}  // namespace
