// The plug-in object's answers to the host's identity questions, asked
// through the effect record as a host asks them, and its host detection.
#include <gtest/gtest.h>

#include <cstring>

#include "framework/engine/host/host_identity.h"
#include "framework/engine/host/synth_test_support.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// Sends one request through the effect record's dispatcher the way a host does, with the value and
// float arguments left at zero, and returns the dispatcher's raw answer unchanged.
intptr_t ask(vst2::AEffect* e, int32_t opcode, int32_t index = 0, void* ptr = nullptr) {
    return e->dispatcher(e, opcode, index, 0, ptr, 0.0f);
}

// The fixture's host member holds what scriptedHostCallback reports about the host, so a test sets
// it before it builds the synth.
class SynthIdentityTest : public synth_test::WithScriptedHost<> {};

TEST_F(SynthIdentityTest, NamesVersionAndCategory) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    vst2::AEffect* e = synth.getAeffect();
    // The one zero-filled buffer takes each string answer in turn, and each answer overwrites it
    // from the start.
    char text[256] = {};
    EXPECT_EQ(ask(e, vst2::effGetVendorString, 0, text), 1);
    EXPECT_STREQ(text, "Morvask");
    EXPECT_EQ(ask(e, vst2::effGetProductString, 0, text), 1);
    EXPECT_STREQ(text, "KQV");
    EXPECT_EQ(ask(e, vst2::effGetEffectName, 0, text), 1);
    EXPECT_STREQ(text, "KQV");
    // The vendor version is not written through the pointer: it comes back as the dispatcher's
    // return value.
    EXPECT_EQ(ask(e, vst2::effGetVendorVersion), 5150);
    EXPECT_EQ(ask(e, vst2::effGetPlugCategory), vst2::kPlugCategSynth);
    EXPECT_EQ(ask(e, vst2::effGetNumMidiInputChannels), 16);
    EXPECT_EQ(ask(e, vst2::effGetNumMidiOutputChannels), 16);
}

TEST_F(SynthIdentityTest, VendorTextStaysInsideTheInterfaceSize) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    char text[200];
    // Every byte is preset to 'x', so the loop below catches any byte the answer wrote from
    // kVstMaxVendorStrLen to the end of the buffer.
    std::memset(text, 'x', sizeof(text));
    ask(synth.getAeffect(), vst2::effGetVendorString, 0, text);
    for (size_t i = vst2::kVstMaxVendorStrLen; i < sizeof(text); ++i) {
        ASSERT_EQ(text[i], 'x') << "byte " << i;
    }
}

TEST_F(SynthIdentityTest, CanDoThroughTheDispatcher) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    char yes[] = "sendVstMidiEvent";
    char no[] = "receiveVstEvents ";
    // A capability the synth has answers 1 and one it refuses answers -1; the refused string ends
    // in a space.
    EXPECT_EQ(ask(synth.getAeffect(), vst2::effCanDo, 0, yes), 1);
    EXPECT_EQ(ask(synth.getAeffect(), vst2::effCanDo, 0, no), -1);
}

TEST_F(SynthIdentityTest, OutputPinsOfTheEightPlusEightBuild) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    vst2::VstPinProperties pin;
    // Indices count channels. The eight stereo pairs fill 0 to 15, so 15 is the second half of the
    // eighth pair (S08). Index 16 is the first mono output (M01), with only the active flag.
    EXPECT_EQ(ask(synth.getAeffect(), vst2::effGetOutputProperties, 15, &pin), 1);
    EXPECT_STREQ(pin.label, "KQ S08");
    EXPECT_EQ(pin.flags, vst2::kVstPinIsActive | vst2::kVstPinIsStereo);
    EXPECT_EQ(ask(synth.getAeffect(), vst2::effGetOutputProperties, 16, &pin), 1);
    EXPECT_STREQ(pin.label, "KQ M01");
    EXPECT_EQ(pin.flags, vst2::kVstPinIsActive);
    // A negative index is refused with 0, and nothing is checked in the pin.
    EXPECT_EQ(ask(synth.getAeffect(), vst2::effGetOutputProperties, -1, &pin), 0);
}

TEST_F(SynthIdentityTest, HostIsDetectedAtConstructionAndAgainAtOpen) {
    // Construction asks the scripted host for its identity, and open asks again. So the product
    // name changed after construction shows only after open, and the version then reads 10
    // although host.vendorVersion is still 300.
    host.product = "Cubase SX";
    host.vendor = "Steinberg";
    host.vendorVersion = 300;
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    EXPECT_EQ(synth.getHostKind(), kHostCubase);
    EXPECT_STREQ(synth.hostProductString(), "Cubase SX");
    EXPECT_STREQ(synth.hostVendorString(), "Steinberg");
    EXPECT_EQ(synth.hostVendorVersion(), 300);
    host.product = "SingerSongWriter10";
    synth.open();
    EXPECT_EQ(synth.getHostKind(), kHostSingerSongWriter);
    EXPECT_EQ(synth.hostVendorVersion(), 10);
}

TEST_F(SynthIdentityTest, WithoutHostTheKindIsOther) {
    // With no callback there is no host to ask, so the kind falls back to kHostOther, the product
    // text is empty and the effect record carries no flags.
    TestSynth synth(nullptr, instrumentCounts());
    EXPECT_EQ(synth.getHostKind(), kHostOther);
    EXPECT_STREQ(synth.hostProductString(), "");
    EXPECT_EQ(synth.getAeffect()->flags, 0);
}

}  // namespace
