// The editor's numbered commands: confirmations before anything is
// unloaded, library saves under cleaned names, selections assigned to zones
// and pads as far as there are zones and pads, the librarian's page switch,
// the quick folder, the file dialogs' titles and patterns, and every other
// code answered by the engine; each inside the host-call scope.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/instrument/editing/command_recording_editor.h"
#include "tests/instrument/sounds/loop_sample.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using editing_test::CommandRecordingEditor;
using vintrel::os::ChooserKind;

// Content paths are stored under the temporary folder before `open`, so library saves land under
// `root`. The command editor takes the instrument so that it can read the host call depth when a
// request arrives.
class EditorCommandsTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        OsLib_c::writeRegistryString("KQVData", root.c_str());
        open();
        auto made = std::make_unique<CommandRecordingEditor>(*instrument);
        editor = made.get();
        instrument->setEditorObject(std::move(made));
    }
    // Every command must leave the host call depth where it found it, whether or not the command
    // is handled.
    bool command(int code, int a = -1, int b = 0, void* payload = nullptr) {
        const int depth = instrument->hostCallDepth();
        const bool handled = instrument->handleOpcode(code, a, b, payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth) << code;
        return handled;
    }
    std::string wav(const std::string& name) {
        const std::string path = files / name;
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, 500));
        return path;
    }
    // Setting a zone's load-file text is what loads the file into that zone.
    void loadZone(int sound, int zone, const std::string& path) {
        pool().setText(sound, pool_layout::zoneParameter(zone, pool_layout::kCmdLoadFilename),
                       path.c_str());
    }
    // A zone counts as loaded when it has a file name.
    bool zoneLoaded(int sound, int zone) { return !pool().getZoneFileName(sound, zone).empty(); }
    // Writes `count` distinct wave files, s0.wav, s1.wav and so on, and returns their paths in
    // order.
    std::vector<std::string> selection(int count) {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) paths.push_back(wav("s" + std::to_string(i) + ".wav"));
        return paths;
    }
    int browserState() {
        return instrument->instrumentSettings().getValue(0, VintrelGlo_c::kBrowserState);
    }
    WaveRAM2_c& pool() { return instrument->samplePool(); }

    vintrel::testing::TempFolder files;
    // `root` is built from `files`, so `files` must be declared first to be constructed before it.
    const std::string root = files / "KQV";
    vintrel::testing::ScriptedPresenter presenter;
    CommandRecordingEditor* editor = nullptr;
};

TEST_F(EditorCommandsTest, UnloadingAsksFirstAndOnlyYesUnloads) {
    struct Case {
        int code;
        int a;
        const char* question;
        std::function<bool()> loaded;
    };
    const int loop = 1;
    const std::vector<Case> cases = {
        {4, -1, "Clear Sample|Do you want to unload the sample ?",
         [&] { return zoneLoaded(3, 0); }},
        {9, -1, "Clear Pads|Do you want to unload all pads ?",
         [&] { return pool().hasSamples(3); }},
        {8, -1, "Clear Groove|Do you want to unload the groove ?",
         [&] {
             std::string file;
             instrument->groovePlayer(0).getTextString(0, MIDIPlayer_c::kFilename, file);
             return !file.empty();
         }},
        {10, loop, "Clear Loop|Do you want to unload the loop ?",
         [&] { return instrument->loopSlicer(loop).hasSample(); }},
    };
    // Each case reloads the sample, the groove and the loop, because the previous case's "yes"
    // unloaded its own target.
    for (const Case& c : cases) {
        instrument->setCurrentPart(3);
        loadZone(3, 0, wav("kick.wav"));
        instrument->groovePlayer(0).setText(0, MIDIPlayer_c::kFilename, (files / "g.mid").c_str());
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", loop));
        ASSERT_TRUE(c.loaded()) << c.code;
        presenter.questions.clear();
        // A "no" answer must leave the target loaded; only the following "yes" unloads it.
        presenter.answers = {false};
        EXPECT_TRUE(command(c.code, c.a, 0));
        EXPECT_EQ(presenter.questions, std::vector<std::string>{c.question}) << c.code;
        EXPECT_TRUE(c.loaded()) << c.code;
        presenter.answers = {true};
        EXPECT_TRUE(command(c.code, c.a, 0));
        EXPECT_FALSE(c.loaded()) << c.code;
    }
}

