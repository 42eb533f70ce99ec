// Library items loaded into the search-field parts through loaders that
// stand in for the instrument's: names after a load, search fields kept,
// failed loads, kit and groove steps, and the item makers.
#include "gui/editor/librarian/library_loads.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gui/editor/librarian/library_item_fields.h"
#include "instrument/grooves/midi_player.h"
#include "librarian_test_doubles.h"

namespace {

using namespace GUI;
using namespace librarian_editor_test;
using Tool::Disk::Path_c;
using Names = std::vector<std::string>;

// Checks LibraryLoads against FakeLoaders, which pretends to load only the full paths listed in
// `good`, records every path it is asked for, and on success writes "FromFile" into the target's
// name field and "clobbered" into its search field. The fixture lists three kits and two MIDI
// grooves in counting engines and puts user search text into one pad, one loop slot and the kit,
// so each test can see what LibraryLoads itself writes after the loader returns. That covers the
// name taken from the file, the search field put back, nothing renamed on failure, and kit and
// groove steps that wrap at both ends. The constants are parameter indices into the sound, loop
// and kit parts.
constexpr int kPrgName = 1;
constexpr int kPadSearchName = 88;
constexpr int kLoopSearchName = 19;
constexpr int kKitSearchName = 10;

// Loaders that load the files named in `good` (full paths): a load writes
// the file's own name and a value into the search fields, as a whole
// program, slot or kit from a file would.
class FakeLoaders : public LibraryLoadHost_i {
public:
    explicit FakeLoaders(SearchFieldParts& parts) : parts_(parts) {}
    // A relative library path reaches the loader as this folder plus the name: loading "Kick
    // 1.KQ_V_Pad" succeeds only because "/lib/pads/Kick 1.KQ_V_Pad" is in `good`.
    Path_c libraryFolder(LibrarianKind kind) const override {
        return Path_c(kind == LibrarianKind::kPad    ? "/lib/pads"
                      : kind == LibrarianKind::kLoop ? "/lib/loops"
                      : kind == LibrarianKind::kKit  ? "/lib/kits"
                                                     : "/lib/midi");
    }
    // Answers 0 for a path not in `good` and leaves the part untouched, so failure checks can see
    // that nothing was renamed. On success it overwrites the pad search field, so a test can tell
    // whether LibraryLoads puts the user's search text back.
    int readProgramFile(int sound, const Path_c& path) override {
        if (!loads(path)) return 0;
        parts_.sounds.setText(sound, kPrgName, "FromFile");
        parts_.sounds.setText(sound, kPadSearchName, "clobbered");
        return 1;
    }
    // Same contract for a loop slot, with a bool result; every loop part writes into slot 0 of its
    // own part.
    bool loadLoopFile(int slot, const Path_c& path) override {
        if (!loads(path)) return false;
        parts_.loops[slot].setText(0, kLoopName, "FromFile");
        parts_.loops[slot].setText(0, kLoopSearchName, "clobbered");
        return true;
    }
    // Same contract for the single kit part.
    int loadKitFile(const Path_c& path) override {
        if (!loads(path)) return 0;
        parts_.kit.setText(0, kKitName, "FromFile");
        parts_.kit.setText(0, kKitSearchName, "clobbered");
        return 1;
    }
    // No-ops: these checks read part texts, not info refreshes.
    void updateSoundInfo(int) override {}
    void updateLoopSampleInfo(int) override {}
    void refreshEditor() override { ++refreshes; }

    // Full paths the loaders accept, compared exactly as strings, so a path differing only in case
    // fails.
    std::set<std::string> good;
    // Every path asked for, loadable or not, in call order; the empty-results kit step relies on
    // this staying empty.
    Names loaded;
    int refreshes = 0;

private:
    bool loads(const Path_c& path) {
        loaded.push_back(path.c_str());
        return good.count(path.c_str()) != 0;
    }
    SearchFieldParts& parts_;
};

// A library item with only its name and its folder-relative path set.
template <typename Item>
Item item(const char* name, const char* path) {
    Item made;
    made.name = name;
    made.path = path;
    return made;
}

class LibraryLoadsTest : public ::testing::Test {
protected:
    // Kits "Acoustic", "Break" and "Clap" are each loadable under /lib/kits. The search fields are
    // seeded with "kick" for sound 3, "amen" for loop slot 1 and "acou" for the kit, so later
    // checks can see these survive a load.
    LibraryLoadsTest() {
        for (const char* name : {"Acoustic", "Break", "Clap"}) {
            kits.addItem(item<Tool::Search::LibrarianKitItem_c>(
                             name, (std::string(name) + ".KQ_V_Kit").c_str()),
                         true);
            loaders.good.insert(std::string("/lib/kits/") + name + ".KQ_V_Kit");
        }
        for (const char* name : {"Funk", "Swing"}) {
            grooves.addItem(item<Tool::Search::LibrarianMidiItem_c>(
                                name, (std::string("Pop/") + name + ".mid").c_str()),
                            true);
        }
        host.parts.sounds.setText(3, kPadSearchName, "kick");
        host.parts.loops[1].setText(0, kLoopSearchName, "amen");
        host.parts.kit.setText(0, kKitSearchName, "acou");
    }
    std::string text(Part_c& part, int slot, int parameter) {
        std::string out;
        part.getTextString(slot, parameter, out);
        return out;
    }
    // The kit part's name field, written by a kit load or a kit step.
    std::string kitName() { return text(host.parts.kit, 0, kKitName); }

