// The librarian through the drum machine editor object over a real
// instrument: kit steps over kits saved into its library, a pad row dropped
// on a pad, the performance-set fills and the kits their entries load, the
// boxes failed pad and performance-set files show, and the restore events
// that leaving a librarian page sends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor_librarian_fixture.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/content/content_folders.h"

namespace {

using namespace librarian_editor_test;
using Names = std::vector<std::string>;

class EditorLibrarianTest : public EditorLibrarianFixture {
protected:
    // The kit named `name` with rating `rating`, saved into the kit library.
    void saveKit(const std::string& name, int rating) {
        // Name and rating are set first so the saved file carries both. The kit-step test checks
        // the rating to tell which file was loaded.
        instrument->kitSettings().setText(0, KitGlo_c::kKitName, name.c_str());
        instrument->kitSettings().setValue(0, KitGlo_c::kRating, rating);
        editor->saveKitToLibrary(libraryFile(ContentFolders::kKits, name + ".KQ_V_Kit"));
    }
    // Items go straight into the kit engine as "Kit 0", "Kit 1" and so on. resetKitSearch then
    // brings them into the kit browser's results.
    void addKitItems(int count) {
        for (int i = 0; i < count; ++i) {
            LibrarianKitItem_c kit;
            kit.name = ("Kit " + std::to_string(i)).c_str();
            kit.path = ("Kit " + std::to_string(i) + ".KQ_V_Kit").c_str();
            editor->kitEngine().addItem(kit, true);
        }
        editor->resetKitSearch();
    }
    // The restore traces and events of the record, in order.
    Names sentEvents() const {
        Names sent;
        for (const std::string& line : record) {
            // Only "ExitPreload" trace lines and described events are kept; every described event
            // contains " code ". Other trace lines are dropped.
            if (line == "ExitPreload" || line.find(" code ") != std::string::npos)
                sent.push_back(line);
        }
        return sent;
    }
    // Both ends are inclusive: entries(124, 127) gives four names.
    Names entries(int first, int last) {
        Names out;
        for (int i = first; i <= last; ++i)
            out.emplace_back(instrument->performanceSet()[i].c_str());
        return out;
    }
};

// One step: the kit currently named, the direction (true is next), and the kit name and rating
// expected after it.
struct KitStep {
    const char* current;
    bool next;
    const char* loaded;
    int rating;
};

// Next from the last kit wraps to the first (Gamma to Alpha) and previous from the first wraps to
// the last. An unknown name lands on Alpha in either direction. "gAMMA" next also lands on Alpha,
// which is the result both a case-blind match on Gamma and an unknown name would give.
TEST_F(EditorLibrarianTest, KitStepsWrapAndAnUnknownKitStepsToTheFirst) {
    saveKit("Alpha", 1);
    saveKit("Beta", 2);
    saveKit("Gamma", 3);
    editor->resetKitSearch();
    ASSERT_EQ(kitBrowser.names(0), (Names{"Alpha", "Beta", "Gamma"}));
    const KitStep steps[] = {
        {"Gamma", true, "Alpha", 1}, {"Alpha", false, "Gamma", 3},  {"Alpha", true, "Beta", 2},
        {"Beta", false, "Alpha", 1}, {"Nowhere", true, "Alpha", 1}, {"Nowhere", false, "Alpha", 1},
        {"gAMMA", true, "Alpha", 1},
    };
    for (const KitStep& step : steps) {
        SCOPED_TRACE(std::string(step.current) + (step.next ? " next" : " previous"));
        // The kit is reset to "Elsewhere" with rating 9 before each step, so a step that loads
        // nothing fails both checks. The rating check shows the saved file itself was loaded, not
        // just a name.
        instrument->kitSettings().setText(0, KitGlo_c::kKitName, "Elsewhere");
        instrument->kitSettings().setValue(0, KitGlo_c::kRating, 9);
        editor->stepKit(step.current, step.next);
        EXPECT_EQ(kitName(), step.loaded);
        EXPECT_EQ(instrument->kitSettings().getValue(0, KitGlo_c::kRating), step.rating);
    }
}

// No kit has been saved, so the search has no results and the current kit keeps its name.
TEST_F(EditorLibrarianTest, KitStepWithNoResultsLoadsNothing) {
    instrument->kitSettings().setText(0, KitGlo_c::kKitName, "Mine");
    editor->resetKitSearch();
    editor->stepKit("Mine", true);
    EXPECT_EQ(kitName(), "Mine");
}

TEST_F(EditorLibrarianTest, DroppedPadRowLoadsIntoAPadOfTheShownBankOnly) {
    // A drum synthesiser: a pad with content to write.
    instrument->soundSettings().setValue(0, VintrelGloIns_c::kGeneratorType, 3);
    instrument->soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Kick");
    editor->savePadToLibrary(0, libraryFile(ContentFolders::kPads, "Kick.KQ_V_Pad"));
    editor->resetPadSearch(0);
    ASSERT_EQ(padBrowser.names(0), (Names{"Kick"}));
    instrument->setCurrentPart(5);
    padBrowser.selected = 0;
    const auto name = [this](int pad) {
        std::string text;
        instrument->soundSettings().getTextString(pad, VintrelGloIns_c::kProgramName, text);
        return text;
    };
    // With edit page 0, pad 20 is not on the shown page, so the drop there must do nothing. Pad 3
    // on the same page loads, and the current part stays 5.
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 0);
    editor->loadSelectedPadRow(20);  // bank 1, not shown
    EXPECT_NE(name(20), "Kick");
    editor->loadSelectedPadRow(3);
    EXPECT_EQ(name(3), "Kick");
    EXPECT_EQ(instrument->getCurrentPart(), 5);
    // After switching to edit page 1, the same drop on pad 20 loads.
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 1);
    editor->loadSelectedPadRow(20);
    EXPECT_EQ(name(20), "Kick");
    // With no selected row, nothing is loaded, even on a pad of the shown page.
    padBrowser.selected = -1;
    editor->loadSelectedPadRow(21);
    EXPECT_NE(name(21), "Kick");
}

