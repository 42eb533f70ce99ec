// The librarian pages' searches, resets and list shows over a small library
// made here, with recording browsers in place of the editor's lists.
#include "gui/editor/librarian/librarian_searches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian_test_doubles.h"

namespace {

using namespace GUI;
using namespace librarian_editor_test;
using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianMidiItem_c;
using Tool::Search::LibrarianPadItem_c;
using Names = std::vector<std::string>;

// Pad search parameters of the per-sound part.
constexpr int kSName = 88;
constexpr int kSSoundLength = 92;
constexpr int kSSampleRate = 93;
// Every reset is expected to set this parameter to 1.
constexpr int kCriteriaMode = 112;

LibrarianPadItem_c pad(const char* name, float length, int32_t rate) {
    LibrarianPadItem_c item;
    item.name = name;
    item.soundLength = length;
    item.sampleRate = rate;
    // The path is the name plus ".pad", for example "Kick.pad".
    item.path = std::string(name) + ".pad";
    return item;
}

template <typename Item>
Item named(const char* name) {
    // Only the name is set; the loop, kit and midi tests match on names alone.
    Item item;
    item.name = name;
    return item;
}

class LibrarianSearchesTest : public ::testing::Test {
protected:
    LibrarianSearchesTest() {
        // The engines are filled before any test: four pads, two loops, three kits and two
        // grooves. The mixed case of the names tests the case-insensitive order.
        for (const auto& item : {pad("snare", 0.25f, 48000), pad("Kick", 0.1f, 44100),
                                 pad("kick 2", 0.3f, 96000), pad("Hat", 0.5f, 22050)}) {
            padEngine.addItem(item, true);
        }
        for (const char* name : {"Break", "amen"}) {
            loopEngine.addItem(named<LibrarianLoopItem_c>(name), true);
        }
        for (const char* name : {"808", "Acoustic", "909"}) {
            kitEngine.addItem(named<LibrarianKitItem_c>(name), true);
        }
        for (const char* name : {"Funk", "bossa"}) {
            midiEngine.addItem(named<LibrarianMidiItem_c>(name), true);
        }
    }

    // Tests that skip this call, or make it late, exercise searches made before any browser
    // exists.
    void buildPages() {
        searches.setBrowsers({&padBrowser, &loopBrowser, &kitBrowser, &midiBrowser});
    }
    Part_c& sounds() { return host.soundPart(); }
    std::string text(Part_c& part, int slot, int param) {
        std::string out;
        part.getTextString(slot, param, out);
        return out;
    }

