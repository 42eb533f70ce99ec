// The external sample editor: started on a sample in the sample's folder,
// the path one argument whatever it holds; nothing without a program or a
// path. "ExtEditor" of zone slot j acts on zone 6 x "Vel Zone" + j: edit
// opens the zone's file, copy and edit a WAV copy in the pad library that
// the zone then plays, reload loads the file anew; an export that fails
// keeps the zone and says so; a slice acts on its loop's sample. The quick
// sample folder keeps the last choice over a cancelled one, and one stored
// for the machine only is found.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "instrument/graph/opened_instrument.h"
#include "platform/os/argument_recorder.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/instrument/sounds/loop_sample.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using namespace pool_layout;

class ExternalEditorTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        OsLib_c::writeRegistryString("KQVData", root.c_str());
        OsLib_c::writeRegistryString("KQVExEditor", recorder.program().c_str());
        open();
    }
    // A pad zone loaded with `frames` frames from `path`.
    void loadZone(int pad, int zone, const std::string& path, int frames) {
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(frames, 1000));
        pool().setText(pad, zoneParameter(zone, kCmdLoadFilename), path.c_str());
    }
    std::string zoneFile(int pad, int zone) {
        std::string text;
        pool().getTextString(pad, zoneParameter(zone, kCmdLoadFilename), text);
        return text;
    }
    int zoneLength(int pad, int zone) { return pool().getZone(pad, zone)->getLength(); }
    // The editor menu of zone slot `slot` set to `action`, as the engine reports it.
    void chooseAction(int slot, int action) {
        const int p = VintrelGlo_c::kExternalEditor + slot;
        instrument->instrumentSettings().setValue(0, p, action);
        instrument->parameterChanged(0, &instrument->instrumentSettings(), p);
    }
    WaveRAM2_c& pool() { return instrument->samplePool(); }

    vintrel::testing::TempFolder files;
    const std::string root = files / "KQV";
    const vintrel::testing::ArgumentRecorder recorder{files / "sample editor"};
    vintrel::testing::ScriptedPresenter presenter;
};

TEST_F(ExternalEditorTest, ASamplePathWithBlanksReachesTheEditorAsOneArgument) {
    const std::string folder = files / "my kit";
    const std::string sample = folder + "/a kick; $(rm x) & y.wav";
    vintrel::testing::writeFileText(sample, pool_fixtures::steadyWav(10, 1));
    ASSERT_TRUE(instrument->openInExternalEditor(sample.c_str()));
    const std::vector<std::string> record = recorder.waitForRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(std::filesystem::path(record[0]), std::filesystem::canonical(folder));
    EXPECT_EQ(record[1], sample);
}

TEST_F(ExternalEditorTest, NothingStartsWithoutAProgramOrAPath) {
    EXPECT_FALSE(instrument->openInExternalEditor(Tool::Disk::Path_c()));
    EXPECT_FALSE(instrument->openInExternalEditor("relative/kick.wav"));
    OsLib_c::writeRegistryString("KQVExEditor", "");
    EXPECT_TRUE(instrument->getExternalEditorPath().isEmpty());
    EXPECT_FALSE(instrument->openInExternalEditor((files / "kick.wav").c_str()));
    EXPECT_FALSE(std::filesystem::exists(recorder.recordFile()));
}

