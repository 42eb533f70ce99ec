// The gate: parameter table, step lengths and steps per bar, off-step depth,
// the patterns on both channels, links, pattern texts of any length, the song
// position lock through a stand-in owner, and a long stopped transport.
#include "sound/processors/effects/dynamics/gator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sound/processors/effects/effect_test_support.h"
#include "sound/processors/effects/note_value_items.h"

namespace {

using effect_test::Rig;
using G = Gator_c;

// The owner's song position, as the test sets it.
class StandInOwner : public BarPositionSource_i {
public:
    // Fills both out-parameters even when stopped; only the return value tells the gate whether
    // the transport plays, and calls counts how often the gate asked.
    bool getBarPosition(int* barSamples, int* position) override {
        ++calls;
        *barSamples = bar;
        *position = at;
        return playing;
    }
    bool playing = false;
    // Sixteen steps of 88200 / 16 = 5512.5 samples fill this bar, the step length the later tests
    // expect.
    int bar = 88200;  // 4/4 at 120 BPM and 44100 Hz
    int at = 0;
    int calls = 0;
};

// Writes a pattern text to slot 0 and recalculates only that parameter, as the engine would after
// an edit; the tests then read masks and any linked pattern.
template <class Gate>
void setPattern(Rig<Gate>& rig, int param, const char* text) {
    rig.effect->setText(0, param, text);
    rig.effect->recalculate(Part_c::kParameterChanged, 0, param);
}

template <class Gate>
std::string patternText(Rig<Gate>& rig, int param) {
    std::string text;
    rig.effect->getTextString(0, param, text);
    return text;
}

TEST(GatorTest, ParameterTableAsStored) {
    Rig<Gator_c> rig;
    processor_test::expectParameterTable(
        *rig.paraSet,
        {
            {"Version", kKindNumber, 200, 9900, 200, 2, "", 0.0f, nullptr},
            {"Step On/Off", kKindText, 0, 0, 0, 0, "", 0.0f, "1010101010101010"},
            {"Step On/Off", kKindText, 0, 0, 0, 0, "", 0.0f, "0101010101010101"},
            {"Frequency", kKindList, 1, 17, 13, 5, "Notes", 0.0f, note_value_items::kFrom1To17},
            {"Smooth", kKindNumber, 0, 100, 5, 2, "%", 0.0f, nullptr},
            {"Link", kKindList, 0, 2, 0, 5, "Mode", 0.0f, " off link xlink"},
            {"Wet", kKindNumber, 0, 100, 100, 2, "%", 0.0f, nullptr},
        });
    // Reading the left pattern back shows the text default reached slot 0, not only the
    // descriptor.
    EXPECT_EQ(patternText(rig, G::kLeftPattern), "1010101010101010");
}

TEST(GatorTest, ProgramBlockRoundTrip) {
    Rig<Gator_c> rig;
    processor_test::expectProgramBlockRoundTrip(*rig.effect);
}

TEST(GatorTest, SixteenthStepAt120Bpm) {
    Rig<Gator_c> rig;
    // The default Frequency code 13 gives 16 steps per bar, so one step is 88200 / 16 = 5512.5
    // samples.
    EXPECT_DOUBLE_EQ(rig.effect->getStepLength(), 5512.5);
    EXPECT_EQ(rig.effect->getStepsPerBar(), 16);
}

TEST(GatorTest, StepsPerBarOfEveryNoteValue) {
    // Indexed by code minus one: code 13, the default, gives 16 and code 17 gives 48.
    const int expected[] = {1, 1, 1, 2, 3, 2, 4, 6, 5, 8, 12, 10, 16, 24, 21, 32, 48};
    Rig<Gator_c> rig;
    for (int code = 1; code <= 17; ++code) {
        rig.set(G::kStepNote, code);
        EXPECT_EQ(rig.effect->getStepsPerBar(), expected[code - 1]) << code;
    }
}

TEST(GatorTest, HalfWetOffStepsAtAQuarter) {
    Rig<GatorR_c> rig;
    rig.set(G::kWet, 50);
    rig.set(G::kSmooth, 0);
    const std::vector<float> one = effect_test::constant(256, 1.0f);
    effect_test::Stereo out;
    // 16 × 256 = 4096 samples, short of the first boundary at 5512.5.
    for (int block = 0; block < 16; ++block) out = rig.runStereo(one, one);  // within step 0
    EXPECT_NEAR(out.left.back(), 1.0f, 1e-4);
    // With Wet at 50 the right side, off in step 0 of its default pattern, settles at 0.25 rather
    // than 0.5.
    EXPECT_NEAR(out.right.back(), 0.25f, 1e-4);
}

TEST(GatorTest, DefaultPatternsAlternateBetweenTheSides) {
    Rig<GatorR_c> rig;
    rig.set(G::kSmooth, 0);
    const std::vector<float> one = effect_test::constant(2048, 1.0f);
    // Step 0 (left on), then step 1 (right on); glides settle within a step.
    effect_test::Stereo a = rig.runStereoInBlocks(one, one, 256);
    a = rig.runStereoInBlocks(one, one, 256);
    EXPECT_NEAR(a.left.back(), 1.0f, 1e-4);
    EXPECT_NEAR(a.right.back(), 0.0f, 1e-4);
    // Two more runs bring the total to 8192 samples, past the boundary at 5512.5 and short of the
    // next at 11025.
    for (int block = 0; block < 2; ++block) a = rig.runStereoInBlocks(one, one, 256);
    EXPECT_EQ(rig.effect->getCurrentStep(), 1);
    EXPECT_NEAR(a.left.back(), 0.0f, 1e-4);
    EXPECT_NEAR(a.right.back(), 1.0f, 1e-4);
}

TEST(GatorTest, LinkCopiesAndXlinkStoresTheInverse) {
    Rig<Gator_c> rig;
    rig.set(G::kLink, G::kLinkInverse);
    setPattern(rig, G::kLeftPattern, "1100110011001100");
    // Under the inverse link a left edit rewrites the stored right text, bit for bit opposite.
    EXPECT_EQ(patternText(rig, G::kRightPattern), "0011001100110011");
    rig.set(G::kLink, G::kLinkCopy);
    setPattern(rig, G::kRightPattern, "1000100010001000");
    EXPECT_EQ(patternText(rig, G::kLeftPattern), "1000100010001000");
    // The copy also reaches the masks the audio uses, not only the texts.
    EXPECT_EQ(rig.effect->getPatternMask(0), rig.effect->getPatternMask(1));
}

TEST(GatorTest, PatternTextsOfAnyLengthGiveSixteenSteps) {
    // Character i sets bit i when it is '1': "11" gives bits 0 and 1; any other character, as 'x',
    // leaves its bit clear, and characters past the sixteenth are dropped.
    EXPECT_EQ(Gator_c::patternMask("11"), 0x0003);
    EXPECT_EQ(Gator_c::patternMask("1x1"), 0x0005);
    EXPECT_EQ(Gator_c::patternMask(std::string(40, '1').c_str()), 0xFFFF);
    EXPECT_EQ(Gator_c::patternMask(""), 0);
    // Inversion keeps the length and turns every character that is not '1', as 'a', into '1'.
    EXPECT_EQ(Gator_c::invertPattern("10a"), "011");
    Rig<Gator_c> rig;
    // A 300-character text through the parameter still yields just the 16 bits.
    setPattern(rig, G::kLeftPattern, std::string(300, '1').c_str());
    EXPECT_EQ(rig.effect->getPatternMask(0), 0xFFFF);
}

TEST(GatorTest, EveryStepIsOffUntilTheFirstRecalculation) {
    Gator_c gate;
    // A gate that was never recalculated reads no pattern text, and step -1 shows no step has been
    // reached.
    EXPECT_EQ(gate.getPatternMask(0), 0);
    EXPECT_EQ(gate.getPatternMask(1), 0);
    EXPECT_EQ(gate.getCurrentStep(), -1);
}

TEST(GatorTest, TimeSourceMustBeAnOwner) {
    Gator_c gate;
    EXPECT_FALSE(gate.setTimeSource(nullptr, 3));
    StandInOwner owner;
    EXPECT_TRUE(gate.setTimeSource(&owner, 3));
    EXPECT_EQ(gate.getTimeSource(), &owner);
}

TEST(GatorTest, PlayingTransportLocksTheStepToTheSongPosition) {
    Rig<Gator_c> rig;
    StandInOwner owner;
    rig.effect->setTimeSource(&owner, 0);
    owner.playing = true;
    owner.at = 3 * 5512 + 100;  // 98.5 samples into step 3
    const std::vector<float> x(64, 0.5f);
    rig.runStereo(x, x);
    EXPECT_EQ(rig.effect->getCurrentStep(), 3);
    // Step 3's start plus 98, the whole samples of the 98.5 offset, plus the block's 64 frames:
    // 16699.5.
    EXPECT_DOUBLE_EQ(rig.effect->getPhase(), 3 * 5512.5 + 98 + 64);
    // Stopped: the gate runs on from its own phase.
    owner.playing = false;
    owner.at = 0;
    rig.runStereo(x, x);
    // The owner is asked but, not playing, its position 0 is ignored; the phase advances by
    // another 64.
    EXPECT_DOUBLE_EQ(rig.effect->getPhase(), 3 * 5512.5 + 98 + 128);
}

TEST(GatorTest, LongStoppedTransportNeitherDriftsNorFreezes) {
    Rig<Gator_c> rig(processor_test::kRate, 8192);
    rig.effect->resume();
    const std::vector<float> x(8192, 0.5f);
    // Hundreds of pattern lengths: the phase wraps at 16 steps and keeps counting whole samples.
    const int blocks = (1 << 22) / 8192;
    for (int block = 0; block < blocks; ++block) rig.runStereo(x, x);
    const double samples = static_cast<double>(blocks) * 8192.0;
    EXPECT_LT(rig.effect->getPhase(), 16 * 5512.5);
    EXPECT_DOUBLE_EQ(rig.effect->getPhase(), std::fmod(samples, 16 * 5512.5));
    rig.runStereo(x, x);
    const int expected =
        static_cast<int>(std::fmod(std::floor((8184 + 1 + samples) / 5512.5 + 0.1), 16.0));
    EXPECT_EQ(rig.effect->getCurrentStep(), expected);
}

TEST(GatorTest, ModulationBaseIsTheNormalisedWet) {
    Rig<Gator_c> rig;
    rig.set(G::kWet, 25);
    EXPECT_NEAR(rig.effect->getModulationBase(0), 0.25f, 1e-6);
    // Only index 0 has a base here; index 1 reads 0.
    EXPECT_EQ(rig.effect->getModulationBase(1), 0.0f);
}

}  // namespace

namespace {

TEST(GatorTest, ResumeRampsStepZeroTowardsTheOldTargets) {
    Rig<GatorR_c> rig;
    rig.set(G::kSmooth, 0);
    const std::vector<float> one = effect_test::constant(256, 1.0f);
    rig.runStereo(one, one);
    // Resume restarts from silence: the glide's gain drops to 0 while its target keeps the 1.0 of
    // the last step, and with Smooth at 0 one 256-frame block brings the left back to 1.
    rig.effect->resume();
    EXPECT_EQ(rig.effect->getGlide(0).gain, 0.0f);
    EXPECT_EQ(rig.effect->getGlide(0).target, 1.0f);
    const effect_test::Stereo out = rig.runStereo(one, one);
    EXPECT_NEAR(out.left.back(), 1.0f, 1e-3);
}

}  // namespace
