// The engine's controller path: part 0 hands control changes over, NRPN
// numbers step presets and preset folders, assigned controllers move their
// parameters to a position or by accelerating steps on the part they were
// learnt on, learn takes the touched parameter, parameter values go out as
// controllers, and the assignments live in the settings store.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/instruments/small_engine.h"
#include "framework/engine/midi/controller_test_support.h"
#include "platform/os/scoped_test_env.h"

namespace {

constexpr int kVeloLo = 7;    // per-part "Velo Lo" of the current part
constexpr int kVeloHi = 8;    // per-part "Velo Hi" of part 1
constexpr int kExcluded = 9;  // an entry learn leaves alone

// The controller clock the engine reads, set by each step.
uint32_t stepClockMs = 0;
uint32_t stepClock() {
    return stepClockMs;
}

class ControllerEngine : public engine_test::SmallEngine {
public:
    ControllerEngine() : SmallEngine({4, 8, 1}) {}
    void open() override {
        if (allocated()) return;
        SmallEngine::open();
        auto& table = parameterTable();
        table[kVeloLo].define(kVeloLo, "Velo Lo", 1, EPAS_c::kCurrentPart, 0, &partSettings(),
                              SynGloIns_c::kLowestVelocity, 0, 0);
        table[kVeloHi].define(kVeloHi, "Velo Hi", 1, 1, 0, &partSettings(),
                              SynGloIns_c::kHighestVelocity, 0, 0);
        table[kExcluded].define(kExcluded, "Ex", 1, EPAS_c::kCurrentPart, 0, &partSettings(),
                                SynGloIns_c::kHighestVelocity, 0, 0);
        setLearnExcludedIndices(kExcluded, -1);
    }
    void handleControllerMessage(const uint8_t* bytes) override {
        ++controllerMessages;
        SmallEngine::handleControllerMessage(bytes);
    }
    void applyControllerAssignments(int channel, int controller, int value) override {
        applied.push_back({channel, controller, value});
        SmallEngine::applyControllerAssignments(channel, controller, value);
    }
    void sendControllerToHost(int channel, int controller, int value) override {
        sent.push_back({channel, controller, value});
    }
    int controllerMessages = 0;
    std::vector<std::array<int, 3>> applied;
    std::vector<std::array<int, 3>> sent;
};

class SynthControllersTest : public testing::Test {
protected:
    void SetUp() override {
        engine.open();
        for (int p = 0; p < 4; ++p) engine.setPartSetting(p, SynGloIns_c::kChannel, 0);
    }
    void assign(int entry, int key, int part, int id, int channel = 0) {
        assignments().setAssignment(entry,
                                    controller_test::activeAssignment(key, part, id, channel));
    }
    void control(int channel, int controller, int value) {
        const uint8_t bytes[3] = {static_cast<uint8_t>(0xB0 | channel),
                                  static_cast<uint8_t>(controller), static_cast<uint8_t>(value)};
        engine.handleControllerMessage(bytes);
    }
    int veloLo(int part) {
        return engine.partSettings().getValue(part, SynGloIns_c::kLowestVelocity);
    }
    std::vector<CmdRecord> drainIdle() {
        std::vector<CmdRecord> records;
        CmdRecord r;
        while (engine.idleQueue().pop(&r)) records.push_back(r);
        return records;
    }
    ECS2_c& assignments() { return engine.controllerAssignments(); }
    // The engine's assignments for a controller of channel 0 at a reading
    // of its clock.
    void applyAt(int controller, int value, uint32_t ms) {
        engine.setControllerClock(&stepClock);
        stepClockMs = ms;
        engine.applyControllerAssignments(0, controller, value);
    }

