// The librarian pages' saves into a library folder made here: overwrite
// questions, which item an overwrite removes, failed writes, refused paths,
// and what the lists show afterwards, in this instance and in another one.
#include "gui/editor/librarian/library_saves.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gui/editor/librarian/library_item_fields.h"
#include "librarian_test_doubles.h"
#include "platform/os/scoped_test_env.h"
#include "platform/os/scripted_presenter.h"

namespace {

using namespace GUI;
using namespace librarian_editor_test;
using Tool::Disk::Path_c;
using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianPadItem_c;
using Names = std::vector<std::string>;

// Checks LibrarySaves against FolderFiles, which makes pads, loops and kits folders under a
// temporary folder and whose writers put the line "new" into the target file, or fail while
// failWrites is set. Overwrite questions and errors go to a ScriptedPresenter that answers from
// `answers`. The tests read back the files, the items in the engines, the browsers' rows and the
// helper menus' values. Two pad engines are built on the same padRecords, and the tests check that
// an item saved through `pads` shows in `otherPads`. The constants are parameter indices into the
// sound and kit parts.
constexpr int kPrgName = 1;
constexpr int kDescription = 78;
constexpr int kPadSearchName = 88;
constexpr int kKitStyle = 5;

// The instrument's side of a save: library folders under a temporary
// folder, writers that put one line into the file or fail.
class FolderFiles : public LibrarySaveHost_i {
public:
    // Creates the three kind folders so that saves have somewhere to write and path checks compare
    // against real folders.
    explicit FolderFiles(const std::string& root) : root_(root) {
        for (const char* kind : {"pads", "loops", "kits"})
            std::filesystem::create_directories(root_ + "/" + kind);
    }
    // While false, a save is expected to write nothing and show no error.
    bool isLibraryUsable(LibrarianKind) const override { return usable; }
    Path_c libraryFolder(LibrarianKind kind) const override {
        const char* name = kind == LibrarianKind::kPad    ? "pads"
                           : kind == LibrarianKind::kLoop ? "loops"
                                                          : "kits";
        return Path_c((root_ + "/" + name).c_str());
    }
    // Records info refreshes in call order; a loop save and a kit save together are expected to
    // leave only "loop info 2".
    void updateSoundInfo(int sound) override { calls.push_back("info " + std::to_string(sound)); }
    void updateLoopSampleInfo(int slot) override {
        calls.push_back("loop info " + std::to_string(slot));
    }
    // The writers ignore the sound or slot and only write the file.
    bool savePadFile(int, const Path_c& path) override { return write(path); }
    bool saveLoopFile(int, const Path_c& path) override { return write(path); }
    bool saveKitFile(const Path_c& path) override { return write(path); }

    std::string file(const char* kind, const char* name) const {
        return root_ + "/" + kind + "/" + name;
    }
    bool usable = true;
    bool failWrites = false;
    std::vector<std::string> calls;
    std::vector<std::string> written;

private:
    // While failWrites is set it fails before opening the file, so an existing "old" file stays as
    // it was. Otherwise it truncates the file, writes "new" and records the bare file name.
    bool write(const Path_c& path) {
        if (failWrites) return false;
        std::ofstream(path.c_str()) << "new\n";
        written.push_back(path.getFileName().c_str());
        return true;
    }
    std::string root_;
};

LibrarianPadItem_c padItem(const char* name, const char* file) {
    LibrarianPadItem_c item;
    item.name = name;
    item.path = file;
    return item;
}

// First line of a file, or an empty string if it cannot be opened.
std::string firstLine(const std::string& path) {
    std::string line;
    std::ifstream in(path);
    std::getline(in, line);
    return line;
}

class LibrarySavesTest : public ::testing::Test {
protected:
    // Browsers for pads, loops and kits, with no groove browser. Sound 0 is "Kick" described "Deep
    // Thud", loop slot 2 is "Break", and the kit is "808" with style "Techno": these are the
    // values the saves are expected to put into files, items and helper menus.
    LibrarySavesTest() {
        searches.setBrowsers({&padBrowser, &loopBrowser, &kitBrowser, nullptr});
        host.parts.sounds.setText(0, kPrgName, "Kick");
        host.parts.sounds.setText(0, kDescription, "Deep Thud");
        host.parts.loops[2].setText(0, kLoopName, "Break");
        host.parts.kit.setText(0, kKitName, "808");
        host.parts.kit.setText(0, kKitStyle, "Techno");
    }