// Only rows 125, 126 and 127 exist from the start row, so three of the ten results are written and
// row 124 stays empty. The selection moves once, by 3.
TEST_F(EditorLibrarianTest, TenKitResultsFromRow125FillEntries125To127) {
    addKitItems(10);
    performanceSet.selected = 125;
    editor->putKitResultsIntoPerformanceSet();
    EXPECT_EQ(entries(124, 127), (Names{"", "Kit 0", "Kit 1", "Kit 2"}));
    EXPECT_EQ(performanceSet.moves, (std::vector<int32_t>{3}));
}

// With no selected row, filling starts at entry 0. With the performance-set view on, all 128
// entries are shown and the list accepts drops.
TEST_F(EditorLibrarianTest, KitResultsWithoutASelectedEntryFillFromTheFirst) {
    addKitItems(3);
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kPerformanceSetView, 1);
    editor->putKitResultsIntoPerformanceSet();
    EXPECT_EQ(entries(0, 3), (Names{"Kit 0", "Kit 1", "Kit 2", ""}));
    ASSERT_EQ(performanceSet.shown.size(), 128u);
    EXPECT_EQ(performanceSet.shown[2], "Kit 2");
    EXPECT_TRUE(performanceSet.acceptsDrops);
}

TEST_F(EditorLibrarianTest, SelectedKitGoesIntoTheSelectedEntryAndAdvances) {
    addKitItems(3);
    kitBrowser.selected = 1;
    performanceSet.selected = 7;
    // true writes into row 7 and moves the selection to 8. false then writes into row 8 without
    // moving, so only one move of 1 is logged.
    editor->putKitIntoPerformanceSet(true);
    editor->putKitIntoPerformanceSet(false);
    EXPECT_EQ(entries(7, 9), (Names{"Kit 1", "Kit 1", ""}));
    EXPECT_EQ(performanceSet.moves, (std::vector<int32_t>{1}));
    // Row 3 is past the three results, so nothing is written and entry 8 keeps "Kit 1".
    kitBrowser.selected = 3;  // past the results
    editor->putKitIntoPerformanceSet(true);
    EXPECT_EQ(entries(8, 8), (Names{"Kit 1"}));
}

TEST_F(EditorLibrarianTest, ClearingAnEntryNeedsASelectedRow) {
    addKitItems(2);
    editor->putKitResultsIntoPerformanceSet();
    // With no selected row, clearing one entry changes nothing. clearPerformanceSet below clears
    // entries whether or not a row is selected.
    performanceSet.selected = -1;
    editor->clearPerformanceSetEntry();
    EXPECT_EQ(entries(0, 1), (Names{"Kit 0", "Kit 1"}));
    performanceSet.selected = 1;
    editor->clearPerformanceSetEntry();
    EXPECT_EQ(entries(0, 1), (Names{"Kit 0", ""}));
    editor->clearPerformanceSet();
    EXPECT_EQ(entries(0, 1), (Names{"", ""}));
}