    vintrel::testing::SettingsSandbox settings;
    ControllerEngine engine;
};

// Through part 0's MIDI on the audio thread, with the default ranges.
TEST_F(SynthControllersTest, DefaultRangeSetsBottomMiddleAndTop) {
    assign(0, 20, 0, kVeloLo);
    const struct {
        int value;
        float normalised;
    } cases[] = {{0, 0.0f}, {64, 0.5f}, {127, 1.0f}};
    for (const auto& c : cases) {
        engine.queueMidi(0, 0xB0, 20, static_cast<uint8_t>(c.value));
        engine.renderParts(64);
        EXPECT_FLOAT_EQ(engine.partSettings().getNormalized(0, SynGloIns_c::kLowestVelocity),
                        c.normalised)
            << c.value;
    }
}

// Every part on the channel gets the message; the engine's path sees it once.
TEST_F(SynthControllersTest, PartZeroAloneHandsControllersToTheEngine) {
    for (int controller : {20, 0, 32, 123}) {
        engine.queueMidi(0, 0xB0, static_cast<uint8_t>(controller), 1);
    }
    engine.renderParts(64);
    EXPECT_EQ(engine.controllerMessages, 1);
}

// An engine that adds to the assignments is heard: the controller path
// applies them through their virtual.
TEST_F(SynthControllersTest, TheControllerPathAppliesTheAssignmentsThroughTheirVirtual) {
    assign(0, 20, 0, kVeloLo);
    control(0, 20, 127);
    EXPECT_EQ(engine.applied, (std::vector<std::array<int, 3>>{{0, 20, 127}}));
    EXPECT_EQ(veloLo(0), 127);
}

TEST_F(SynthControllersTest, IncrementsCloseTogetherStepFivePercentSlowOnesOneStep) {
    assign(0, 33, 0, kVeloLo);
    engine.partSettings().setValue(0, SynGloIns_c::kLowestVelocity, 64);
    applyAt(96, 33, 10000);
    EXPECT_EQ(veloLo(0), 65);
    const float before = engine.partSettings().getNormalized(0, SynGloIns_c::kLowestVelocity);
    applyAt(96, 33, 10020);
    const float after = engine.partSettings().getNormalized(0, SynGloIns_c::kLowestVelocity);
    EXPECT_NEAR(after - before, 0.05f, 1.0f / 126);
    const int fast = veloLo(0);
    applyAt(96, 33, 10620);
    EXPECT_EQ(veloLo(0), fast + 1);
    applyAt(97, 33, 11220);
    EXPECT_EQ(veloLo(0), fast);
}

// An entry of a current-part parameter learnt on part 3 moves part 3, and a
// step starts from part 3's value, whatever part is current.
TEST_F(SynthControllersTest, RelativeStepStartsFromThePartItWrites) {
    assign(0, 33, 3, kVeloLo);
    assign(1, 20, 3, kVeloLo);
    engine.partSettings().setValue(0, SynGloIns_c::kLowestVelocity, 10);
    engine.partSettings().setValue(3, SynGloIns_c::kLowestVelocity, 100);
    applyAt(96, 33, 10000);
    EXPECT_EQ(veloLo(3), 101);
    EXPECT_EQ(veloLo(0), 10);
    control(0, 20, 0);
    EXPECT_EQ(veloLo(3), 1);
    EXPECT_EQ(veloLo(0), 10);
}

TEST_F(SynthControllersTest, AnEntryOfAFixedPartWritesThatPart) {
    assign(0, 20, 0, kVeloHi);
    control(0, 20, 0);
    EXPECT_EQ(engine.partSettings().getValue(1, SynGloIns_c::kHighestVelocity), 1);
}

struct NrpnCase {
    int numberLsb;  // of 1024 + n
    int data;
    int code;  // 0: nothing queued
    int second;
};

class SynthNrpnTest : public SynthControllersTest, public testing::WithParamInterface<NrpnCase> {};

// 1024/1025 step the current part's preset file, 1026/1027 its preset
// folder, with a data value of 64 or more; the message goes no further.
TEST_P(SynthNrpnTest, NumbersFrom1024StepPresetsAndFolders) {
    const NrpnCase& c = GetParam();
    engine.setCurrentPart(2);
    engine.setPartSetting(2, SynGloIns_c::kProgram, 5);
    engine.setPartSetting(2, SynGloIns_c::kBank, 7);
    assign(0, 6, 2, kVeloLo);
    engine.partSettings().setValue(2, SynGloIns_c::kLowestVelocity, 50);
    drainIdle();
    control(0, 99, 8);
    control(0, 98, static_cast<uint8_t>(c.numberLsb));
    control(0, 6, static_cast<uint8_t>(c.data));
    const std::vector<CmdRecord> records = drainIdle();
    if (c.code == 0) {
        EXPECT_TRUE(records.empty());
    } else {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].code, c.code);
        EXPECT_EQ(records[0].first, 2);
        EXPECT_EQ(records[0].second, c.second);
    }
    EXPECT_EQ(veloLo(2), 50);  // controller 6's assignment was not applied
}

INSTANTIATE_TEST_SUITE_P(Cases, SynthNrpnTest,
                         testing::Values(NrpnCase{0, 100, 'M', 4}, NrpnCase{1, 64, 'M', 6},
                                         NrpnCase{2, 127, 'N', 6}, NrpnCase{3, 64, 'N', 8},
                                         NrpnCase{1, 63, 0, 0}, NrpnCase{4, 127, 0, 0}));

TEST_F(SynthControllersTest, LearnTakesTheTouchedParameterOnTheCurrentPart) {
    engine.setCurrentPart(2);
    engine.learnParameter(kVeloLo);  // learn off
    EXPECT_FALSE(assignments().hasLearnTarget());
    assignments().setValue(0, ECS2_c::kMode, ECS2_c::kCommandLearn);
    engine.learnParameter(kExcluded);
    EXPECT_FALSE(assignments().hasLearnTarget());
    engine.learnParameter(kVeloLo);
    control(5, 21, 127);
    ControllerAssignment a;
    assignments().getAssignment(0, &a);
    EXPECT_EQ(a.key, 21);
    EXPECT_EQ(a.channel, 5);
    EXPECT_EQ(a.part, 2);
    EXPECT_EQ(a.parameterId, kVeloLo);
    // The learning message itself moves the parameter.
    EXPECT_EQ(veloLo(2), 127);
}

