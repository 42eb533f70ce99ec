// The settings parts through the plug-in object's lifecycle: the sets made at
// open, the system settings read from the settings store at open and resume
// and written at every change, the version line, the font colour handed to
// the editor, and the per-part settings that resume and reinitialize store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/system/os_lib.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/host/synth_test_support.h"
#include "platform/os/scoped_test_env.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::scriptedHostCallback;
using synth_test::TestSynth;

// Editor that only records, in order, each value passed to applyControlColor; every other hook
// does nothing and onWheel reports false.
class RecordingEditor : public SynthEditor_i {
public:
    void parameterChanged(int, int) override {}
    void requestFullRefresh() override {}
    void applyControlColor(int value) override { colors.push_back(value); }
    void toggleBackFrame() override {}
    bool onWheel(int) override { return false; }
    void idle() override {}
    void showNote(bool, const NoteC_c&) override {}
    void resetNoteDisplays() override {}
    std::vector<int> colors;
};

// An instrument whose parts play the program of their own index.
class FixedSlotSynth : public TestSynth {
public:
    // Fixed program slots are switched on in the constructor, so they are already set by the time
    // open or reinitialize runs.
    FixedSlotSynth() : TestSynth(scriptedHostCallback, instrumentCounts()) {
        setFixedProgramSlots(true);
    }
};

// Reads the settings store under the same value name the system settings report, and gives an
// empty string when the read fails; the tests use that empty result to mean nothing has been
// written.
std::string storedSystemSettings() {
    char text[4096];
    return OsLib_c::readRegistryString("KQVSysGlo", text, sizeof text) ? text : "";
}

// Gives the text at kVersionLine in slot 0 of the system settings, or an empty string if
// getTextString leaves it unfilled.
std::string versionLine(Synth& synth) {
    std::string line;
    synth.systemSettings().getTextString(0, SysGlo_c::kVersionLine, line);
    return line;
}

// The empty-store checks below expect each test to start with an empty settings store, so the
// sandbox is a member of the fixture and lasts for the whole test.
class SynthSettingsTest : public synth_test::WithScriptedHost<> {
protected:
    vintrel::testing::SettingsSandbox sandbox;
};

TEST_F(SynthSettingsTest, OpenMakesTheTuningAndSystemSets) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    // The system set does not exist until open.
    EXPECT_EQ(synth.systemSettings().getParaSet(), nullptr);
    synth.open();
    const ParaSet_c* tuning = synth.tuningTable().getParaSet();
    const ParaSet_c* system = synth.systemSettings().getParaSet();
    ASSERT_NE(tuning, nullptr);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(tuning->getBlockOrder(), 0);
    EXPECT_EQ(system->getBlockOrder(), 0);
    // The system settings hold one slot, which is why every access here uses slot 0.
    EXPECT_EQ(system->getSlotCount(), 1);
    // Note 69 is the MIDI A above middle C, so a default table puts it at 440 Hz.
    EXPECT_NEAR(synth.tuningTable().getFrequencies()[69], 440.0f, 1e-3);
    EXPECT_EQ(synth.systemSettings().valueName(), "KQVSysGlo");
}

TEST_F(SynthSettingsTest, VersionLineNamesTheVersionAndOutputs) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    // The line is the versionText and output counts of instrumentCounts: "5.1.5", 8 stereo and 8
    // mono.
    EXPECT_EQ(versionLine(synth), "5.1.5 - 8 Stereo 8 Mono");
    // Showing the line writes nothing to the settings store.
    EXPECT_TRUE(storedSystemSettings().empty());
}

TEST_F(SynthSettingsTest, OpenReadsTheStoredSystemSettings) {
    {
        // The first instance goes out of scope before the second opens, so the second can only get
        // colour 2 from what the first wrote to the store.
        TestSynth first(scriptedHostCallback, instrumentCounts());
        first.open();
        first.systemSettings().setValue(0, SysGlo_c::kFontColor, 2);
    }
    TestSynth second(scriptedHostCallback, instrumentCounts());
    second.open();
    EXPECT_TRUE(second.systemSettings().isLoaded());
    EXPECT_EQ(second.systemSettings().getValue(0, SysGlo_c::kFontColor), 2);
    EXPECT_EQ(versionLine(second), "5.1.5 - 8 Stereo 8 Mono");
}