// A library save blanks the characters no file name holds; the entry names
// the file the save wrote, so the kit's program change loads it, also when the
// kit's name holds a dot of its own.
TEST_F(EditorLibrarianTest, AKitWhoseNameNoFileHoldsIsEnteredByItsFileAndLoadsOnItsProgramChange) {
    // "Kit?1" is saved as the file "Kit 1", with the '?' blanked, while "Live 2.0" keeps its dot.
    // The second kit sorts after the first, so it takes row 1.
    const struct {
        const char* kitName;
        const char* entry;
        int row;  // the kit browser lists the saved kits by name
    } cases[] = {{"Kit?1", "Kit 1", 0}, {"Live 2.0", "Live 2.0", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kitName);
        instrument->soundSettings().setValue(3, VintrelGloIns_c::kGeneratorType, 4);
        instrument->kitSettings().setText(0, KitGlo_c::kKitName, c.kitName);
        // After this opcode, the kit file under the entry's name must exist; the next assertion
        // checks that.
        ASSERT_TRUE(instrument->handleOpcode(100, -1, 0, nullptr));
        ASSERT_TRUE(
            std::filesystem::exists(folder(ContentFolders::kKits) + "/" + c.entry + ".KQ_V_Kit"));
        editor->resetKitSearch();
        kitBrowser.selected = c.row;
        performanceSet.selected = 5 + c.row;
        ASSERT_TRUE(instrument->handleOpcode(123, -1, 0, nullptr));
        EXPECT_EQ(entries(5 + c.row, 5 + c.row), (Names{c.entry}));
        // The generator type is set back to 0 before the program change. Seeing 4 again on pad 3
        // shows the entry named a file that loads, and no error box may appear.
        instrument->soundSettings().setValue(3, VintrelGloIns_c::kGeneratorType, 0);
        instrument->pushIdleCommand(idle_command::kMidiPresetFile, 0, 5 + c.row, nullptr, nullptr,
                                    CmdBuffer_c::kAppend);
        instrument->idleTick();
        EXPECT_EQ(instrument->soundSettings().getValue(3, VintrelGloIns_c::kGeneratorType), 4);
        EXPECT_TRUE(presenter.errors.empty());
    }
}

