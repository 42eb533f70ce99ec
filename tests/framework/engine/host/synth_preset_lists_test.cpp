// The per-part preset lists: a file of the current part's list is selected
// (and loaded) by index, through the idle path and the opcodes, stepped within
// the list, and chosen by the host's program change; without names in the
// lists nothing happens.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "framework/base/files/file_list.h"
#include "framework/base/params/para_set.h"
#include "framework/engine/host/bank_test_support.h"

namespace {

using bank_test::BankSynth;

constexpr const char* const kFxpExtension[] = {"FXP", nullptr};

class SynthPresetListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        synth.getAeffect()->uniqueID = chunkTag("Kv4q");
        // Two preset files of part program 0, "Level" 73 and 12.
        for (const auto& [name, level] : {std::pair{"a.FXP", 73}, std::pair{"b.FXP", 12}}) {
            synth.soundSet()->setValue(0, 1, level);
            synth.writeProgramFile(0, (sandbox.folder / name).c_str());
        }
        synth.soundSet()->setValue(0, 1, 5);
    }
    // The engine's lists have no room for names; a test gives part 0's file
    // list some and fills it from the folder.
    void fillFileList() {
        FileList_c* files = synth.partFileList(0);
        files->~FileList_c();
        new (files) FileList_c(16, 64);
        files->setExtensions(kFxpExtension);
        files->scanFolder(sandbox.folder.path().c_str(), false);
        ASSERT_EQ(files->getCount(), 2);
    }
    int level() { return synth.soundSet()->getValue(0, 1); }
    int program() { return synth.partSettings().getValue(0, SynGloIns_c::kProgram); }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    BankSynth synth;
};

TEST_F(SynthPresetListsTest, WithoutNamesTheListsSelectNothing) {
    ASSERT_NE(synth.partFileList(0), nullptr);
    synth.selectPartPresetFile(0, 0);
    synth.selectPartFolder(0, 0);
    synth.stepPartPresetFile(0, true);
    EXPECT_EQ(level(), 5);
    EXPECT_EQ(program(), 0);
    EXPECT_EQ(synth.partFileList(435), nullptr);
}

TEST_F(SynthPresetListsTest, ASelectedFileLoadsAndBecomesTheProgram) {
    fillFileList();
    synth.selectPartPresetFile(0, 1);
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(program(), 1);
    EXPECT_EQ(synth.getCurrentProgram(false), 1);
    std::string path;
    synth.partSettings().getTextString(0, SynGloIns_c::kPresetLoadPath, path);
    EXPECT_EQ(path, sandbox.folder / "b.FXP");
    // Another part than the current one, or an index outside the list.
    synth.selectPartPresetFile(1, 0);
    synth.selectPartPresetFile(0, 2);
    EXPECT_EQ(level(), 12);
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(SynthPresetListsTest, ThePresetLoadPathIsHandedOutAsACopy) {
    fillFileList();
    synth.selectPartPresetFile(0, 0);
    EXPECT_EQ(synth.getPresetLoadPath(0), sandbox.folder / "a.FXP");
    EXPECT_EQ(synth.getPresetLoadPath(1), "");
    EXPECT_EQ(synth.getPresetLoadPath(-1), std::nullopt);
    EXPECT_EQ(synth.getPresetLoadPath(synth.counts().partCount), std::nullopt);
}

TEST_F(SynthPresetListsTest, IdleRecordsAndOpcodesSelectAndStep) {
    fillFileList();
    synth.pushIdleCommand('J', 0, 1, nullptr, nullptr, CmdBuffer_c::kAppend);
    synth.idleTick();
    EXPECT_EQ(level(), 12);
    // Stepping stays inside the list.
    synth.handleOpcode(Synth::kOpcodeNextPreset, -1, 0, nullptr);
    EXPECT_EQ(program(), 1);
    synth.handleOpcode(Synth::kOpcodePreviousPreset, -1, 0, nullptr);
    EXPECT_EQ(program(), 0);
    EXPECT_EQ(level(), 73);
    synth.handleOpcode(Synth::kOpcodePreviousPreset, -1, 0, nullptr);
    EXPECT_EQ(program(), 0);
    synth.pushIdleCommand('M', 0, 1, nullptr, nullptr, CmdBuffer_c::kAppend);
    synth.idleTick();
    EXPECT_EQ(level(), 12);
}

TEST_F(SynthPresetListsTest, TheHostsProgramChangeSelectsThatFile) {
    fillFileList();
    synth.setProgram(1);
    synth.idleTick();
    EXPECT_EQ(level(), 12);
    EXPECT_EQ(program(), 1);
}

}  // namespace
