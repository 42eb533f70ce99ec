// PartGroup_c and the rest of Part_c: child forwarding, activation and the busy
// hand-shake, engine notifications, shared sets, paired parameters and the
// key-to-frequency lookup.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

#include "framework/base/params/para_set_zobrix.h"
#include "framework/base/parts/part_test_support.h"
#include "framework/base/parts/part_zobrix.h"
#include "framework/base/threads/audio_thread.h"

namespace {

// Builds a group with children at indices 0 and 2 that share one parameter set of 4 program slots;
// the first defineParameters call creates the set and the second joins it.
class PartGroupFixture : public testing::Test {
protected:
    PartGroupFixture() {
        group.setChild(0, &first);
        group.setChild(2, &second);
        first.defineParameters(&shared, 4);
        second.defineParameters(&shared, 4);
    }

    PartGroup_c group;
    TestPart first, second;
    ParaSet_c* shared = nullptr;
};

// Selects which group call a forwarding case makes and which counter countOf reads.
enum class Event { Rate, NoteOn, Damp, AllChanged };

struct ForwardCase {
    const char* what;
    Event event;
    // Whether the call still reaches a deactivated child: the rate and all-parameters rows expect
    // yes, note on and damp expect no.
    bool reachesInactive;
};

void PrintTo(const ForwardCase& c, std::ostream* os) {
    *os << c.what;
}

// Maps an event to the TestPart counter its override bumps; for AllChanged the count is the number
// of recorded parameterChanged calls.
int countOf(const TestPart& part, Event event) {
    switch (event) {
        case Event::Rate:
            return part.rateChanges;
        case Event::NoteOn:
            return part.noteOns;
        case Event::Damp:
            return part.damps;
        case Event::AllChanged:
            return static_cast<int>(part.changes.size());
    }
    return 0;
}

class PartForwardTest : public PartGroupFixture, public testing::WithParamInterface<ForwardCase> {};

TEST_P(PartForwardTest, GroupForwardsToChildren) {
    const ForwardCase& c = GetParam();
    // Child 2 is switched off before each call, so the second child's count shows whether the
    // group skips inactive children.
    second.deactivate();
    switch (c.event) {
        case Event::Rate:
            group.setSampleRate(48000.0f);
            break;
        case Event::NoteOn:
            group.noteOn(1, Note_c(60, 100), false, false);
            break;
        case Event::Damp:
            group.damp();
            break;
        case Event::AllChanged:
            group.allParametersChanged(3);
            break;
    }
    EXPECT_EQ(countOf(first, c.event), 1) << c.what;
    EXPECT_EQ(countOf(second, c.event), c.reachesInactive ? 1 : 0) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Events, PartForwardTest,
                         testing::Values(ForwardCase{"sample rate", Event::Rate, true},
                                         ForwardCase{"note on", Event::NoteOn, false},
                                         ForwardCase{"damp", Event::Damp, false},
                                         ForwardCase{"all parameters", Event::AllChanged, true}));

// allParametersChanged(3) becomes one parameterChanged call per child with slot 3 and parameter
// -1.
TEST_F(PartGroupFixture, AllParametersChangedAsksEachChildWithMinusOne) {
    group.allParametersChanged(3);
    ASSERT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(first.changes[0].slot, 3);
    EXPECT_EQ(first.changes[0].param, -1);
}

TEST_F(PartGroupFixture, ChildrenGetTheirOwnCopyOfTheNote) {
    // Key 300 is out of range: the child's override records it as given, while the note the part
    // keeps afterwards is clamped to 127.
    group.noteOn(0, Note_c(300, 100), false, false);
    EXPECT_EQ(first.lastNoteOnKey, 300);  // each child clamps only its own copy
    EXPECT_EQ(first.getNote().key, 127);
}

// An index past the end is stored at the last entry, so 70 lands at 63 and the count reads 64; a
// negative index given to setChild is found again by getChild(-1).
TEST(PartGroupTest, ChildIndexIsLimited) {
    PartGroup_c group;
    TestPart a, b;
    group.setChild(70, &a);
    EXPECT_EQ(group.getChild(63), &a);
    EXPECT_EQ(group.getChildCount(), 64);
    group.setChild(-4, &b);
    EXPECT_EQ(group.getChild(-1), &b);
    EXPECT_EQ(group.getChildCount(), 64);
}

// A plain Part_c passes note-ons to its own children as a group does, and still handles the note
// itself.
TEST(PartGroupTest, PartForwardsNotesToItsOwnChildren) {
    TestPart parent, child;
    parent.setChild(0, &child);
    parent.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_EQ(child.noteOns, 1);
    EXPECT_EQ(parent.noteOns, 1);
}

// With no block running, deactivate does not wait and reports true; activate turns the part back
// on.
TEST(PartActivityTest, DeactivateReturnsAtOnceWhenNotBusy) {
    TestPart part;
    EXPECT_TRUE(part.isActive());
    EXPECT_TRUE(part.deactivate());
    EXPECT_FALSE(part.isActive());
    part.activate();
    EXPECT_TRUE(part.isActive());
}

// On a thread marked as audio, deactivate clears the active flag but returns false rather than
// waiting for busy to drop, since that same thread is the one that would clear it.
TEST(PartActivityTest, DeactivateNeverWaitsOnTheAudioThread) {
    TestPart part;
    part.setBusy(true);
    AudioThreadScope audio;
    EXPECT_FALSE(part.deactivate());
    EXPECT_FALSE(part.isActive());
}

// The fake audio thread clears busy only after it sees the part inactive, so deactivate must clear
// the flag before it waits, or each thread would wait on the other; a true result then means busy
// was seen false.
TEST(PartActivityTest, DeactivateWaitsForTheBlockToEnd) {
    TestPart part;
    part.setBusy(true);
    std::atomic<bool> sawInactive{false};
    std::thread audio([&] {
        AudioThreadScope scope;
        while (part.isActive()) std::this_thread::yield();
        sawInactive = true;
        part.setBusy(false);
    });
    EXPECT_TRUE(part.deactivate());
    EXPECT_TRUE(sawInactive.load());
    EXPECT_FALSE(part.isBusy());
    audio.join();
}

// Ending the inner scope must not clear the outer scope's mark; the mark lasts until the outermost
// scope ends.
TEST(PartActivityTest, AudioThreadMarkEndsWithItsScope) {
    EXPECT_FALSE(isAudioThread());
    {
        AudioThreadScope outer;
        { AudioThreadScope inner; }
        EXPECT_TRUE(isAudioThread());
    }
    EXPECT_FALSE(isAudioThread());
}

// With no engine the id text is null; attaching an engine yields the four-character text of
// getPartId.
TEST(PartEngineTest, AttachSynthKeepsTheIdText) {
    TestPart part;
    FakePartEngine engine;
    part.attachSynth(nullptr, nullptr);
    EXPECT_EQ(part.getPartIdText(), nullptr);
    part.attachSynth(&engine, nullptr);
    EXPECT_STREQ(part.getPartIdText(), "TST0");
    EXPECT_EQ(part.getSynth(), &engine);
}

// Writes reach the engine only after refresh: the first setValue adds no notification, the second
// adds one kParameterChanged with slot 1, this part and parameter 1.
TEST(PartEngineTest, ParameterChangesReachTheEngineOnlyWhenReady) {
    TestPart part;
    FakePartEngine engine;
    ParaSet_c* shared = nullptr;
    part.defineParameters(&shared, 2);
    part.attachSynth(&engine, nullptr);
    part.setValue(1, 1, 70);
    EXPECT_TRUE(engine.notifications.empty());
    part.refresh();
    part.setValue(1, 1, 80);
    ASSERT_EQ(engine.notifications.size(), 1u);
    EXPECT_EQ(engine.notifications[0].reason, Part_c::kParameterChanged);
    EXPECT_EQ(engine.notifications[0].slot, 1);
    EXPECT_EQ(engine.notifications[0].part, &part);
    EXPECT_EQ(engine.notifications[0].param, 1);
    EXPECT_EQ(part.getValue(1, 1), 80);
}

// A part that never defined parameters takes every write without notifying the engine; reads give
// 0, null, size 0, and getText writes an empty string over "abc".
TEST(PartEngineTest, PartWithoutSetIgnoresWritesAndAnswersZero) {
    TestPart part;
    FakePartEngine engine;
    part.attachSynth(&engine, nullptr);
    part.refresh();
    part.setValue(0, 1, 5);
    part.setNormalized(0, 1, 0.5f);
    part.setText(0, 1, "x");
    EXPECT_TRUE(engine.notifications.empty());
    EXPECT_EQ(part.getValue(0, 1), 0);
    EXPECT_EQ(part.getParameter(0, 1), nullptr);
    EXPECT_EQ(part.getProgramDataSize(0), 0);
    char text[8] = "abc";
    part.getText(0, 1, text, 8);
    EXPECT_STREQ(text, "");
}

// Only the first member runs its definitions and owns the set; the second reads slot 2's Level at
// its default of 50, copied there by replicateFirstSlot, and parameter 3 is past the three defined
// so it gives null.
TEST(PartSetTest, FirstMemberCreatesAndOwnsTheSharedSet) {
    TestPart a, b;
    ParaSet_c* shared = nullptr;
    a.defineParameters(&shared, 3);
    b.defineParameters(&shared, 3);
    EXPECT_EQ(a.definitions, 1);
    EXPECT_EQ(b.definitions, 0);
    EXPECT_EQ(a.getParaSet(), shared);
    EXPECT_EQ(b.getParaSet(), shared);
    EXPECT_TRUE(a.ownsParameterSet());
    EXPECT_FALSE(b.ownsParameterSet());
    EXPECT_EQ(b.getValue(2, 1), 50);
    EXPECT_EQ(a.getParameter(0, 3), nullptr);
    EXPECT_NE(a.getParameter(0, 2), nullptr);
}

// attachZOBRIXParaSet returns true only for the call that creates the set; the second caller gets
// false and shares the same object.
TEST(PartSetTest, ZobrixSetIsCreatedOnceAndShared) {
    PartZOBRIX_c a, b;
    ParaSet_c* shared = nullptr;
    EXPECT_TRUE(a.attachZOBRIXParaSet(&shared, 2, 5));
    ASSERT_NE(shared, nullptr);
    EXPECT_NE(dynamic_cast<ParaSetZOBRIX_c*>(shared), nullptr);
    EXPECT_FALSE(b.attachZOBRIXParaSet(&shared, 2, 5));
    EXPECT_EQ(b.getParaSet(), shared);
}

// resetProgramSlots(1, 3) covers slots 1 and 2 but not 3: slot 1 goes back to its default of 50,
// and each covered slot gets one parameterChanged with parameter -1.
TEST(PartSetTest, ResetProgramSlotsNotifiesEachSlot) {
    TestPart part;
    ParaSet_c* shared = nullptr;
    part.defineParameters(&shared, 4);
    part.setValue(1, 1, 99);
    part.changes.clear();
    part.resetProgramSlots(1, 3);
    EXPECT_EQ(part.getValue(1, 1), 50);
    ASSERT_EQ(part.changes.size(), 2u);
    EXPECT_EQ(part.changes[0].slot, 1);
    EXPECT_EQ(part.changes[1].slot, 2);
    EXPECT_EQ(part.changes[1].param, -1);
}

// With 2 as the second argument against parameter 1, nothing is copied and the target keeps its
// default of 10; with 1, the value 100 lands in the target's parameter 2. The last call, with -1
// and no target, only has to return.
TEST(PartSetTest, CopyParameterToFiltersByIndex) {
    TestPart source, target;
    ParaSet_c* a = nullptr;
    ParaSet_c* b = nullptr;
    source.defineParameters(&a, 1);
    target.defineParameters(&b, 1);
    source.setValue(0, 1, 100);
    source.copyParameterTo(0, 2, 1, &target, 2);  // filtered out
    EXPECT_EQ(target.getValue(0, 2), 10);
    source.copyParameterTo(0, 1, 1, &target, 2);
    EXPECT_EQ(target.getValue(0, 2), 100);
    source.copyParameterTo(0, -1, 1, nullptr, 2);
}

// suspend clears state only once the part has been refreshed; before that the count of clears
// stays 0.
TEST(PartSetTest, SuspendClearsStateOfReadyParts) {
    TestPart part;
    part.suspend();
    EXPECT_EQ(part.clears, 0);
    part.refresh();
    part.suspend();
    EXPECT_EQ(part.clears, 1);
}

// With the list {1, 2, -1}, copying with true moves parameter 1 into 2 and copying with false
// moves 2 into 1; restoring with false brings parameter 1 back to the 70 saved before it was set
// to 5.
TEST(PartPairedTest, CopiesSavesAndRestoresPairs) {
    TestPart part;
    ParaSet_c* shared = nullptr;
    part.defineParameters(&shared, 2);
    const int list[] = {1, 2, -1};  // index 2 has no partner and is skipped
    part.setPairedParameters(list);
    part.setValue(0, 1, 70);
    part.copyPairedParameters(0, true);
    EXPECT_EQ(part.getValue(0, 2), 70);
    part.savePairedParameters(0, false);
    part.setValue(0, 1, 5);
    part.restorePairedParameters(0, false);
    EXPECT_EQ(part.getValue(0, 1), 70);
    part.setValue(0, 2, 33);
    part.copyPairedParameters(0, false);
    EXPECT_EQ(part.getValue(0, 1), 33);
}

// Modulation inputs exist only for indices 0 to 15. The loop reads 21 zeroed floats from
// allocateBuffer(4), and a negative size yields null.
TEST(PartMiscTest, ModulationInputsAndBuffers) {
    TestPart part;
    EXPECT_EQ(part.getModulationInput(16), nullptr);
    EXPECT_EQ(part.getModulationInput(-1), nullptr);
    EXPECT_NE(part.getModulationInput(15), nullptr);
    auto buffer = Part_c::allocateBuffer(4);
    ASSERT_NE(buffer, nullptr);
    for (int i = 0; i < 21; ++i) EXPECT_EQ(buffer[i], 0.0f);
    EXPECT_EQ(Part_c::allocateBuffer(-1), nullptr);
}

// mixSample adds to the sample under the cursor (1 + 0.5), putSample overwrites it with 0.25, and
// each moves the cursor on by one.
TEST(PartMiscTest, WritePrimitivesMoveTheCursor) {
    TestPart part;
    float samples[2] = {1.0f, 1.0f};
    float* cursor = samples;
    part.mixSample(&cursor, 0.5f);
    part.putSample(&cursor, 0.25f);
    EXPECT_EQ(cursor, samples + 2);
    EXPECT_FLOAT_EQ(samples[0], 1.5f);
    EXPECT_FLOAT_EQ(samples[1], 0.25f);
}

struct FrequencyCase {
    float key, hz;
};

void PrintTo(const FrequencyCase& c, std::ostream* os) {
    *os << "key " << c.key;
}

class PartFrequencyTest : public testing::TestWithParam<FrequencyCase> {};

TEST_P(PartFrequencyTest, InterpolatesOnTheTuningTable) {
    float table[TuningTable_i::kKeyCount];
    // Each key's frequency is 100 + 10 × key, so the expected results can be checked by hand.
    for (int k = 0; k < TuningTable_i::kKeyCount; ++k) table[k] = 100.0f + 10.0f * k;
    FakeTuningTable tuning;
    tuning.frequencies = table;
    FakePartEngine engine;
    TestPart part;
    part.attachSynth(&engine, &tuning);
    EXPECT_NEAR(part.keyToFrequency(GetParam().key), GetParam().hz, 1e-3);
}

// Key 60.5 lies halfway between 700 and 710 and gives 705; keys outside 0..127 follow the same
// line, so 200 gives 2100 and -1 gives 90.
INSTANTIATE_TEST_SUITE_P(Keys, PartFrequencyTest,
                         testing::Values(FrequencyCase{0.0f, 100.0f}, FrequencyCase{60.5f, 705.0f},
                                         FrequencyCase{127.0f, 1370.0f},
                                         FrequencyCase{200.0f, 2100.0f},
                                         FrequencyCase{-1.0f, 90.0f}));

// With no tuning table, key 60 gives 440; a table whose getFrequencies returns null gives 0.
TEST(PartFrequencyTest, WithoutTableOrFrequencies) {
    TestPart part;
    EXPECT_EQ(part.keyToFrequency(60.0f), 440.0f);
    FakeTuningTable empty;
    FakePartEngine engine;
    part.attachSynth(&engine, &empty);
    EXPECT_EQ(part.keyToFrequency(60.0f), 0.0f);
}

}  // namespace