// Pad files and performance sets say when they fail, as kits and loops do:
// a save into a folder that cannot be written, a load of a damaged file.
TEST_F(EditorLibrarianTest, FailedPadAndPerformanceSetFilesEachShowABox) {
    // Pad 3 is given content here, and the final check shows none of the failed loads changed it.
    instrument->soundSettings().setValue(3, VintrelGloIns_c::kGeneratorType, 4);
    // A regular file stands where a folder would be, so any path below it cannot be written.
    const std::string blocker = sandbox.folder / "blocker";  // a file: no folder below it
    vintrel::testing::writeFileText(blocker, "a file");
    const std::string damagedPad = sandbox.folder / "bad.KQ_V_Pad";
    vintrel::testing::writeFileText(damagedPad, "CcnK but cut short");
    const std::string damagedSet = sandbox.folder / "bad.KQ_V_Set";
    // The set file holds plain text lines, and the expected box still reports it as a failed load.
    vintrel::testing::writeFileText(damagedSet, "Kit 1\nKit 2\n");
    const struct {
        int code;
        std::string chosen;
        std::string box;
    } cases[] = {
        {96, blocker + "/pad.KQ_V_Pad",
         "Error saving pad|Could not write pad file:\n" + blocker + "/pad.KQ_V_Pad"},
        {120, blocker + "/set.KQ_V_Set",
         "Error saving performance set|Could not write performance set file:\n" + blocker +
             "/set.KQ_V_Set"},
        {95, damagedPad, "Bank Load Error|bad.KQ_V_Pad"},
        {121, damagedSet, "Bank Load Error|bad.KQ_V_Set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        presenter.errors.clear();
        // The chosen path answers the file dialog. Each opcode runs on part 3, and the idle tick
        // lets queued work finish. Exactly one box is expected, written as title|message.
        presenter.choices = {c.chosen};
        ASSERT_TRUE(instrument->handleOpcode(c.code, 3, 0, nullptr));
        instrument->idleTick();
        EXPECT_EQ(presenter.errors, std::vector<std::string>{c.box});
    }
    EXPECT_EQ(instrument->soundSettings().getValue(3, VintrelGloIns_c::kGeneratorType), 4);
}

// A new content root with two pad files and a kit file written by the
// instrument's writers; the scan describes them by loading each.
TEST_F(EditorLibrarianTest, ContentScanDescribesLibraryFilesWithTheItemMakersAndFillsTheHelpers) {
    constexpr int kDescription = 78;
    const std::string root = sandbox.folder / "second-root";
    // The new root is built and its folders created before saving, so libraryFile resolves into
    // it.
    instrument->folders().build(Tool::Disk::Path_c(root.c_str()));
    instrument->folders().createMissingFolders();
    VintrelGloIns_c& sounds = instrument->soundSettings();
    sounds.setValue(0, VintrelGloIns_c::kGeneratorType, 2);
    // The two descriptions differ only in case. The helper list expects one lower-case name,
    // "deep".
    const char* descriptions[] = {"Deep", "DEEP"};
    for (int i = 0; i < 2; ++i) {
        sounds.setText(0, kDescription, descriptions[i]);
        const std::string name = "pad " + std::to_string(i) + ".KQ_V_Pad";
        ASSERT_TRUE(instrument->savePadFile(0, libraryFile(ContentFolders::kPads, name), true,
                                            false, false));
    }
    instrument->kitSettings().setText(0, KitGlo_c::kStyle, "Dry");
    ASSERT_TRUE(instrument->saveKitFile((folder(ContentFolders::kKits) + "/kit.KQ_V_Kit").c_str(),
                                        true, false));
    // The scan describes files by loading them. Pad names come from the file name without its
    // extension ("pad 0"), and the kit's style comes from its contents.
    editor->scanContent();
    ASSERT_EQ(editor->padEngine().items().size(), 2u);
    EXPECT_EQ(std::string(editor->padEngine().items()[0]->name.c_str()), "pad 0");
    ASSERT_EQ(editor->kitEngine().items().size(), 1u);
    EXPECT_EQ(std::string(editor->kitEngine().items()[0]->style.c_str()), "Dry");
    GUI::SearchHelpers& helpers = editor->librarian()->helpers();
    EXPECT_EQ(helpers.padDescription.getNames(), Names{"deep"});
    EXPECT_EQ(helpers.kitStyle.getNames(), Names{"dry"});
}

struct ListSwitch {
    int kind;
    Names sent;
};

TEST_F(EditorLibrarianTest, LeavingALibrarianPageSendsRestoreEventsEachAfterItsTrace) {
    // Shown lists are set before the switches, so restore events name list 4 for loops and list 12
    // for pads. The kit and groove browsers stay on list 0.
    loopBrowser.showList(4);
    padBrowser.showList(12);
    // Kind 2 restores pads, then loops, each event after an ExitPreload trace. Kinds 1 and 3
    // restore one list each; kinds 0 and 4 send nothing. Every event has code 3 and part -1.
    const ListSwitch switches[] = {
        {2,
         {"ExitPreload", "pad list 12 code 3 part -1", "ExitPreload",
          "loop list 4 code 3 part -1"}},
        {1, {"ExitPreload", "kit list 0 code 3 part -1"}},
        {3, {"ExitPreload", "groove list 0 code 3 part -1"}},
        {0, {}},
        {4, {}},
    };
    for (const ListSwitch& change : switches) {
        SCOPED_TRACE(change.kind);
        record.clear();
        {
            // The trace sink lives only inside this block, so it is removed before the record is
            // read.
            RecordingTrace trace(record);
            editor->sendListSwitchEvents(change.kind);
        }
        EXPECT_EQ(sentEvents(), change.sent);
    }
}

TEST_F(EditorLibrarianTest, ListSwitchWithoutBuiltListsSendsNothing) {
    // With the lists removed, each call below must return without sending any event or restore
    // trace.
    editor->setLibrarianLists({}, nullptr);
    RecordingTrace trace(record);
    editor->sendListSwitchEvents(2);
    editor->putKitResultsIntoPerformanceSet();
    editor->loadSelectedPadRow(0);
    EXPECT_EQ(sentEvents(), Names{});
}

}  // namespace