TEST_F(EditorCommandsTest, TargetsOutsideTheirRangesAreIgnoredWithoutAQuestion) {
    struct Case {
        int code;
        int a;
        int b;
    };
    // Every case still reports the code as handled. Because the scripted answer is "yes", any
    // question asked would have gone on to unload something, so the check is that none is asked.
    for (const Case& c : {Case{10, 6, 0}, Case{10, -2, 0}, Case{4, -1, 7}, Case{4, -1, -1},
                          Case{4, 435, 0}, Case{2, -7, 0}, Case{52, -1, 9}}) {
        presenter.questions.clear();
        presenter.answers = {true};
        EXPECT_TRUE(command(c.code, c.a, c.b));
        EXPECT_TRUE(presenter.questions.empty()) << c.code << " " << c.a << " " << c.b;
    }
}

TEST_F(EditorCommandsTest, TheFileNameCleanerBlanksWhatNoLibraryNameHolds) {
    struct Case {
        const char* name;
        const char* cleaned;
    };
    // Each character a library name cannot hold becomes one blank, so the name keeps its length.
    // "Kick / Snare" becomes "Kick   Snare".
    for (const Case& c : {Case{"Kick / Snare", "Kick   Snare"}, Case{"a*b|c\\d?", "a b c d "},
                          Case{"plain-name_1", "plain-name_1"}}) {
        TextString text(c.name);
        EXPECT_EQ(Vintrel_c::cleanFileName(text), c.cleaned);
    }
}

TEST_F(EditorCommandsTest, APadIsSavedToTheLibraryUnderItsCleanedName) {
    struct Case {
        const char* name;
        const char* file;  // "" when nothing is saved
    };
    const std::string pads = root + "/KQ V Beat Cellars/KQ V Pads/";
    // A trailing blank left by cleaning is dropped ("Big Kick?" is saved as "Big Kick"). A name
    // that cleans to blanks only saves nothing and makes no editor call.
    for (const Case& c :
         {Case{"Kick / Snare", "Kick   Snare.KQ_V_Pad"}, Case{"Big Kick?", "Big Kick.KQ_V_Pad"},
          Case{"?", ""}, Case{" ?? ", ""}}) {
        editor->calls.clear();
        sounds().setText(7, VintrelGloIns_c::kProgramName, c.name);
        EXPECT_TRUE(command(94, 7));
        const std::vector<std::string> expected =
            c.file[0] ? std::vector<std::string>{"savePadToLibrary(7," + pads + c.file + ")"}
                      : std::vector<std::string>{};
        EXPECT_EQ(editor->calls, expected) << c.name;
    }
}

TEST_F(EditorCommandsTest, SelectedFilesFillZonesFromTheBrowsersButtonUpToTheLast) {
    instrument->setCurrentPart(5);
    sounds().setValue(5, VintrelGloIns_c::kVelocityZonePage, 4);
    instrument->plainState().sampleBrowserButton = 3;
    editor->padSelection = selection(8);
    // With zone page 4 and browser button 3 the first zone filled is 27. Only zones 27 to 29 exist
    // from there, so three of the eight files are assigned and the rest are dropped.
    EXPECT_TRUE(command(112));
    for (int zone = 0; zone < 30; ++zone) {
        EXPECT_EQ(zoneLoaded(5, zone), zone >= 27) << zone;
    }
    EXPECT_EQ(pool().getZoneFileName(5, 27), editor->padSelection[0]);
    EXPECT_EQ(pool().getZoneFileName(5, 29), editor->padSelection[2]);
}

// Files named with characters a cleaned path loses load as themselves, not
// as the file the cleaned name would give (here a decoy beside them).
TEST_F(EditorCommandsTest, SelectedFilesLoadByTheNamesTheFileSystemGives) {
    instrument->setCurrentPart(2);
    instrument->plainState().sampleBrowserButton = 0;
    // "kick.wav" is what cleaning "kick?.wav" would give. Loading the cleaned name would take the
    // decoy instead of the selected file.
    const std::string decoy = wav("kick.wav");
    editor->padSelection = {wav("kick?.wav"), wav("a:b.wav")};
    EXPECT_TRUE(command(112));
    EXPECT_EQ(pool().getZoneFileName(2, 0), editor->padSelection[0]);
    EXPECT_EQ(pool().getZoneFileName(2, 1), editor->padSelection[1]);
    editor->loopSelection = {wav("loop?.wav")};
    std::string loop = "LoopSampleBrowser";
    // The payload names the browser, and `a` picks loop slicer 3.
    EXPECT_TRUE(command(132, 3, 0, loop.data()));
    EXPECT_TRUE(instrument->loopSlicer(3).hasSample());
    std::string loaded;
    instrument->loopSlicer(3).getTextString(0, WaveSlicer_c::kFilename, loaded);
    EXPECT_EQ(loaded, editor->loopSelection[0]);
}

