// The built plug-in libraries, loaded and driven by our own host the way a
// host does: what the host sees for each build, and two builds side by side
// in one process.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/vst2/plugin_library.h"
#include "plugin/plugin_paths.h"
#include "tools/plugin_probe.h"
#include "tools/probe_host.h"

namespace {

using plugin_test::pluginPath;

// One parameter set per build: `configuration` names the library folder passed to pluginPath,
// `outputs` is the total pin count and `stereo` the number of stereo pairs; any pins past the
// pairs are mono, so s8m20 has 36 - 2 * 8 = 20 mono pins.
struct Build {
    const char* configuration;
    int outputs;
    int stereo;
};

// GoogleTest calls this to print the parameter in failure messages; printing only the
// configuration keeps those short.
void PrintTo(const Build& b, std::ostream* os) {
    *os << b.configuration;
}

class PluginBuildTest : public ::testing::TestWithParam<Build> {};

TEST_P(PluginBuildTest, HostSeesTheInstrument) {
    const Build& b = GetParam();
    // Each test probes its build afresh, and the ASSERT stops the test before it reads fields of a
    // report that did not load.
    const tools::PluginReport r = tools::probePlugin(pluginPath(b.configuration));
    ASSERT_TRUE(r.loaded) << r.error;
    EXPECT_EQ(r.uniqueID, 0x4B763471);
    EXPECT_EQ(r.numPrograms, 128);
    EXPECT_EQ(r.numParams, 0);
    EXPECT_EQ(r.numInputs, 0);
    EXPECT_EQ(r.numOutputs, b.outputs);
    // synth, replacing, program chunks, editor
    EXPECT_EQ(r.flags, (1 << 8) | (1 << 4) | (1 << 5) | (1 << 0));
    EXPECT_EQ(r.vendor, "Morvask");
    EXPECT_EQ(r.product, "KQV");
    EXPECT_EQ(r.effectName, "KQV");
    EXPECT_EQ(r.vendorVersion, 5150);
    EXPECT_EQ(r.category, 2);
    EXPECT_EQ(r.midiInputChannels, 16);
    EXPECT_EQ(r.midiOutputChannels, 16);
    EXPECT_TRUE(r.hostAskedForMidi);
    EXPECT_TRUE(r.outputsNearSilent);
    EXPECT_EQ(r.blocksProcessed, 4);
}

TEST_P(PluginBuildTest, CanDoAnswersOneOnlyForTheFiveCapabilities) {
    const tools::PluginReport r = tools::probePlugin(pluginPath(GetParam().configuration));
    ASSERT_TRUE(r.loaded) << r.error;
    // Every query the probe sent must get 1 for the five capabilities and -1 for any other; the
    // message names the failing query, and an empty answer list passes.
    for (const tools::CanDoAnswer& a : r.canDo) {
        const bool capability = a.query == "receiveVstEvents" || a.query == "receiveVstMidiEvent" ||
                                a.query == "sendVstEvents" || a.query == "sendVstMidiEvent" ||
                                a.query == "midiProgramNames";
        EXPECT_EQ(a.answer, capability ? 1 : -1) << '"' << a.query << '"';
    }
}

TEST_P(PluginBuildTest, OutputPinsNameStereoPairsThenMonoOutputs) {
    const Build& b = GetParam();
    const tools::PluginReport r = tools::probePlugin(pluginPath(b.configuration));
    ASSERT_TRUE(r.loaded) << r.error;
    // The size is asserted before indexing so the pin reads below stay in range.
    ASSERT_EQ(static_cast<int>(r.outputPins.size()), b.outputs);
    EXPECT_EQ(r.outputPins[0].label, "KQ S01");
    // The last stereo pin is the right side of pair `stereo`, numbered in two digits: stereo 8
    // gives pin 15 labelled "KQ S08", stereo 32 gives pin 63 labelled "KQ S32".
    EXPECT_EQ(r.outputPins[2 * b.stereo - 1].label,
              std::string("KQ S") + (b.stereo < 10 ? "0" : "") + std::to_string(b.stereo));
    // Only builds with mono pins check the first mono one: s32m0 has 64 == 2 * 32 and skips, s8m8
    // checks pin 16.
    if (b.outputs > 2 * b.stereo) {
        EXPECT_EQ(r.outputPins[2 * b.stereo].label, "KQ M01");
        EXPECT_EQ(r.outputPins[2 * b.stereo].flags, 1);
    }
}

// The name generator turns each configuration into the test name suffix, so configurations must
// stay distinct.
INSTANTIATE_TEST_SUITE_P(Builds, PluginBuildTest,
                         ::testing::Values(Build{"s8m8", 24, 8}, Build{"s32m0", 64, 32},
                                           Build{"s8m20", 36, 8}),
                         [](const auto& info) { return std::string(info.param.configuration); });

// Index and pointer stay 0 and null; `value` carries integer arguments such as the block size,
// `opt` float ones such as the sample rate.
intptr_t dispatch(vst2::AEffect* e, int32_t opcode, intptr_t value = 0, float opt = 0.0f) {
    return e->dispatcher(e, opcode, 0, value, nullptr, opt);
}

TEST(PluginSideBySideTest, TwoBuildsInOneProcessShareNothing) {
    vst2::PluginLibrary first;
    vst2::PluginLibrary second;
    ASSERT_TRUE(first.load(pluginPath("s8m8"))) << first.errorText();
    ASSERT_TRUE(second.load(pluginPath("s32m0"))) << second.errorText();
    // Only the entry points are exported: the engine's code is each build's own.
    EXPECT_NE(first.entry(), second.entry());
    // The engine's name is not found while "main" is, so the null is not a lookup that could never
    // succeed.
    EXPECT_EQ(first.findSymbol("_ZN4vst28copyTextEPcmPKc"), nullptr);
    EXPECT_NE(first.findSymbol("main"), nullptr);

    vst2::AEffect* a = first.entry()(tools::probeHostCallback);
    vst2::AEffect* b = second.entry()(tools::probeHostCallback);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->dispatcher, b->dispatcher);
    // Both instances are set up the same way; 24 and 64 outputs match the s8m8 and s32m0 rows.
    for (vst2::AEffect* e : {a, b}) {
        dispatch(e, vst2::effOpen);
        dispatch(e, vst2::effSetSampleRate, 0, 48000.0f);
        dispatch(e, vst2::effSetBlockSize, 128);
        dispatch(e, vst2::effMainsChanged, 1);
    }
    EXPECT_EQ(a->numOutputs, 24);
    EXPECT_EQ(b->numOutputs, 64);
    // Closing one build leaves the other working.
    dispatch(a, vst2::effMainsChanged, 0);
    dispatch(a, vst2::effClose);
    // The first library is unloaded before the second instance is queried, so the answers below
    // come after the other build's code is gone.
    first.unload();
    // Zero-filled so the vendor string read back ends with a terminator when it is shorter than 64
    // bytes.
    char vendor[64] = {};
    EXPECT_EQ(b->dispatcher(b, vst2::effGetVendorString, 0, 0, vendor, 0.0f), 1);
    EXPECT_STREQ(vendor, "Morvask");
    EXPECT_EQ(dispatch(b, vst2::effGetVendorVersion), 5150);
    dispatch(b, vst2::effMainsChanged, 0);
    dispatch(b, vst2::effClose);
}

TEST(PluginLoadTest, EntryAnswersNothingForAHostOfVersionZero) {
    vst2::PluginLibrary library;
    ASSERT_TRUE(library.load(pluginPath("s8m8"))) << library.errorText();
    // A callback that answers 0 to every opcode, the host's version query included; the entry must
    // then return null, and the same for no callback at all.
    auto versionZero = [](vst2::AEffect*, int32_t, int32_t, intptr_t, void*, float) -> intptr_t {
        return 0;
    };
    EXPECT_EQ(library.entry()(versionZero), nullptr);
    EXPECT_EQ(library.entry()(nullptr), nullptr);
}

}  // namespace