    // An existing pad file with its item, as a scan of both instances would
    // have listed it; the item's path may differ from the file's in case.
    void existingPad(const char* itemName, const char* itemPath) {
        // The file on disk is always "Kick.KQ_V_Pad", whatever itemPath says, so an item's path
        // can differ from it in case. Both engines list the item.
        std::ofstream(files.file("pads", "Kick.KQ_V_Pad")) << "old\n";
        pads.addItem(padItem(itemName, itemPath), true);
        otherPads.addItem(padItem(itemName, itemPath), true);
    }
    Path_c padPath(const char* file) const { return Path_c(files.file("pads", file).c_str()); }
    // Names of the items in one result list of an engine, in the engine's order.
    Names listed(Tool::Search::PadEngine& engine, uint32_t list) {
        Names names;
        for (const LibrarianPadItem_c* item : engine.getResults(list).results)
            names.push_back(item->name);
        return names;
    }

    vintrel::testing::TempFolder folder;
    vintrel::testing::ScriptedPresenter presenter;
    FolderFiles files{folder.path()};
    FieldPartsHost host;
    // Both pad engines are built on this one object; that is what lets otherPads, which the saves
    // never receive, show the saved item.
    LibrarianKindGlobals padRecords{std::chrono::milliseconds(1000)};
    Tool::Search::PadEngine pads{Tool::Search::kPadEngineLists, padRecords};
    Tool::Search::PadEngine otherPads{Tool::Search::kPadEngineLists, padRecords};
    CountingEngine<Tool::Search::LoopEngine> loops{Tool::Search::kLoopEngineLists};
    CountingEngine<Tool::Search::KitEngine> kits{Tool::Search::kKitEngineLists};
    CountingEngine<Tool::Search::MidiEngine> grooves{Tool::Search::kMidiEngineLists};
    RecordingBrowser<LibrarianPadItem_c> padBrowser{48};
    RecordingBrowser<LibrarianLoopItem_c> loopBrowser{6};
    RecordingBrowser<LibrarianKitItem_c> kitBrowser{1};
    LibrarianSearches::Engines engines{pads, loops, kits, grooves};
    LibrarianSearches searches{host, engines};
    // Built without a synth; saves add new description and style values to it.
    SearchHelpers helpers{nullptr};
    // Declared last because it refers to files, host, engines, searches and helpers, and members
    // are built in declaration order.
    LibrarySaves saves{files, host, engines, searches, helpers};
};

// For each kind an existing file raises that kind's own question. With the script's No the file
// keeps "old", nothing is written and no item is listed.
TEST_F(LibrarySavesTest, EachKindAsksItsOwnQuestionBeforeOverwriting) {
    struct Case {
        const char* folder;
        const char* file;
        void (*save)(LibrarySaves&, const Path_c&);
        const char* question;
    };
    const Case cases[] = {
        {"pads", "Kick.KQ_V_Pad",
         [](LibrarySaves& s, const Path_c& p) { s.savePadToLibrary(0, p); },
         "Warning|Pad file with that name already exists. Overwrite?"},
        {"loops", "Break.KQ_V_Loop",
         [](LibrarySaves& s, const Path_c& p) { s.saveLoopToLibrary(2, p); },
         "Warning|Loop file with that name already exists. Overwrite?"},
        {"kits", "808.KQ_V_Kit", [](LibrarySaves& s, const Path_c& p) { s.saveKitToLibrary(p); },
         "Warning|Kit file with that name already exists. Overwrite?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string file = files.file(c.folder, c.file);
        std::ofstream(file) << "old\n";
        presenter.questions.clear();
        c.save(saves, Path_c(file.c_str()));  // the script answers No
        ASSERT_EQ(presenter.questions, Names{c.question});
        EXPECT_EQ(firstLine(file), "old");
    }
    EXPECT_TRUE(files.written.empty());
    EXPECT_TRUE(pads.items().empty());
    EXPECT_TRUE(loops.items().empty());
    EXPECT_TRUE(kits.items().empty());
}

// Declining leaves the old item listed as it was and adds no description value.
TEST_F(LibrarySavesTest, DecliningTheOverwriteKeepsTheListAsItWas) {
    existingPad("Kick", "Kick.KQ_V_Pad");
    saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
    EXPECT_EQ(firstLine(files.file("pads", "Kick.KQ_V_Pad")), "old");
    EXPECT_EQ(listed(pads, 0), Names{"Kick"});
    EXPECT_TRUE(helpers.padDescription.getNames().empty());
}

// With Yes the file is rewritten, and both this browser and the other instance list "Kick" once.
// The engine holds one item, whose description "Deep Thud" comes from the sound.
TEST_F(LibrarySavesTest, OverwriteListsTheNewItemOnceHereAndInAnotherInstance) {
    existingPad("Kick", "Kick.KQ_V_Pad");
    presenter.answers = {true};
    saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
    EXPECT_EQ(firstLine(files.file("pads", "Kick.KQ_V_Pad")), "new");
    EXPECT_EQ(padBrowser.names(0), Names{"Kick"});
    EXPECT_EQ(listed(otherPads, 0), Names{"Kick"});
    ASSERT_EQ(pads.items().size(), 1u);
    EXPECT_EQ(pads.items()[0]->description, "Deep Thud");
}

// The old item's name is "Kick?" or " Kick " and its path is "kick.kq_v_pad", different in case
// from the saved file. The overwrite must still remove that item rather than list a second one,
// leaving only the new "Kick" in both engines.
TEST_F(LibrarySavesTest, OverwriteRemovesTheItemOfThatFileByItsOwnName) {
    for (const char* oldName : {"Kick?", " Kick "}) {
        SCOPED_TRACE(oldName);
        pads.clearItems();
        otherPads.clearItems();
        existingPad(oldName, "kick.kq_v_pad");
        presenter.answers = {true};
        saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
        EXPECT_EQ(listed(pads, 0), Names{"Kick"});
        EXPECT_EQ(listed(otherPads, 0), Names{"Kick"});
    }
}

// A write that fails after the Yes leaves the old pad item in both engines, adds no kit item and
// adds no helper values.
TEST_F(LibrarySavesTest, FailedWriteSavesNoItem) {
    existingPad("Kick", "Kick.KQ_V_Pad");
    files.failWrites = true;
    presenter.answers = {true};
    saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
    saves.saveKitToLibrary(Path_c(files.file("kits", "808.KQ_V_Kit").c_str()));
    EXPECT_EQ(listed(pads, 0), Names{"Kick"});
    EXPECT_EQ(listed(otherPads, 0), Names{"Kick"});
    EXPECT_TRUE(kits.items().empty());
    EXPECT_TRUE(helpers.padDescription.getNames().empty());
    EXPECT_TRUE(helpers.kitStyle.getNames().empty());
}

// Sound 0 has no search, so its new item shows at once and "Deep Thud" joins the helper
// lower-cased. Sound 1's search ran before the save, so the saved "Snare" is not added to its
// rows; only a new search, here with the text "snare ", lists it.
TEST_F(LibrarySavesTest, NewItemIsListedAtOnceOnlyWithoutASearch) {
    saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
    EXPECT_EQ(padBrowser.names(0), Names{"Kick"});
    EXPECT_EQ(helpers.padDescription.getNames(), Names{"deep thud"});

    host.parts.sounds.setText(1, kPadSearchName, "Snare");
    searches.searchPads(1);
    host.parts.sounds.setText(1, kPrgName, "Snare");
    saves.savePadToLibrary(1, padPath("Snare.KQ_V_Pad"));
    EXPECT_TRUE(padBrowser.names(1).empty());
    host.parts.sounds.setText(1, kPadSearchName, "snare ");
    searches.searchPads(1);
    EXPECT_EQ(padBrowser.names(1), Names{"Snare"});
}

// Loop and kit saves show in their browsers, the kit style joins the helper lower-cased, and only
// the loop save refreshes info, for its slot 2. The loop item's path is relative to the loops
// folder.
TEST_F(LibrarySavesTest, LoopAndKitSavesListTheirItems) {
    saves.saveLoopToLibrary(2, Path_c(files.file("loops", "Break.KQ_V_Loop").c_str()));
    saves.saveKitToLibrary(Path_c(files.file("kits", "808.KQ_V_Kit").c_str()));
    EXPECT_EQ(loopBrowser.names(2), Names{"Break"});
    EXPECT_EQ(kitBrowser.names(0), Names{"808"});
    EXPECT_EQ(helpers.kitStyle.getNames(), Names{"techno"});
    EXPECT_EQ(files.calls, Names{"loop info 2"});
    EXPECT_EQ(loops.items()[0]->path, "Break.KQ_V_Loop");
}

// Each path is refused with a single "Error!|" message: a subfolder of pads, the root, a ".." path
// that leads out of pads, and the kits folder. None is written or listed.
TEST_F(LibrarySavesTest, PathOutsideTheLibraryFolderIsRefusedWithAnError) {
    std::filesystem::create_directories(folder / "pads/sub");
    for (const std::string& path :
         {folder / "pads/sub/Kick.KQ_V_Pad", folder / "Kick.KQ_V_Pad",
          folder / "pads/../Kick.KQ_V_Pad", folder / "kits/Kick.KQ_V_Pad"}) {
        SCOPED_TRACE(path);
        presenter.errors.clear();
        saves.savePadToLibrary(0, Path_c(path.c_str()));
        ASSERT_EQ(presenter.errors.size(), 1u);
        EXPECT_EQ(presenter.errors[0].substr(0, 7), "Error!|");
    }
    EXPECT_TRUE(files.written.empty());
    EXPECT_TRUE(pads.items().empty());
}

// An unusable library makes the save a silent no-op.
TEST_F(LibrarySavesTest, UnusableLibrarySavesNothingAndShowsNothing) {
    files.usable = false;
    saves.savePadToLibrary(0, padPath("Kick.KQ_V_Pad"));
    EXPECT_TRUE(files.written.empty());
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_TRUE(pads.items().empty());
}

}  // namespace