TEST_F(SynthSettingsTest, FontColorChangeWritesTheSystemSettingsAtOnce) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    synth.systemSettings().setValue(0, SysGlo_c::kFontColor, 1);
    const std::string hex = storedSystemSettings();
    // Only the first eight hex characters are fixed; the rest depend on the values stored.
    EXPECT_EQ(hex.substr(0, 8), "53505953");
    EXPECT_FALSE(hex.empty());
}

TEST_F(SynthSettingsTest, AudioThreadChangeIsWrittenByTheIdleTick) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    {
        // While an AudioThreadScope is live, a change is not written to the store at once; it
        // waits for the next idle tick.
        AudioThreadScope audioThread;
        synth.systemSettings().setValue(0, SysGlo_c::kPanMode, 0);
    }
    EXPECT_TRUE(storedSystemSettings().empty());
    synth.idleTick();
    EXPECT_EQ(storedSystemSettings().substr(0, 8), "53505953");
}

TEST_F(SynthSettingsTest, ResumeReadsSettingsNotYetLoadedAndTellsTheEditorTheFontColor) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    // This instance opens before anything is stored; the other instance stores colour 2
    // afterwards, and resume reads it because the settings are still unloaded.
    EXPECT_FALSE(synth.systemSettings().isLoaded());  // nothing stored yet
    {
        TestSynth other(scriptedHostCallback, instrumentCounts());
        other.open();
        other.systemSettings().setValue(0, SysGlo_c::kFontColor, 2);
    }
    RecordingEditor editor;
    synth.setEditor(&editor);
    synth.resume();
    EXPECT_TRUE(synth.systemSettings().isLoaded());
    // The colour reaches the editor exactly once, with the value the other instance stored.
    EXPECT_EQ(editor.colors, (std::vector<int>{2}));
    // The editor is declared after the synth, so it is destroyed first; detaching it leaves the
    // synth no pointer to it.
    synth.setEditor(nullptr);
}

TEST_F(SynthSettingsTest, ResumeClearsEveryPartsNotesOn) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    SynGloIns_c& perPart = synth.partSettings();
    // Parts 0, 17 and 434 are the first, a middle and the last of instrumentCounts' 435 parts.
    for (int part : {0, 17, 434}) perPart.setValue(part, SynGloIns_c::kNotesOn, 5);
    synth.resume();
    for (int part : {0, 17, 434}) EXPECT_EQ(perPart.getValue(part, SynGloIns_c::kNotesOn), 0);
}

TEST_F(SynthSettingsTest, ReinitializeGivesFixedSlotPartsTheirOwnProgram) {
    FixedSlotSynth synth;
    synth.open();
    // Part 5 is set away from its own index, so only reinitialize can bring it back to 5.
    synth.partSettings().setValue(5, SynGloIns_c::kProgram, 0);
    synth.reinitialize();
    EXPECT_EQ(synth.partSettings().getValue(0, SynGloIns_c::kProgram), 0);
    EXPECT_EQ(synth.partSettings().getValue(5, SynGloIns_c::kProgram), 5);
    EXPECT_EQ(synth.partSettings().getValue(127, SynGloIns_c::kProgram), 127);
    // "Program" ranges over the host's 128 programs.
    EXPECT_EQ(synth.partSettings().getValue(300, SynGloIns_c::kProgram), 127);
}

TEST_F(SynthSettingsTest, ResetModulesResetsTheProjectSettings) {
    TestSynth synth(scriptedHostCallback, instrumentCounts());
    synth.open();
    synth.synthSettings().setValue(0, SynGlo_c::kEditIns, 12);
    synth.partSettings().setValue(9, SynGloIns_c::kMute, 1);
    // resetModules puts back to zero both the synth-wide setting and the per-part one.
    synth.resetModules();
    EXPECT_EQ(synth.synthSettings().getValue(0, SynGlo_c::kEditIns), 0);
    EXPECT_EQ(synth.partSettings().getValue(9, SynGloIns_c::kMute), 0);
}

}  // namespace