TEST_F(EditorCommandsTest, SelectedFilesFillNoZoneWhileTheBrowserIsClosed) {
    instrument->setCurrentPart(5);
    // Button −1 means no browser button is open, so the selection is assigned nowhere.
    instrument->plainState().sampleBrowserButton = -1;
    editor->padSelection = selection(2);
    EXPECT_TRUE(command(112));
    EXPECT_FALSE(pool().hasSamples(5));
}

TEST_F(EditorCommandsTest, SelectedFilesFillOnePadEachUpToTheLastPad) {
    instrument->setCurrentPart(0);
    instrument->plainState().sampleBrowserButton = 0;
    editor->padSelection = selection(5);
    // Filling starts at pad 45 and gives one file to each pad. Only pads 45 to 47 are filled;
    // sounds 48 and up, and pad 44 before the start, stay empty.
    EXPECT_TRUE(command(113, 45));
    for (int sound = 44; sound <= 50; ++sound) {
        EXPECT_EQ(zoneLoaded(sound, 0), sound >= 45 && sound <= 47) << sound;
    }
}

// Sending the state the page already has closes the page back to 0. With another sound given and
// the same state, the sound is only selected and no list switch is sent; a new state, 3, sends the
// switch.
TEST_F(EditorCommandsTest, TheLibrarianPageOpensAndClosesAndAnotherSoundOnlySelects) {
    instrument->setCurrentPart(2);
    EXPECT_TRUE(command(114, -1, 2));
    EXPECT_EQ(browserState(), 2);
    EXPECT_TRUE(command(114, -1, 2));
    EXPECT_EQ(browserState(), 0);
    EXPECT_TRUE(command(114, -1, 1));
    editor->calls.clear();
    EXPECT_TRUE(command(114, 9, 1));
    EXPECT_EQ(browserState(), 1);
    EXPECT_EQ(instrument->getCurrentPart(), 9);
    EXPECT_FALSE(editor->has("sendListSwitchEvents(1)"));
    EXPECT_TRUE(command(114, 9, 3));
    EXPECT_EQ(browserState(), 3);
    EXPECT_TRUE(editor->has("sendListSwitchEvents(1)"));
}

TEST_F(EditorCommandsTest, TheQuickFolderIsChosenOnlyWhenNoneIsStored) {
    EXPECT_TRUE(command(128, -1, 1));
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].kind, ChooserKind::Folder);
    EXPECT_TRUE(editor->has("openQuickSampleDir(1)"));

    // With a folder stored and the remembered one cleared, the command reads the stored folder and
    // opens no second chooser, so the request count stays at 1.
    OsLib_c::writeRegistryString("KQVQuickDir", "/stored/quick");
    instrument->folders().path(ContentFolders::kQuickSample) = Tool::Disk::Path_c();
    EXPECT_TRUE(command(128, -1, 0));
    EXPECT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(std::string(instrument->quickSampleDir().c_str()), "/stored/quick");
    EXPECT_TRUE(editor->has("openQuickSampleDir(0)"));
}

TEST_F(EditorCommandsTest, EachDialogShowsItsTitleFilterAndPatternsAndACancelDoesNothing) {
    struct Case {
        int code;
        ChooserKind kind;
        const char* title;
        const char* filter;
        std::vector<std::string> patterns;
    };
    const std::vector<Case> cases = {
        {95, ChooserKind::OpenFile, "Pad import", "Pads", {"*.KQ_V_Pad"}},
        {96, ChooserKind::SaveFile, "Pad export", "Pads", {"*.KQ_V_Pad"}},
        {101,
         ChooserKind::OpenFile,
         "Kit import",
         "Kits",
         {"*.KQ_V_Kit", "*.DS4", "*.TXT", "*.KIT"}},
        {102, ChooserKind::SaveFile, "Kit export", "Kits", {"*.KQ_V_Kit"}},
        {106, ChooserKind::OpenFile, "Loop import", "Loops", {"*.KQ_V_Loop"}},
        {107, ChooserKind::SaveFile, "Loop export", "Loops", {"*.KQ_V_Loop"}},
        {118, ChooserKind::Folder, "Add new Samples path", "Directories", {"*"}},
        {120, ChooserKind::SaveFile, "Save Performance Set", "Sets", {"*.KQ_V_Set"}},
        {121, ChooserKind::OpenFile, "Load Performance Set", "Sets", {"*.KQ_V_Set"}},
        {127, ChooserKind::OpenFile, "External Sample Editor", "Executables", {"*"}},
    };
    // The presenter is given no choice, so each dialog ends as a cancel, and the editor must then
    // receive no request.
    for (const Case& c : cases) {
        presenter.requests.clear();
        editor->calls.clear();
        EXPECT_TRUE(command(c.code, 0));
        ASSERT_EQ(presenter.requests.size(), 1u) << c.code;
        const auto& r = presenter.requests[0];
        EXPECT_EQ(r.kind, c.kind) << c.code;
        EXPECT_EQ(r.title, c.title);
        EXPECT_EQ(r.filterName, c.filter);
        EXPECT_EQ(r.patterns, c.patterns) << c.code;
        EXPECT_TRUE(editor->calls.empty()) << c.code;
    }
}

