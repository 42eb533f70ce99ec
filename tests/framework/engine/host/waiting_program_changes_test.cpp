// The program changes and bank selects that wait while a box is open: of
// each kind only a channel's last waits, and what waits runs in the order it
// came.
#include "framework/engine/host/waiting_program_changes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The idle command codes that these tests treat as a program change and a bank select.
constexpr uint8_t kProgram = idle_command::kMidiPresetFile;
constexpr uint8_t kBank = idle_command::kMidiFolder;

struct Received {
    uint8_t code;
    int channel;
    int value;
};

// Builds the record the way these tests expect hold() to read it: the channel in third and the
// value in second.
CmdRecord recordOf(const Received& received) {
    CmdRecord record;
    record.code = received.code;
    record.third = static_cast<int16_t>(received.channel);
    record.second = static_cast<int16_t>(received.value);
    return record;
}

// take() hands back the waiting records in order until none is left; only their values are kept.
std::vector<int> valuesTaken(WaitingProgramChanges& waiting) {
    std::vector<int> values;
    CmdRecord record;
    while (waiting.take(&record)) values.push_back(record.second);
    return values;
}

struct Case {
    const char* name;
    std::vector<Received> received;
    std::vector<int> run;
};

TEST(WaitingProgramChangesTest, OnlyAChannelsLastOfEachKindWaitsAndRunsInTheOrderItCame) {
    // In the fourth case, bank select 20 replaces 10 but arrives after change 1, so the change
    // runs first, giving 1 then 20. In the third case, both kinds were replaced, giving 20 then 2.
    const Case cases[] = {
        {"one change", {{kProgram, 0, 7}}, {7}},
        {"the last change of a channel",
         {{kProgram, 0, 1}, {kProgram, 0, 2}, {kProgram, 0, 3}},
         {3}},
        {"a bank select before its change",
         {{kBank, 0, 10}, {kProgram, 0, 1}, {kBank, 0, 20}, {kProgram, 0, 2}},
         {20, 2}},
        {"a change before the last bank select",
         {{kBank, 0, 10}, {kProgram, 0, 1}, {kBank, 0, 20}},
         {1, 20}},
        {"each channel's last",
         {{kProgram, 0, 1}, {kProgram, 9, 5}, {kProgram, 0, 2}, {kProgram, 9, 6}},
         {2, 6}},
    };
    for (const Case& c : cases) {
        WaitingProgramChanges waiting;
        for (const Received& received : c.received) waiting.hold(recordOf(received));
        // Holding at least one record makes the set non-empty, and taking everything empties it
        // again.
        EXPECT_FALSE(waiting.empty()) << c.name;
        EXPECT_EQ(valuesTaken(waiting), c.run) << c.name;
        EXPECT_TRUE(waiting.empty()) << c.name;
    }
}

TEST(WaitingProgramChangesTest, OnlyProgramChangesAndBankSelectsWait) {
    WaitingProgramChanges waiting;
    CmdRecord other;
    other.code = idle_command::kSelectPart;
    EXPECT_FALSE(WaitingProgramChanges::isProgramChange(other));
    // A record of any other kind is dropped by hold() and never waits.
    waiting.hold(other);
    EXPECT_TRUE(waiting.empty());
    EXPECT_TRUE(WaitingProgramChanges::isProgramChange(recordOf({kBank, 3, 1})));
    EXPECT_TRUE(WaitingProgramChanges::isProgramChange(recordOf({kProgram, 3, 1})));
}

}  // namespace