    FieldPartsHost host;
    FakeLoaders loaders{host.parts};
    CountingEngine<Tool::Search::PadEngine> pads{Tool::Search::kPadEngineLists};
    CountingEngine<Tool::Search::LoopEngine> loops{Tool::Search::kLoopEngineLists};
    CountingEngine<Tool::Search::KitEngine> kits{Tool::Search::kKitEngineLists};
    CountingEngine<Tool::Search::MidiEngine> grooves{Tool::Search::kMidiEngineLists};
    LibraryLoads loads{loaders, host, {pads, loops, kits, grooves}};
};

// A relative path names sound 3 after the file's stem, "Kick 1" from "Kick 1.KQ_V_Pad", replacing
// the loader's "FromFile". An absolute path outside the library keeps the name the loader wrote.
// In both cases the search field returns to "kick" after the loader wrote "clobbered".
TEST_F(LibraryLoadsTest, RelativePadNamesTheSoundAfterItsFileAndImportKeepsTheFilesName) {
    loaders.good = {"/lib/pads/Kick 1.KQ_V_Pad", "/home/Kick 1.KQ_V_Pad"};
    EXPECT_EQ(loads.loadPadFromLibrary(3, Path_c("Kick 1.KQ_V_Pad")), 1);
    EXPECT_EQ(text(host.parts.sounds, 3, kPrgName), "Kick 1");
    EXPECT_EQ(loads.loadPadFromLibrary(3, Path_c("/home/Kick 1.KQ_V_Pad")), 1);
    EXPECT_EQ(text(host.parts.sounds, 3, kPrgName), "FromFile");
    EXPECT_EQ(text(host.parts.sounds, 3, kPadSearchName), "kick");
}

// Every kind restores its search field, and with a library-relative path takes its name from the
// file stem "A".
TEST_F(LibraryLoadsTest, LoadsKeepTheTargetsSearchFields) {
    loaders.good = {"/lib/pads/A.KQ_V_Pad", "/lib/loops/A.KQ_V_Loop", "/lib/kits/A.KQ_V_Kit"};
    loads.loadPadFromLibrary(3, Path_c("A.KQ_V_Pad"));
    EXPECT_TRUE(loads.loadLoopFromLibrary(1, Path_c("A.KQ_V_Loop")));
    EXPECT_TRUE(loads.loadKitFromLibrary(Path_c("A.KQ_V_Kit")));
    EXPECT_EQ(text(host.parts.sounds, 3, kPadSearchName), "kick");
    EXPECT_EQ(text(host.parts.loops[1], 0, kLoopSearchName), "amen");
    EXPECT_EQ(text(host.parts.kit, 0, kKitSearchName), "acou");
    EXPECT_EQ(text(host.parts.loops[1], 0, kLoopName), "A");
    EXPECT_EQ(kitName(), "A");
}

// With `good` empty every loader fails: the pad load answers 0 and the loop and kit loads false,
// and the "Before" names stay.
TEST_F(LibraryLoadsTest, FailedLoadRenamesNothingAndAnswersTheLoadersResult) {
    loaders.good.clear();
    host.parts.sounds.setText(3, kPrgName, "Before");
    host.parts.loops[1].setText(0, kLoopName, "Before");
    host.parts.kit.setText(0, kKitName, "Before");
    EXPECT_EQ(loads.loadPadFromLibrary(3, Path_c("Gone.KQ_V_Pad")), 0);
    EXPECT_FALSE(loads.loadLoopFromLibrary(1, Path_c("Gone.KQ_V_Loop")));
    EXPECT_FALSE(loads.loadKitFromLibrary(Path_c("Gone.KQ_V_Kit")));
    EXPECT_EQ(text(host.parts.sounds, 3, kPrgName), "Before");
    EXPECT_EQ(text(host.parts.loops[1], 0, kLoopName), "Before");
    EXPECT_EQ(kitName(), "Before");
}

// Traced cases: "Acoustic" previous wraps to the last kit, "Clap"; "Break" goes to its neighbours.
// "clap" next lands on "Acoustic", which a wrap from "Clap" and an unknown name would both give.
// "Unknown" goes to the first kit whichever way it steps.
TEST_F(LibraryLoadsTest, KitStepsWrapAndAnUnknownKitStepsToTheFirst) {
    struct Case {
        const char* current;
        bool next;
        const char* expected;
    };
    const Case cases[] = {
        {"clap", true, "Acoustic"},   {"Acoustic", false, "Clap"},   {"Break", true, "Clap"},
        {"Break", false, "Acoustic"}, {"Unknown", true, "Acoustic"}, {"Unknown", false, "Acoustic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + (c.next ? " next" : " previous"));
        // The step loads the chosen kit through the loaders, so its name shows in the kit part.
        loads.stepKit(c.current, c.next);
        EXPECT_EQ(kitName(), c.expected);
    }
}

// With no items there are no results, so stepKit must not reach the loader at all.
TEST_F(LibraryLoadsTest, KitStepWithNoResultsLoadsNothing) {
    kits.clearItems();
    loads.stepKit("Break", true);
    EXPECT_TRUE(loaders.loaded.empty());
}

// getResults(0) runs before "Drums" is added. Reaching "Drums" after "Clap" therefore shows that
// stepKit fetches the results again rather than reusing the earlier ones.
TEST_F(LibraryLoadsTest, KitStepFetchesTheResultsAfterTheItemsChanged) {
    kits.getResults(0);
    kits.addItem(item<Tool::Search::LibrarianKitItem_c>("Drums", "Drums.KQ_V_Kit"), true);
    loaders.good.insert("/lib/kits/Drums.KQ_V_Kit");
    loads.stepKit("Clap", true);
    EXPECT_EQ(kitName(), "Drums");
}

// Grooves step by full path. "/elsewhere/Funk.mid" matches no item and steps to the first, "Funk".
// "/LIB/midi/pop/funk.mid" matches Funk despite its case, so next gives Swing. Swing next wraps to
// Funk, and Funk previous wraps to Swing. The filename written is the MIDI folder joined with the
// item's path, and kName is the item's name.
TEST_F(LibraryLoadsTest, GrooveStepsByFullPathWithWrap) {
    Part_c& player = host.parts.groove;
    const auto filename = [&] { return text(player, 0, MIDIPlayer_c::kFilename); };
    loads.stepMidiGroove("/elsewhere/Funk.mid", true);
    EXPECT_EQ(filename(), "/lib/midi/Pop/Funk.mid");
    EXPECT_EQ(text(player, 0, MIDIPlayer_c::kName), "Funk");
    loads.stepMidiGroove("/LIB/midi/pop/funk.mid", true);
    EXPECT_EQ(filename(), "/lib/midi/Pop/Swing.mid");
    loads.stepMidiGroove("/lib/midi/Pop/Swing.mid", true);
    EXPECT_EQ(filename(), "/lib/midi/Pop/Funk.mid");
    loads.stepMidiGroove("/lib/midi/Pop/Funk.mid", false);
    EXPECT_EQ(filename(), "/lib/midi/Pop/Swing.mid");
}

// Each maker answers false for a file it cannot load and leaves the item's "Old" fields as given.
// A loadable kit sets the name "Break" and the folder-relative path "Break.KQ_V_Kit" in place of
// "Old".
TEST_F(LibraryLoadsTest, ItemMakersAnswerFalseForAFileThatDoesNotLoad) {
    Tool::Search::LibrarianPadItem_c pad = item<Tool::Search::LibrarianPadItem_c>("Old", "Old");
    Tool::Search::LibrarianLoopItem_c loop = item<Tool::Search::LibrarianLoopItem_c>("Old", "Old");
    Tool::Search::LibrarianKitItem_c kit = item<Tool::Search::LibrarianKitItem_c>("Old", "Old");
    EXPECT_FALSE(loads.makePadItem(Path_c("Gone.KQ_V_Pad"), pad));
    EXPECT_FALSE(loads.makeLoopItem(Path_c("Gone.KQ_V_Loop"), loop));
    EXPECT_FALSE(loads.makeKitItem(Path_c("Gone.KQ_V_Kit"), kit));
    EXPECT_EQ(pad.name, "Old");
    EXPECT_EQ(loop.name, "Old");
    EXPECT_EQ(kit.name, "Old");
    EXPECT_TRUE(loads.makeKitItem(Path_c("Break.KQ_V_Kit"), kit));
    EXPECT_EQ(kit.name, "Break");
    EXPECT_EQ(kit.path, "Break.KQ_V_Kit");
}

}  // namespace
