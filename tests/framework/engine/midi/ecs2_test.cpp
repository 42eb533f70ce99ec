// The controller assignments on their own: the entries as parameters, the two
// range mappings, decoding and matching of controller messages, relative-step
// acceleration, learn, removal and the "Mode" commands.
#include "framework/engine/midi/ecs2.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/midi/controller_test_support.h"
#include "platform/os/scripted_presenter.h"

namespace {

// A table of its own (no engine); counts its change notifications.
class Assignments : public ECS2_c {
public:
    // The base is given no engine (both pointers null) and its parameters are defined for a single
    // slot, so every test reads and writes slot 0.
    Assignments() : ECS2_c(nullptr, nullptr) { defineSingleSlotParameters(&set_); }
    // Counts each notification before passing it on, so the base still reacts to every change; the
    // question tests read the count to check that a command notifies exactly once.
    void parameterChanged(int slot, int param) override {
        ++changes;
        ECS2_c::parameterChanged(slot, param);
    }
    // An active entry of (part, id) on controller key of the channel.
    void assign(int entry, int key, int part, int id, int channel = 0) {
        // Builds the record through the shared helper: normal mode, default ranges, only key,
        // part, id and channel set.
        setAssignment(entry, controller_test::activeAssignment(key, part, id, channel));
    }
    // Starts from a default record and lets getAssignment fill it; the bool it returns is not
    // checked here.
    ControllerAssignment at(int entry) const {
        ControllerAssignment a;
        getAssignment(entry, &a);
        return a;
    }
    // Every match of a message, as (entry, kind) pairs in entry order.
    std::vector<int> matches(int channel, int controller, int value, uint32_t now = 1000) {
        std::vector<int> found;
        // -1 makes nextMatch begin its search at entry 0; each call leaves position on the entry
        // it matched, so the next call continues after it.
        int position = -1;
        ControllerMatch m;
        while (nextMatch(channel, controller, value, &position, &m, now)) found.push_back(position);
        return found;
    }
    int changes = 0;

private:
    ParaSet_c* set_ = nullptr;
};

class ECS2Test : public testing::Test {
protected:
    // Writing the learn command into the global "Mode" parameter is what turns learning on
    // (learnOn() becomes true).
    void turnLearnOn() { ecs.setValue(0, ECS2_c::kMode, ECS2_c::kCommandLearn); }
    Assignments ecs;
};

TEST_F(ECS2Test, EntryParametersFollowTheGlobalOnes) {
    ParaSet_c* set = ecs.getParaSet();
    ASSERT_NE(set, nullptr);
    // 7 global parameters followed by 128 entries of 11 fields each: 7 + 128 × 11 = 1415.
    EXPECT_EQ(set->getParameterCount(), 1415);
    EXPECT_EQ(set->getPartId(), ECS2_c::kPartId);
    const struct {
        int param;
        const char* name;
    } cases[] = {{0, "Version"},
                 {1, "On/Off"},
                 {2, "Mode"},
                 {3, "Active Group"},
                 {6, "Glo Reserved Sw1"},
                 {7, "CCIdx"},
                 {7 + 11 * 5 + 7, "Mode"},
                 {7 + 11 * 127 + 10, "Group"}};
    for (const auto& c : cases) {
        // Zeroed buffer of the parameter's name length, read from slot 0; a failing case prints
        // its parameter index.
        char name[Parameter_c::kNameLength] = {};
        set->getName(0, c.param, name);
        EXPECT_STREQ(name, c.name) << c.param;
    }
    // The last entry's Group: 7 + 11 × 127 + 10 = 1414, the highest index of the 1415.
    EXPECT_EQ(ECS2_c::parameterOf(127, ECS2_c::kGroup), 1414);
}

TEST_F(ECS2Test, AnAssignmentReadsBackAsWritten) {
    ControllerAssignment a;
    // Every field is set to a value different from the default, including a negative parameter id
    // and curve, so each stored field is checked on the way back.
    a.key = 1030;
    a.parameterId = -4242;
    a.minimum = 0.25f;
    a.maximum = 0.75f;
    a.minController = 10;
    a.maxController = 100;
    a.part = 51;
    a.channel = 9;
    a.curve = -3;
    a.mode = 3;
    a.group = 2;
    ecs.setAssignment(40, a);
    EXPECT_EQ(ecs.at(40), a);
    // The top is stored as its complement.
    EXPECT_EQ(ecs.getValue(0, ECS2_c::parameterOf(40, ECS2_c::kMaxCC)), 27);
    // The default record's part -1 is stored as the parameter's minimum.
    ecs.setAssignment(40, ControllerAssignment{});
    EXPECT_EQ(ecs.at(40).part, 0);
    // Entries run 0..127, so 128 is one past the end and the read fails.
    EXPECT_FALSE(ecs.getAssignment(128, &a));
}

// One row: the controller range, the parameter range, and a controller value with the parameter
// value it stands for.
struct MappingCase {
    int minController;
    int maxController;
    float minimum;
    float maximum;
    int controllerValue;
    float value;
};

class ECS2MappingTest : public ECS2Test, public testing::WithParamInterface<MappingCase> {};

// Both ways: the controller value gives the parameter value, and the
// parameter value is sent as that controller value.
TEST_P(ECS2MappingTest, ControllerValueAndParameterValueMapBothWays) {
    // Only the ranges and the mode are set; the rest of the record keeps its defaults.
    const MappingCase& c = GetParam();
    ControllerAssignment a;
    a.minController = c.minController;
    a.maxController = c.maxController;
    a.minimum = c.minimum;
    a.maximum = c.maximum;
    a.mode = ControllerAssignment::kNormal;
    ecs.setAssignment(3, a);
    // Both ends of each range map to the parameter's minimum and maximum; the middle cases land
    // exactly on the midpoint, 64 in 0..127 giving 0.5 and 99 in 70..127 giving 0.2 + 0.6 / 2 =
    // 0.5.
    EXPECT_NEAR(ecs.controllerToValue(3, c.controllerValue), c.value, 1e-6);
    // The reverse mapping must round back to exactly the controller value listed, not merely a
    // nearby one.
    EXPECT_EQ(ecs.valueToController(3, c.value), c.controllerValue);
}

INSTANTIATE_TEST_SUITE_P(Cases, ECS2MappingTest,
                         testing::Values(MappingCase{0, 127, 0.0f, 1.0f, 0, 0.0f},
                                         MappingCase{0, 127, 0.0f, 1.0f, 64, 0.5f},
                                         MappingCase{0, 127, 0.0f, 1.0f, 127, 1.0f},
                                         MappingCase{70, 127, 0.2f, 0.8f, 70, 0.2f},
                                         MappingCase{70, 127, 0.2f, 0.8f, 99, 0.5f},
                                         MappingCase{70, 127, 0.2f, 0.8f, 127, 0.8f}));

// An inverted controller range computes a negative position, which the final
// mapping limits to the bottom.
TEST_F(ECS2Test, AnInvertedControllerRangeGivesTheMinimum) {
    ControllerAssignment a;
    a.minController = 100;
    a.maxController = 20;
    a.minimum = 0.3f;
    a.mode = ControllerAssignment::kNormal;
    ecs.setAssignment(0, a);
    // Values inside 20..100 and outside it alike all give the minimum 0.3.
    for (int v : {0, 20, 60, 100, 127}) EXPECT_FLOAT_EQ(ecs.controllerToValue(0, v), 0.3f) << v;
}

TEST_F(ECS2Test, EntriesMatchByKeyChannelAndGroup) {
    // Entry 0 listens on channel 0, entry 1 on channel 3, entry 2 on channel 0 but in group 3;
    // entry 4 is marked unused, and entry 3 is never written.
    ecs.assign(0, 20, 0, 5);
    ecs.assign(1, 20, 0, 6, 3);
    ecs.assign(2, 20, 0, 7);
    ecs.setValue(0, ECS2_c::parameterOf(2, ECS2_c::kGroup), 3);
    ecs.assign(4, 20, 0, 8);
    ecs.setValue(0, ECS2_c::parameterOf(4, ECS2_c::kEntryMode), ControllerAssignment::kUnused);
    // With the active group still at its default, only entry 0 answers on channel 0: entry 2's
    // group and entry 4's unused mode keep them out.
    EXPECT_EQ(ecs.matches(0, 20, 64), (std::vector<int>{0}));
    EXPECT_EQ(ecs.matches(3, 20, 64), (std::vector<int>{1}));
    ecs.setValue(0, ECS2_c::kActiveGroup, 3);
    // Once group 3 is active, entry 2 joins while entry 0 keeps matching.
    EXPECT_EQ(ecs.matches(0, 20, 64), (std::vector<int>{0, 2}));
    EXPECT_TRUE(ecs.matches(0, 21, 64).empty());
}

TEST_F(ECS2Test, DataIncrementsStepTheSelectedNumberOrTheirValue) {
    ecs.assign(0, 33, 0, 5);
    // Key 130 is the parameter number that the selection further down builds: MSB 1 × 128 + LSB 2.
    ecs.assign(1, 130, 0, 6);
    // No number selected: the data value is the key.
    EXPECT_EQ(ecs.matches(0, 96, 33), (std::vector<int>{0}));
    // Controllers 99 and 98 only select a number; they match no entry themselves.
    EXPECT_TRUE(ecs.matches(0, 99, 1).empty());
    EXPECT_TRUE(ecs.matches(0, 98, 2).empty());
    // With number 130 selected, the increment (96) finds entry 1, not the entry keyed by its data
    // value.
    EXPECT_EQ(ecs.matches(0, 96, 1), (std::vector<int>{1}));
    // The decrement (97) reaches the same entry: the selection is still in force for a following
    // step.
    EXPECT_EQ(ecs.matches(0, 97, 127), (std::vector<int>{1}));
}

struct StepCase {
    // The milliseconds between the two steps, and the acceleration expected for the second one.
    uint32_t apart;
    float acceleration;
};

class ECS2StepTest : public ECS2Test, public testing::WithParamInterface<StepCase> {};

TEST_P(ECS2StepTest, StepsCloseTogetherAccelerate) {
    ecs.assign(0, 33, 2, 5);
    int position = -1;
    ControllerMatch m;
    ASSERT_TRUE(ecs.nextMatch(0, 96, 33, &position, &m, 5000));
    EXPECT_EQ(m.acceleration, 0.0f);  // no step before
    // Reset so the second search starts again from entry 0 and finds the same entry.
    position = -1;
    ASSERT_TRUE(ecs.nextMatch(0, 96, 33, &position, &m, 5000 + GetParam().apart));
    EXPECT_EQ(m.kind, ControllerKind::Increment);
    EXPECT_NEAR(m.acceleration, GetParam().acceleration, 1e-4);
}

// Steps up to 25 ms apart give full acceleration 1; 100 ms gives about 0.044; from 500 ms on it is
// 0.
INSTANTIATE_TEST_SUITE_P(Cases, ECS2StepTest,
                         testing::Values(StepCase{0, 1.0f}, StepCase{20, 1.0f}, StepCase{25, 1.0f},
                                         StepCase{100, 0.0443213f}, StepCase{500, 0.0f},
                                         StepCase{600, 0.0f}));

TEST_F(ECS2Test, LearnStoresTheNextControllerForTheTouchedParameter) {
    turnLearnOn();
    ASSERT_TRUE(ecs.learnOn());
    // Part 2, parameter 300 becomes the target; the next usable controller message is written into
    // the first free entry, entry 0.
    ecs.setLearnTarget(2, 300);
    ecs.learnController(4, 20, 64);
    const ControllerAssignment a = ecs.at(0);
    EXPECT_EQ(a.key, 20);
    EXPECT_EQ(a.channel, 4);
    EXPECT_EQ(a.parameterId, 300);
    EXPECT_EQ(a.part, 2);
    EXPECT_EQ(a.mode, ControllerAssignment::kNormal);
    EXPECT_FALSE(ecs.hasLearnTarget());
    // Without a target nothing more is learnt.
    ecs.learnController(4, 21, 64);
    // The target was consumed by the first learn, so key 21 on channel 4 is not stored in entry 1.
    EXPECT_FALSE(ecs.at(1).active());
}

TEST_F(ECS2Test, LearningTwiceReplacesTheController) {
    turnLearnOn();
    ecs.setLearnTarget(2, 300);
    ecs.learnController(0, 20, 64);
    ecs.setLearnTarget(2, 300);
    ecs.learnController(0, 21, 64);
    EXPECT_EQ(ecs.at(0).key, 21);
    // The second learn for the same parameter reuses entry 0 instead of taking entry 1.
    EXPECT_FALSE(ecs.at(1).active());
}

TEST_F(ECS2Test, LearnWaitsThroughANumberSelection) {
    turnLearnOn();
    // A negative learn stores the parameter id with its sign flipped, giving -77 below.
    ecs.setLearnNegative(true);
    ecs.setLearnTarget(1, 77);
    ecs.learnController(0, 99, 1);
    ecs.learnController(0, 98, 2);
    // The selection messages do not use up the target.
    EXPECT_TRUE(ecs.hasLearnTarget());
    ecs.learnController(0, 96, 0);
    // The data increment completes the learn with the selected number, 1 × 128 + 2 = 130.
    EXPECT_EQ(ecs.at(0).key, 130);
    EXPECT_EQ(ecs.at(0).parameterId, -77);
}

TEST_F(ECS2Test, LearnIgnoresWhatItCannotUse) {
    // While learning is off, setting a target has no effect.
    ecs.setLearnTarget(1, 5);  // learn off
    EXPECT_FALSE(ecs.hasLearnTarget());
    turnLearnOn();
    ecs.setLearnTarget(-1, 5);
    // A negative part or a negative id is refused as a target.
    ecs.setLearnTarget(1, -5);
    EXPECT_FALSE(ecs.hasLearnTarget());
    ecs.setLearnTarget(1, 5);
    // Channel 16 lies outside 0..15 and key -1 is not a controller, so neither is stored and the
    // target stays waiting.
    ecs.learnController(16, 20, 1);
    ecs.learnController(0, -1, 1);
    EXPECT_FALSE(ecs.at(0).active());
    EXPECT_TRUE(ecs.hasLearnTarget());
}

TEST_F(ECS2Test, LearningWithEveryEntryTakenStoresNothing) {
    // Every one of the kEntries slots is filled, each with its own id so that any overwrite would
    // show.
    for (int i = 0; i < ECS2_c::kEntries; ++i) ecs.assign(i, 10, 0, 1000 + i);
    turnLearnOn();
    ecs.setLearnTarget(3, 5);
    ecs.learnController(0, 20, 64);
    // Even when nothing can be stored, the target is used up.
    EXPECT_FALSE(ecs.hasLearnTarget());
    for (int i = 0; i < ECS2_c::kEntries; ++i) EXPECT_EQ(ecs.at(i).parameterId, 1000 + i);
}

// Removing shifts the later entries down; the entry that moves into the
// freed place belongs to the same parameter and must go as well.
TEST_F(ECS2Test, RemovingExaminesTheEntryMovedIntoTheFreedPlace) {
    ecs.assign(0, 10, 2, 50);
    ecs.assign(1, 11, 2, 50);
    ecs.assign(2, 12, 3, 50);
    ecs.assign(3, 13, 2, 50);
    ecs.assign(4, 14, 2, 51);
    turnLearnOn();
    // Entries 0, 1 and 3 belong to part 2, parameter 50; what remains, keys 12 and 14, closes up
    // into entries 0 and 1.
    ecs.removeAssignments(2, 50);
    EXPECT_EQ(ecs.at(0).key, 12);
    EXPECT_EQ(ecs.at(1).key, 14);
    EXPECT_FALSE(ecs.at(2).active());
    ControllerAssignment freed;
    freed.part = 0;
    // The last entry, emptied by the shift, reads back as a default record whose part is 0.
    EXPECT_EQ(ecs.at(127), freed);
    int channel = 0;
    int key = 0;
    int entry = 0;
    // No entry of part 2, parameter 50 is left, so asking for its first one fails.
    EXPECT_FALSE(ecs.findAssignment(2, 50, 0, &channel, &key, &entry));
}

TEST_F(ECS2Test, ClearModeRemovesTheTouchedParameter) {
    ecs.assign(0, 10, 2, 50);
    ecs.setValue(0, ECS2_c::kMode, ECS2_c::kCommandClear);
    EXPECT_TRUE(ecs.learnOn());
    // In clear mode, touching a parameter removes its entries instead of making it the learn
    // target.
    ecs.setLearnTarget(2, 50);
    EXPECT_FALSE(ecs.at(0).active());
    EXPECT_FALSE(ecs.hasLearnTarget());
    // Any later change ends clearing: the next touch learns again.
    ecs.setValue(0, ECS2_c::kActiveGroup, 2);
    ecs.setLearnTarget(2, 50);
    EXPECT_TRUE(ecs.hasLearnTarget());
}

struct QuestionCase {
    int command;
    const char* question;
    bool answer;
    bool cleared;
};

class ECS2QuestionTest : public ECS2Test, public testing::WithParamInterface<QuestionCase> {};

// The command is run once ("On/Off" and "Mode" are set back without another
// change notification) and "Mode" shows "Off" afterwards.
TEST_P(ECS2QuestionTest, QuestionsDecideAndModeGoesBackToOff) {
    const QuestionCase& c = GetParam();
    // The presenter answers the one question from its queued answer and records the question text.
    vintrel::testing::ScriptedPresenter presenter;
    presenter.answers.push_back(c.answer);
    ecs.assign(5, 10, 2, 50);
    turnLearnOn();
    // Reset after the setup writes, so only the command's own notification is counted.
    ecs.changes = 0;
    ecs.setValue(0, ECS2_c::kMode, c.command);
    EXPECT_EQ(ecs.changes, 1);
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(presenter.questions[0], c.question);
    // The entry is removed only when the question is answered yes.
    EXPECT_EQ(ecs.at(5).active(), !c.cleared);
    EXPECT_EQ(ecs.getValue(0, ECS2_c::kMode), ECS2_c::kCommandOff);
    // Whatever the answer, "On/Off" returns to 0 and learning is off.
    EXPECT_EQ(ecs.getValue(0, ECS2_c::kOnOff), 0);
    EXPECT_FALSE(ecs.learnOn());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ECS2QuestionTest,
    testing::Values(
        QuestionCase{ECS2_c::kCommandClearAll,
                     "Clear ECS|Do you want to clear all Controller Assigments of this instrument?",
                     false, false},
        QuestionCase{ECS2_c::kCommandClearAll,
                     "Clear ECS|Do you want to clear all Controller Assigments of this instrument?",
                     true, true},
        QuestionCase{ECS2_c::kCommandRestoreFactory,
                     "Restore Factory ECS|Do you want to restore the ECS factory settings?", false,
                     false},
        QuestionCase{ECS2_c::kCommandRestoreFactory,
                     "Restore Factory ECS|Do you want to restore the ECS factory settings?", true,
                     true}));

// A command raised on the audio thread would ask a question there: it is
// left to the engine's idle path (here there is none, so nothing happens).
TEST_F(ECS2Test, CommandsOnTheAudioThreadAreNotRunThere) {
    vintrel::testing::ScriptedPresenter presenter;
    presenter.answers.push_back(true);
    ecs.assign(5, 10, 2, 50);
    {
        // While the scope is open the call counts as made on the audio thread.
        AudioThreadScope audioThread;
        ecs.setValue(0, ECS2_c::kMode, ECS2_c::kCommandClearAll);
    }
    EXPECT_TRUE(presenter.questions.empty());
    // The entry survives because the clear command never ran.
    EXPECT_TRUE(ecs.at(5).active());
}

TEST_F(ECS2Test, FindAssignmentCountsTheActiveEntriesOfAParameter) {
    ecs.assign(1, 10, 2, 50, 3);
    ecs.assign(2, 11, 2, 51);
    ecs.assign(6, 12, 2, 50, 4);
    // Entry 6 keeps counting as an assignment of parameter 50 even with EditIdx set to -50, and
    // getAssignmentTarget below still reports id 50.
    ecs.setValue(0, ECS2_c::parameterOf(6, ECS2_c::kEditIdx), -50);
    int channel = -1;
    int key = -1;
    int entry = -1;
    // Index 1 asks for the second active entry of part 2, parameter 50: entries 1 and 6 qualify,
    // so entry 6 is returned with channel 4 and key 12.
    ASSERT_TRUE(ecs.findAssignment(2, 50, 1, &channel, &key, &entry));
    EXPECT_EQ(channel, 4);
    EXPECT_EQ(key, 12);
    EXPECT_EQ(entry, 6);
    // Only two entries qualify, so index 2 fails.
    EXPECT_FALSE(ecs.findAssignment(2, 50, 2, &channel, &key, &entry));
    int part = -1;
    int id = -1;
    EXPECT_TRUE(ecs.getAssignmentTarget(6, &channel, &key, &part, &id));
    EXPECT_EQ(id, 50);
    // Entry 0 was never written, so it has no target.
    EXPECT_FALSE(ecs.getAssignmentTarget(0, &channel, &key, &part, &id));
}

}  // namespace
