// NRPN assembly: selections, data entries, the selection's lifetime and
// channels kept apart.
#include "framework/engine/midi/nrpn.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One controller message: number, value and its time in milliseconds.
struct Step {
    int controller;
    int value;
    uint32_t timeMs;
};

struct Outcome {
    bool completed;
    int number;
    int value;
};

// handleController may rewrite the number and value it is handed by pointer; only the result of
// the last message is returned.
Outcome feed(NRPN_c& nrpn, int channel, const std::vector<Step>& steps) {
    Outcome last{};
    for (const Step& step : steps) {
        int number = step.controller;
        int value = step.value;
        last.completed = nrpn.handleController(channel, &number, &value, step.timeMs);
        last.number = number;
        last.value = value;
    }
    return last;
}

struct SequenceCase {
    const char* name;
    std::vector<Step> steps;
    Outcome expected;
};

// Gives each parameterized case its readable name in test output.
void PrintTo(const SequenceCase& c, std::ostream* os) {
    *os << c.name;
}

class NRPNSequenceTest : public testing::TestWithParam<SequenceCase> {};

TEST_P(NRPNSequenceTest, LastMessageGivesTheExpectedOutcome) {
    NRPN_c nrpn;
    const Outcome out = feed(nrpn, 0, GetParam().steps);
    EXPECT_EQ(out.completed, GetParam().expected.completed);
    EXPECT_EQ(out.number, GetParam().expected.number);
    EXPECT_EQ(out.value, GetParam().expected.value);
}

// The number is MSB × 128 + LSB: 99 = 8 and 98 = 1 give 8 × 128 + 1 = 1025. A data LSB (38) joins
// the last data MSB, so 1 × 128 + 5 = 133 for number 1024. Data 999 ms after the selection
// completes, at 1200 ms it passes as controller 6, and once a number has completed it keeps
// working 10 s later. Values are limited to 127 per byte, so INT_MAX everywhere gives 127 × 128 +
// 127 = 16383.
INSTANTIATE_TEST_SUITE_P(
    Sequences, NRPNSequenceTest,
    testing::Values(
        SequenceCase{
            "DataMsbCompletes", {{99, 8, 0}, {98, 1, 10}, {6, 100, 20}}, {true, 1025, 100}},
        SequenceCase{"DataLsbAddsTheLastMsb",
                     {{99, 8, 0}, {98, 0, 0}, {6, 1, 5}, {38, 5, 6}},
                     {true, 1024, 133}},
        SequenceCase{"LateDataPassesAsController6",
                     {{99, 8, 0}, {98, 1, 0}, {6, 100, 1200}},
                     {false, 6, 100}},
        SequenceCase{"DataJustInsideTheSecondCompletes",
                     {{99, 8, 0}, {98, 1, 0}, {6, 100, 999}},
                     {true, 1025, 100}},
        SequenceCase{"NoSelectionPassesOn", {{6, 64, 0}}, {false, 6, 64}},
        SequenceCase{"OnlyMsbSelectedPassesOn", {{99, 8, 0}, {6, 64, 1}}, {false, 6, 64}},
        SequenceCase{"SelectionItselfPassesOn", {{99, 8, 0}, {98, 1, 1}}, {false, 98, 1}},
        SequenceCase{"CompletedNumberStaysWithoutTimeLimit",
                     {{99, 8, 0}, {98, 1, 0}, {6, 1, 10}, {6, 7, 10010}},
                     {true, 1025, 7}},
        SequenceCase{
            "OtherControllersPassOn", {{99, 8, 0}, {98, 1, 0}, {7, 90, 1}}, {false, 7, 90}},
        SequenceCase{
            "DataMsbIsLimitedTo127", {{99, 0, 0}, {98, 0, 0}, {6, 300, 1}}, {true, 0, 127}},
        SequenceCase{"HugeBytesStayInRange",
                     {{99, INT_MAX, 0}, {98, INT_MAX, 0}, {6, INT_MAX, 1}, {38, INT_MAX, 2}},
                     {true, 16383, 16383}}));

// The clock wraps at 2^32 (and passes the signed limit on the way): the
// lifetime is the unsigned difference of the two readings.
TEST(NRPNTest, SelectionLifetimeHoldsAcrossTheClockWrap) {
    struct Case {
        uint32_t select;
        uint32_t data;
        bool completes;
    };
    // Differences: 0x10 and 0x200 (512 ms) complete, while 0x400 (1024 ms) does not, whether the
    // clock wraps past zero or crosses 0x80000000. A data time of 4 after a selection at 5 gives
    // the difference 0xFFFFFFFF, far too late.
    const Case cases[] = {{0xFFFFFF00u, 0xFFFFFF10u, true},  {0xFFFFFF00u, 0x100u, true},
                          {0xFFFFFF00u, 0x300u, false},      {0x7FFFFF00u, 0x7FFFFF10u, true},
                          {0x7FFFFF00u, 0x80000300u, false}, {5u, 4u, false}};
    for (const Case& c : cases) {
        NRPN_c nrpn;
        const Outcome out = feed(nrpn, 3, {{99, 8, c.select}, {98, 2, c.select}, {6, 9, c.data}});
        EXPECT_EQ(out.completed, c.completes) << std::hex << c.select << " then " << c.data;
    }
}

TEST(NRPNTest, ChannelsKeepTheirOwnSelection) {
    NRPN_c nrpn;
    feed(nrpn, 1, {{99, 8, 0}, {98, 1, 0}});
    // Channel 2 has no selection of its own, so its data passes on, while channel 1's selection
    // still completes.
    EXPECT_FALSE(feed(nrpn, 2, {{6, 5, 1}}).completed);
    EXPECT_TRUE(feed(nrpn, 1, {{6, 5, 1}}).completed);
}

TEST(NRPNTest, ChannelOutsideTheSixteenPassesOn) {
    NRPN_c nrpn;
    for (int channel : {-1, 16, 200}) {
        int number = 99;
        int value = 1;
        // The number comes back unchanged, so the message passes on as a plain controller.
        EXPECT_FALSE(nrpn.handleController(channel, &number, &value, 0));
        EXPECT_EQ(number, 99);
    }
}

}  // namespace