    FieldPartsHost host;
    CountingEngine<Tool::Search::PadEngine> padEngine{Tool::Search::kPadEngineLists};
    CountingEngine<Tool::Search::LoopEngine> loopEngine{Tool::Search::kLoopEngineLists};
    CountingEngine<Tool::Search::KitEngine> kitEngine{Tool::Search::kKitEngineLists};
    CountingEngine<Tool::Search::MidiEngine> midiEngine{Tool::Search::kMidiEngineLists};
    // The pad browser keeps records for the 48 pads only.
    RecordingBrowser<LibrarianPadItem_c> padBrowser{48};
    RecordingBrowser<LibrarianLoopItem_c> loopBrowser{6};
    RecordingBrowser<LibrarianKitItem_c> kitBrowser{1};
    RecordingBrowser<LibrarianMidiItem_c> midiBrowser{1};
    // Declared last, so the host, engines and browsers are built before it and destroyed after it,
    // as members are built in declaration order.
    LibrarianSearches searches{host, {padEngine, loopEngine, kitEngine, midiEngine}};
};

TEST_F(LibrarianSearchesTest, AFreshPadSearchListsEveryPadByNameIgnoringCase) {
    buildPages();
    searches.searchPads(5);
    // The names sort ignoring case: "Hat", "Kick", "kick 2", "snare".
    EXPECT_EQ(padBrowser.names(5), (Names{"Hat", "Kick", "kick 2", "snare"}));
    // A fresh search clears, sets list 5's items, scrolls to 0, clears again and shows list 5.
    EXPECT_EQ(padBrowser.calls, (Names{"clear", "items 5", "scroll 0", "clear", "show 5"}));
}

TEST_F(LibrarianSearchesTest, NumberFieldsSearchAsTheirTrimmedNumbersAndLettersAsZero) {
    buildPages();
    sounds().setText(3, kSSoundLength, " 0.25 ");
    searches.searchPads(3);
    // " 0.25 " is trimmed to 0.25. Hat (0.5), kick 2 (0.3) and snare (0.25) pass, and Kick (0.1)
    // is left out.
    EXPECT_EQ(padBrowser.names(3), (Names{"Hat", "kick 2", "snare"}));
    sounds().setText(4, kSSampleRate, "abc");
    searches.searchPads(4);
    // "abc" reads as 0, so every pad passes.
    EXPECT_EQ(padBrowser.names(4), (Names{"Hat", "Kick", "kick 2", "snare"}));
    sounds().setText(4, kSSampleRate, "48000");
    searches.searchPads(4);
    // Only rates of at least 48000 remain: kick 2 (96000) and snare (48000).
    EXPECT_EQ(padBrowser.names(4), (Names{"kick 2", "snare"}));
}

TEST_F(LibrarianSearchesTest, ALoopTempoWithDecimalsSurvivesASearchInItsField) {
    buildPages();
    host.parts.loops[1].setText(0, WaveSlicer_c::kSTempo, "120.5");
    searches.searchLoops(1);
    EXPECT_EQ(text(host.parts.loops[1], 0, WaveSlicer_c::kSTempo), "120.5");
    // The field keeps "120.5" and the engine's template tempo gets 120.5.
    EXPECT_FLOAT_EQ(loopEngine.list(1).criteria.templateItem.tempo, 120.5f);
}

TEST_F(LibrarianSearchesTest, ARepeatOrACaseOnlyChangeDoesNotSearchAgain) {
    buildPages();
    sounds().setText(0, kSName, "kick");
    searches.searchPads(0);
    // searches counts sortList calls, one per search.
    EXPECT_EQ(padEngine.searches, 1);
    searches.searchPads(0);
    // " KICK " trims and folds to the same "kick", so the engine is not called again and the
    // earlier results stay.
    sounds().setText(0, kSName, " KICK ");
    searches.searchPads(0);
    EXPECT_EQ(padEngine.searches, 1);
    EXPECT_EQ(padBrowser.names(0), (Names{"Kick", "kick 2"}));
    sounds().setText(0, kSName, "snare");
    searches.searchPads(0);
    EXPECT_EQ(padEngine.searches, 2);
}

TEST_F(LibrarianSearchesTest, ResetsWriteMatchAllAndContainsAndListTheWholeLibrary) {
    buildPages();
    sounds().setText(2, kSName, "kick");
    searches.searchPads(2);
    searches.resetPadSearch(2);
    // The reset empties the name, sets the mode to 1 and lists all four pads.
    EXPECT_EQ(text(sounds(), 2, kSName), "");
    EXPECT_EQ(sounds().getValue(2, kCriteriaMode), 1);
    EXPECT_EQ(padBrowser.names(2).size(), 4u);

    host.parts.groove.setText(0, MIDIPlayer_c::kSearchName, "Fu");
    searches.searchMidiGrooves();
    // "Fu" matches only "Funk".
    EXPECT_EQ(midiBrowser.names(0), (Names{"Funk"}));
    searches.resetMidiSearch();
    EXPECT_EQ(host.parts.groove.getValue(0, MIDIPlayer_c::kNameCriteria), Tool::Search::Contains);
    EXPECT_EQ(host.parts.groove.getValue(0, MIDIPlayer_c::kCriteriaMode), 1);
    EXPECT_EQ(midiBrowser.names(0), (Names{"bossa", "Funk"}));

    searches.resetKitSearch();
    searches.resetLoopSearch(3);
    EXPECT_EQ(host.parts.kit.getValue(0, KitGlo_c::kCriteriaMode), 1);
    EXPECT_EQ(host.parts.loops[3].getValue(0, WaveSlicer_c::kCriteriaMode), 1);
    // Kits sort as "808", "909", "Acoustic", and loops as "amen", "Break".
    EXPECT_EQ(kitBrowser.names(0), (Names{"808", "909", "Acoustic"}));
    EXPECT_EQ(loopBrowser.names(3), (Names{"amen", "Break"}));
}

TEST_F(LibrarianSearchesTest, PadButtonsDoNothingWithALoopSliceCurrent) {
    buildPages();
    // 51 + 128 + 5 = 184. The pad buttons ignore it and 51, while loopSearchPressed shows list 2
    // for it.
    const int sliceOfLoopTwo = 51 + 2 * 64 + 5;
    searches.padSearchPressed(sliceOfLoopTwo);
    searches.padResetPressed(51);
    EXPECT_TRUE(padBrowser.calls.empty());
    EXPECT_EQ(padEngine.searches, 0);

    searches.loopSearchPressed(sliceOfLoopTwo);
    EXPECT_EQ(loopBrowser.calls.back(), "show 2");
    // A reset of -7 and a search of 51 + 6 × 64 = 435 leave the last call at "show 2". By the same
    // reckoning 435 names loop 6, one past the six loop lists.
    searches.loopResetPressed(-7);
    searches.loopSearchPressed(51 + 6 * 64);
    EXPECT_EQ(loopBrowser.calls.back(), "show 2");
}

TEST_F(LibrarianSearchesTest, ASearchBeforeItsListExistsUpdatesCriteriaAndResultsAndShowsNothing) {
    host.parts.kit.setText(0, KitGlo_c::kSearchName, "80");
    // The search runs with no browsers, yet it still fills the criteria and gives one result: only
    // "808" contains "80".
    searches.searchKits();
    const auto& list = kitEngine.list(0);
    EXPECT_EQ(list.criteria.templateItem.name, "80");
    ASSERT_TRUE(list.valid);
    ASSERT_EQ(list.results.size(), 1u);
    searches.resetMidiSearch();
    EXPECT_EQ(host.parts.groove.getValue(0, MIDIPlayer_c::kCriteriaMode), 1);

    buildPages();
    // Adding the browsers later replays nothing; only showKitList hands them the stored results.
    EXPECT_TRUE(kitBrowser.calls.empty());
    searches.showKitList();
    EXPECT_EQ(kitBrowser.names(0), (Names{"808"}));
}

TEST_F(LibrarianSearchesTest, APadSoundBeyondTheBrowsersRecordsIsSearchedButNotShown) {
    buildPages();
    sounds().setText(49, kSName, "hat");
    searches.searchPads(49);
    // Sound 49 is past the 48 records, so it is searched but gets only a "clear".
    EXPECT_EQ(padEngine.list(49).results.size(), 1u);
    EXPECT_EQ(padBrowser.calls, (Names{"clear"}));
    // Showing 50, or showing -1 after searching 51, reaches neither the browser nor the sample
    // lists.
    searches.showPadList(50, false);
    EXPECT_EQ(padBrowser.calls, (Names{"clear"}));
    searches.searchPads(51);
    searches.showPadList(-1, true);
    EXPECT_TRUE(host.samples.empty());
}

TEST_F(LibrarianSearchesTest, ShowingAListNeedsTheOpenWindowAndBringsTheSampleListsAlong) {
    buildPages();
    host.open = false;
    // With the window closed, neither the browsers nor the sample lists are called.
    searches.showPadList(1, true);
    searches.showKitList();
    EXPECT_TRUE(padBrowser.calls.empty());
    EXPECT_TRUE(kitBrowser.calls.empty());
    EXPECT_TRUE(host.samples.empty());

    host.open = true;
    searches.showPadList(1, true);
    searches.showLoopList(4, true);
    searches.showMidiList();
    // A show without a search skips the clear and the scroll.
    EXPECT_EQ(padBrowser.calls, (Names{"items 1", "show 1"}));
    EXPECT_EQ(padBrowser.names(1).size(), 4u);
    EXPECT_EQ(loopBrowser.calls, (Names{"items 4", "show 4"}));
    EXPECT_EQ(midiBrowser.names(0), (Names{"bossa", "Funk"}));
    // Only the pad and loop shows bring their sample lists along; the midi show adds none.
    EXPECT_EQ(host.samples, (Names{"pad 1", "loop 4"}));
}

}  // namespace