TEST_F(SynthControllersTest, EveryAssignmentIsSentOnceUpToTheFirstFreeEntry) {
    assign(0, 20, 0, kVeloLo, 1);
    assign(1, 21, 3, kVeloLo, 2);
    assign(3, 22, 0, kVeloLo);
    engine.partSettings().setValue(0, SynGloIns_c::kLowestVelocity, 1);
    engine.partSettings().setValue(3, SynGloIns_c::kLowestVelocity, 127);
    engine.synthSettings().getParaSet()->setValue(0, SynGlo_c::kMidiCcMode, 0);
    engine.sendAllControllers();
    EXPECT_TRUE(engine.sent.empty());
    engine.synthSettings().getParaSet()->setValue(0, SynGlo_c::kMidiCcMode, 1);
    engine.sendAllControllers();
    const std::vector<std::array<int, 3>> expected = {{1, 20, 0}, {2, 21, 127}};
    EXPECT_EQ(engine.sent, expected);
}

TEST_F(SynthControllersTest, AParameterIsSentAsEachControllerOfItsPart) {
    assign(0, 20, 3, kVeloLo, 1);
    assign(1, 20, 0, kVeloLo);
    assign(2, 23, 3, kVeloLo, 4);
    ControllerAssignment a;
    assignments().getAssignment(2, &a);
    a.minController = 70;
    assignments().setAssignment(2, a);
    engine.partSettings().setValue(3, SynGloIns_c::kLowestVelocity, 64);  // the middle
    engine.sendParameterAsController(3, kVeloLo);
    const std::vector<std::array<int, 3>> expected = {{1, 20, 64}, {4, 23, 99}};
    EXPECT_EQ(engine.sent, expected);
}

// An NRPN number cannot travel as one control change: such an assignment is
// passed over, and the ones after it are still sent.
TEST_F(SynthControllersTest, AssignmentsOfNrpnNumbersAreNotSent) {
    assign(0, 130, 3, kVeloLo, 1);
    assign(1, 20, 3, kVeloLo, 2);
    engine.partSettings().setValue(3, SynGloIns_c::kLowestVelocity, 127);
    engine.sendParameterAsController(3, kVeloLo);
    engine.sendAllControllers();
    const std::vector<std::array<int, 3>> expected = {{2, 20, 127}, {2, 20, 127}};
    EXPECT_EQ(engine.sent, expected);
}

TEST_F(SynthControllersTest, ResumeReadsTheAssignmentsBackFromTheSettingsStore) {
    assign(4, 20, 1, kVeloLo);
    assignments().setValue(0, ECS2_c::kMode, ECS2_c::kCommandOff);  // saves
    ASSERT_TRUE(assignments().saveToRegistry());
    assignments().setAssignment(4, ControllerAssignment{});
    engine.setSampleRate(44100.0f);
    engine.resume();
    ControllerAssignment a;
    assignments().getAssignment(4, &a);
    EXPECT_EQ(a.key, 20);
    EXPECT_TRUE(assignments().isLoaded());
    EXPECT_EQ(assignments().valueName(), "KQVECS2");
}

// Switching learn on loads the stored entries and leaves learn on.
TEST_F(SynthControllersTest, LearnSwitchedOnLoadsAndStaysOn) {
    assign(4, 20, 1, kVeloLo);
    ASSERT_TRUE(assignments().saveToRegistry());
    assignments().setAssignment(4, ControllerAssignment{});
    assignments().setValue(0, ECS2_c::kOnOff, 1);
    EXPECT_TRUE(assignments().learnOn());
    EXPECT_EQ(assignments().getValue(0, ECS2_c::kOnOff), 1);
    ControllerAssignment a;
    assignments().getAssignment(4, &a);
    EXPECT_EQ(a.key, 20);
}

// The editor's opcode 62 with a learn target pending: the current part's
// entries of that parameter go, other parts' stay.
TEST_F(SynthControllersTest, Opcode62RemovesThePendingTargetOfTheCurrentPart) {
    assign(0, 20, 2, kVeloLo);
    assign(1, 21, 1, kVeloLo);
    engine.setCurrentPart(2);
    EXPECT_TRUE(engine.handleOpcode(Synth::kOpcodeLearnController, -1, 0, nullptr));
    ControllerAssignment a;
    assignments().getAssignment(0, &a);
    EXPECT_TRUE(a.active());  // no target: nothing goes
    assignments().setValue(0, ECS2_c::kMode, ECS2_c::kCommandLearn);
    engine.learnParameter(kVeloLo);
    EXPECT_TRUE(engine.handleOpcode(Synth::kOpcodeLearnController, -1, 0, nullptr));
    assignments().getAssignment(0, &a);
    EXPECT_EQ(a.part, 1);
    assignments().getAssignment(1, &a);
    EXPECT_FALSE(a.active());
}

}  // namespace
