// Tests of the library shared between instances: every engine of a kind ends
// with its scanned items plus the process-wide log replayed in order, and a
// filled engine hands its items to the kind's store when destroyed.
#include <gtest/gtest.h>

#include <memory>

#include "librarian/search/engine_fixture.h"

namespace {

using namespace librarian_testing;
using Names = std::vector<std::string>;

// Every filled engine in these tests starts from these two items.
const std::vector<LibrarianPadItem_c> kScanned{padNamed("kick"), padNamed("snare")};

std::unique_ptr<PadEngine> filledPadEngine(LibrarianKindGlobals& shared) {
    // fillAsScanned marks the engine filled, so it hands its items to the store when destroyed.
    auto engine = std::make_unique<PadEngine>(kPadEngineLists, shared);
    fillAsScanned(*engine, kScanned);
    return engine;
}

// A save to the library that replaces an existing file of that name.
void overwrite(PadEngine& engine, const LibrarianPadItem_c& item) {
    // Removal comes first and erases only the first item of that name, so the addition leaves one
    // item under the name.
    engine.removeItemByName(item.name);
    engine.addItem(item, false);
}

TEST(EngineSharingTest, SaveAppearsInOtherInstancesAndInOnesMadeLater) {
    LibrarianKindGlobals shared;
    auto a = filledPadEngine(shared);
    auto b = filledPadEngine(shared);
    // a's save reaches b through the shared log. Lists are sorted, so clap comes first.
    a->addItem(padNamed("clap"), false);
    EXPECT_EQ(listedNames(b->getResults(0)), (Names{"clap", "kick", "snare"}));
    // a is gone, yet a later engine still replays the save, because the log belongs to the shared
    // records and not to a.
    a.reset();
    auto later = filledPadEngine(shared);
    EXPECT_EQ(listedNames(later->getResults(4)), (Names{"clap", "kick", "snare"}));
}

TEST(EngineSharingTest, RemovedNameMatchingTwoItemsErasesTheFirst) {
    LibrarianKindGlobals shared;
    PadEngine engine(kPadEngineLists, shared);
    fillAsScanned(engine, std::vector{padNamed("Kick", 1), padNamed("snare"), padNamed("KICK", 2)});
    // Removal matches "Kick" without regard to case and erases the first held match; "KICK" with
    // rating 2 stays.
    engine.removeItemByName("kick");
    ASSERT_EQ(heldNames(engine), (Names{"snare", "KICK"}));  // at once, not at the next request
    EXPECT_EQ(engine.items().back()->rating, 2);
}

TEST(EngineSharingTest, TwoOverwritesBeforeAnotherLooksLeaveItOneItem) {
    LibrarianKindGlobals shared;
    auto a = filledPadEngine(shared);
    auto b = filledPadEngine(shared);
    overwrite(*a, padNamed("kick", 4));
    overwrite(*a, padNamed("kick", 5));
    // b replays both overwrites. Kick ends last because each removal and re-addition moves it to
    // the end, and rating 5 is the last save's.
    b->applyPending();
    EXPECT_EQ(heldNames(*b), (Names{"snare", "kick"}));
    EXPECT_EQ(b->items().back()->rating, 5);
    EXPECT_EQ(heldNames(*a), heldNames(*b));
}

TEST(EngineSharingTest, SaveWhileAnotherAdditionIsDueKeepsBothOnce) {
    LibrarianKindGlobals shared;
    auto a = filledPadEngine(shared);
    auto b = filledPadEngine(shared);
    b->addItem(padNamed("hat"), false);
    a->addItem(padNamed("clap"), false);
    // Each engine gets the other's save from the log without repeating its own.
    EXPECT_EQ(listedNames(a->getResults(0)), (Names{"clap", "hat", "kick", "snare"}));
    EXPECT_EQ(listedNames(b->getResults(0)), (Names{"clap", "hat", "kick", "snare"}));
}

TEST(EngineSharingTest, OverwriteOfAFileNeverCataloguedHereKeepsTheNewItem) {
    LibrarianKindGlobals shared;
    auto a = filledPadEngine(shared);
    // The removal finds no "tom", but the addition still lands.
    overwrite(*a, padNamed("tom", 3));
    EXPECT_EQ(listedNames(a->getResults(0)), (Names{"kick", "snare", "tom"}));
    auto b = filledPadEngine(shared);
    EXPECT_EQ(listedNames(b->getResults(0)), (Names{"kick", "snare", "tom"}));
}

TEST(EngineSharingTest, RemovalMatchingNothingStillInvalidatesOtherEnginesLists) {
    LibrarianKindGlobals shared;
    auto a = filledPadEngine(shared);
    auto b = filledPadEngine(shared);
    b->getResults(0);
    a->removeItemByName("absent");
    b->applyPending();
    // Replaying a removal drops b's results even when nothing was erased.
    EXPECT_FALSE(b->list(0).valid);
    EXPECT_EQ(heldNames(*b), (Names{"kick", "snare"}));
}

TEST(EngineSharingTest, FilledEngineHandsItsItemsAndCachePathToTheStore) {
    LibrarianKindGlobals shared;
    {
        PadEngine engine(kPadEngineLists, shared);
        for (const auto& item : kScanned) engine.addItem(item, true);
        // Filling the engine by hand, with a real cache path, shows which path the store takes on
        // destruction.
        engine.markFilled("pads.cache");
    }
    EXPECT_EQ(shared.cacheStore.itemCount(), 2);
    EXPECT_EQ(shared.cacheStore.getCachePath().getText(), "pads.cache");
    shared.cacheStore.handOver({}, "");  // keeps the test from writing a file
}

TEST(EngineSharingTest, NeverFilledEngineHandsNothingOver) {
    LibrarianKindGlobals shared;
    { auto filled = filledPadEngine(shared); }
    {
        // Not marked filled, so on destruction this engine leaves the two items handed over by the
        // filled engine in the store.
        PadEngine unfilled(kPadEngineLists, shared);
        unfilled.addItem(padNamed("only"), true);
    }
    EXPECT_EQ(shared.cacheStore.itemCount(), 2);
}

TEST(EngineSharingTest, MidiEnginePublishesNothing) {
    LibrarianKindGlobals shared;
    MidiEngine a(kMidiEngineLists, shared);
    MidiEngine b(kMidiEngineLists, shared);
    LibrarianMidiItem_c groove;
    groove.name = "groove";
    groove.path = "g.mid";
    a.addItem(groove, false);
    // Both additions stay local, as duplicates. The shared log stays empty, and b sees neither.
    a.addItem(groove, true);
    EXPECT_EQ(a.items().size(), 2u);
    EXPECT_EQ(shared.pendingChanges.entryCount(), 0);
    EXPECT_TRUE(b.getResults(0).results.empty());
}

}  // namespace
