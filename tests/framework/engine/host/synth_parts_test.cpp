// Lifecycle steps reach the parts, fx parts and voices the instrument put
// into the engine's arrays, in the engine's order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/parts/part.h"
#include "framework/base/parts/part_group.h"
#include "framework/engine/host/synth_test_support.h"

namespace {

using synth_test::instrumentCounts;
using synth_test::TestSynth;

// Shared log of every suspend, resume and rate call, in the order the engine made them. SetUp
// clears it, so each test sees only its own calls.
std::vector<std::string> gLog;

// Overrides the three lifecycle steps of any part base so that they record "<step> <name>" and do
// not run the base's own code. The rate is cast to int before logging, so 48000.0f is logged as
// "rate part 48000".
template <typename Base>
class Logged : public Base {
public:
    template <typename... BaseArgs>
    explicit Logged(std::string name, BaseArgs... args) : Base(args...), name_(std::move(name)) {}
    void suspend() override { gLog.push_back("suspend " + name_); }
    void resume() override { gLog.push_back("resume " + name_); }
    void setSampleRate(float rate) override {
        gLog.push_back("rate " + name_ + " " + std::to_string(static_cast<int>(rate)));
    }

private:
    std::string name_;
};

using LoggedPart = Logged<Instrument_c>;
using LoggedFx = Logged<FxSend_c>;

// Logs in the same way as Logged, under the fixed name "voice", so a voice's entries can be told
// apart from the part's and the fx part's.
class LoggedVoice : public Tone_c {
public:
    LoggedVoice() : Tone_c(false) {}
    void suspend() override { gLog.push_back("suspend voice"); }
    void resume() override { gLog.push_back("resume voice"); }
    void setSampleRate(float rate) override {
        gLog.push_back("rate voice " + std::to_string(static_cast<int>(rate)));
    }
};

class SynthPartsTest : public ::testing::Test {
protected:
    // Puts one logged object into part slot 3, fx slot 0 and voice slot 63 of the opened engine.
    // Every lifecycle call the engine makes through those slots then shows up in gLog.
    void SetUp() override {
        gLog.clear();
        synth.open();
        synth.parts()[3] = &part;
        synth.fxParts()[0] = &fx;
        synth.voices()[63] = &voice;
    }
    // TearDown runs before the members are destroyed. Voice, fx and part are declared after synth,
    // so they are destroyed first, and nulling every slot means synth never holds pointers to
    // them.
    void TearDown() override {
        std::fill(synth.parts().begin(), synth.parts().end(), nullptr);
        std::fill(synth.fxParts().begin(), synth.fxParts().end(), nullptr);
        std::fill(synth.voices().begin(), synth.voices().end(), nullptr);
    }
    TestSynth synth{nullptr, instrumentCounts()};
    LoggedPart part{"part", 1};
    LoggedFx fx{"fx"};
    LoggedVoice voice;
};

// Suspend goes fx, part, voice, and resume goes the other way, voice, part, fx.
TEST_F(SynthPartsTest, SuspendGoesToFxPartsThenPartsThenVoices) {
    synth.suspend();
    EXPECT_EQ(gLog, (std::vector<std::string>{"suspend fx", "suspend part", "suspend voice"}));
}

TEST_F(SynthPartsTest, ResumeGoesToVoicesThenPartsThenFxParts) {
    synth.setSampleRate(48000.0f);
    gLog.clear();
    synth.resume();
    EXPECT_EQ(gLog, (std::vector<std::string>{"resume voice", "resume part", "resume fx"}));
}

TEST_F(SynthPartsTest, SampleRateReachesVoicesPartsAndFxParts) {
    synth.setSampleRate(48000.0f);
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"rate voice 48000", "rate part 48000", "rate fx 48000"}));
}

// With no rate set beforehand, resume first gives all three the rate 44100, in voice, part, fx
// order, ahead of the resume entries. ASSERT_GE guards the indexing.
TEST_F(SynthPartsTest, ResumeWithoutValidRateSets44100ForEveryone) {
    synth.resume();
    ASSERT_GE(gLog.size(), 3u);
    EXPECT_EQ(gLog[0], "rate voice 44100");
    EXPECT_EQ(gLog[1], "rate part 44100");
    EXPECT_EQ(gLog[2], "rate fx 44100");
}

// Only slot 3 was filled, so slot 4 answers null.
TEST_F(SynthPartsTest, GetPartGivesTheInstrumentsPart) {
    EXPECT_EQ(synth.getPart(3), &part);
    EXPECT_EQ(synth.getPart(4), nullptr);
}

}  // namespace