TEST_F(ExternalEditorTest, SlotTwoOnVelocityPageOneActsOnZoneEight) {
    const std::string pads = files / "pads";
    instrument->setCurrentPart(0);
    sounds().setValue(0, VintrelGloIns_c::kVelocityZonePage, 1);
    sounds().setValue(0, VintrelGloIns_c::kSoundType, 3);
    loadZone(0, 2, pads + "/zone two.wav", 50);
    loadZone(0, 8, pads + "/zone eight.wav", 100);

    chooseAction(2, 0);  // edit
    const std::vector<std::string> record = recorder.waitForRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1], pads + "/zone eight.wav");

    vintrel::testing::writeFileText(pads + "/zone eight.wav", pool_fixtures::steadyWav(200, 7));
    chooseAction(2, 2);  // reload
    EXPECT_EQ(zoneLength(0, 8), 200);
    EXPECT_EQ(zoneLength(0, 2), 50);

    std::filesystem::remove(recorder.recordFile());
    chooseAction(2, 1);  // copy and edit
    const std::string copy = root + "/KQ V Beat Cellars/KQ V Pads/3/zone eight.wav";
    EXPECT_EQ(zoneFile(0, 8), copy);
    EXPECT_EQ(zoneLength(0, 8), 200);
    EXPECT_EQ(zoneFile(0, 2), pads + "/zone two.wav");
    const std::vector<std::string> copied = recorder.waitForRecord();
    ASSERT_EQ(copied.size(), 2u);
    EXPECT_EQ(copied[1], copy);
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(ExternalEditorTest, ASliceActsOnItsLoopsSample) {
    const std::string loop = files / "loops/my loop.wav";
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, loop, 1));
    instrument->setCurrentPart(Vintrel_c::firstSoundOfLoop(1) + 5);
    chooseAction(3, 0);  // edit: every slot of a loop page acts on its loop
    std::vector<std::string> record = recorder.waitForRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1], loop);

    std::filesystem::remove(recorder.recordFile());
    chooseAction(0, 1);  // copy and edit
    const std::string copy = root + "/KQ V Beat Cellars/KQ V Loops/my loop.wav";
    std::string text;
    instrument->loopSlicer(1).getTextString(0, WaveSlicer_c::kCmdLoadFilename, text);
    EXPECT_EQ(text, copy);
    EXPECT_TRUE(instrument->loopSlicer(1).hasSample());
    record = recorder.waitForRecord();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record[1], copy);
}

TEST_F(ExternalEditorTest, AFailedExportKeepsTheZoneAndSaysSo) {
    instrument->setCurrentPart(0);
    loadZone(0, 0, files / "pads/kick.wav", 100);
    // The pad library's type folder cannot be made: a file stands in its way.
    vintrel::testing::writeFileText(root + "/KQ V Beat Cellars/KQ V Pads/0", "in the way");
    chooseAction(0, 1);
    EXPECT_EQ(zoneFile(0, 0), files / "pads/kick.wav");
    EXPECT_EQ(zoneLength(0, 0), 100);
    EXPECT_EQ(presenter.errors.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(recorder.recordFile()));
}

TEST_F(ExternalEditorTest, ACancelledQuickFolderChoiceKeepsTheLast) {
    const auto stored = [] {
        char text[320];
        return OsLib_c::readRegistryString("KQVQuickDir", text, sizeof text) ? std::string(text)
                                                                             : "<absent>";
    };
    const auto quick = [this] {
        return std::string(instrument->folders().path(ContentFolders::kQuickSample).c_str());
    };
    presenter.choices = {"/music/first", "/music/second", ""};
    instrument->chooseQuickSampleDir();
    EXPECT_EQ(quick(), "/music/first");
    instrument->chooseQuickSampleDir();
    EXPECT_EQ(quick(), "/music/second");
    instrument->chooseQuickSampleDir();
    EXPECT_EQ(quick(), "/music/second");
    EXPECT_EQ(stored(), "/music/second");
    ASSERT_EQ(presenter.requests.size(), 3u);
    EXPECT_EQ(presenter.requests[0].title, "Quick Sample Dir");
    EXPECT_EQ(presenter.requests[0].kind, vintrel::os::ChooserKind::Folder);
}

TEST_F(ExternalEditorTest, AQuickFolderStoredForTheMachineIsFoundAndTheNextChoiceIsTheUsers) {
    vintrel::testing::writeFileText(sandbox.machineFile(),
                                    "format 1\nkey \"Software\\\\Morvask\"\n"
                                    "str \"KQVQuickDir\" \"/machine/quick\"\n");
    EXPECT_EQ(std::string(instrument->quickSampleDir().c_str()), "/machine/quick");
    presenter.choices = {"/mine"};
    instrument->chooseQuickSampleDir();
    EXPECT_EQ(std::string(instrument->quickSampleDir().c_str()), "/mine");
    EXPECT_NE(vintrel::testing::readFileText(sandbox.userFile()).find("/mine"), std::string::npos);
    EXPECT_NE(vintrel::testing::readFileText(sandbox.machineFile()).find("/machine/quick"),
              std::string::npos);
}

}  // namespace