TEST_F(EditorCommandsTest, AChosenEditorProgramIsStoredAndAChosenFolderJoinsTheUsersFolders) {
    // Choices are used in order: the first answers the program chooser (127) and the second the
    // folder chooser (118). The added folder is named after its last path part.
    presenter.choices = {"/usr/bin/editor", files / "More Drums"};
    EXPECT_TRUE(command(127));
    EXPECT_EQ(std::string(instrument->getExternalEditorPath().c_str()), "/usr/bin/editor");
    EXPECT_TRUE(editor->has("updateExternalEditorLabel()"));
    EXPECT_TRUE(command(118));
    const auto& folders = instrument->sampleFolders().userFolders();
    ASSERT_FALSE(folders.empty());
    EXPECT_EQ(std::string(folders.back().path.c_str()), files / "More Drums");
    EXPECT_EQ(folders.back().name, "More Drums");
    EXPECT_TRUE(editor->has("updateSampleFolderLists()"));
}

TEST_F(EditorCommandsTest, OtherCodesAnswerWhatTheEngineAnswers) {
    // Codes the editor does not handle are passed to the engine unchanged. Code 40 is one the
    // engine does not handle.
    for (int code : {40, 63, 0, 1, 133, 200, -5}) {
        const bool engine = instrument->Synth::handleOpcode(code, -1, 0, nullptr);
        EXPECT_EQ(command(code), engine) << code;
    }
    EXPECT_FALSE(command(40));
}

TEST_F(EditorCommandsTest, CommandsRunInsideTheHostCallScope) {
    const int depth = instrument->hostCallDepth();
    // Through `handleOpcode` the request runs two host call scopes deep; `handleCommand` called
    // directly opens one. Both scopes are closed again afterwards.
    EXPECT_TRUE(command(103));
    EXPECT_EQ(editor->depthSeen, depth + 2);
    EXPECT_TRUE(instrument->handleCommand(103, -1, 0, nullptr));
    EXPECT_EQ(editor->depthSeen, depth + 1);
    EXPECT_EQ(instrument->hostCallDepth(), depth);
}

TEST_F(EditorCommandsTest, KitAndSearchCommandsReachTheEditor) {
    instrument->kitSettings().setText(0, KitGlo_c::kKitName, "Dusty");
    EXPECT_TRUE(command(20));
    EXPECT_TRUE(command(36));
    EXPECT_TRUE(command(92, 50));
    EXPECT_TRUE(command(92, 51));
    // Only three calls are recorded: searching with pad 51 reaches no editor call, while pad 50
    // asks for a cleared search.
    EXPECT_EQ(editor->calls, (std::vector<std::string>{"stepKit(Dusty,1)", "stepKit(Dusty,0)",
                                                       "searchPads(50,1)"}));
}

TEST_F(EditorCommandsTest, ADoubleClickInABrowserAssignsItsSelection) {
    instrument->setCurrentPart(4);
    instrument->plainState().sampleBrowserButton = 1;
    editor->padSelection = selection(1);
    std::string pad = "padsamplebrowser";
    // The payload's browser name picks the pad browser, which assigns the file to the zone of open
    // button 1 of the current sound 4.
    EXPECT_TRUE(command(132, -1, 0, pad.data()));
    EXPECT_TRUE(zoneLoaded(4, 1));
    editor->loopSelection = {files / "l.wav"};
    instrument_test::loadLoopSample(*instrument, files / "l.wav", 5);
    instrument->loopSlicer(5).clear();
    std::string loop = "LoopSampleBrowser";
    // Loop 6 is out of range, so slicer 5 stays empty; the same double click aimed at loop 5 loads
    // the selection there.
    EXPECT_TRUE(command(132, 6, 0, loop.data()));
    EXPECT_FALSE(instrument->loopSlicer(5).hasSample());
    EXPECT_TRUE(command(132, 5, 0, loop.data()));
    EXPECT_TRUE(instrument->loopSlicer(5).hasSample());
}

}  // namespace
