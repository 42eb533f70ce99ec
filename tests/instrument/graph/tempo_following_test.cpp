// The host's tempo as the opened instrument follows it: what sounds during a
// tempo ramp is what it was when every module was told of each step at once,
// a held note's tempo-locked modules take every step, and modules that do not
// run in a block (switched-off effects, silent sounds, free voices) do no
// tempo work in it and take the tempo when they next run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/files/file_fixture.h"
#include "framework/engine/host/host_tempo.h"
#include "instrument/graph/opened_instrument.h"
#include "platform/os/random.h"
#include "platform/vst2/owned_effect.h"
#include "sound/processors/effects/note_value_items.h"
#include "sound/sources/pool/pool_test_support.h"

namespace {

using graph_test::HostOutputs;
using graph_test::TestVintrel;
using P = VintrelGloIns_c;

constexpr int kSound = 0;
constexpr int kFirstPadKey = 35;  // pad n plays from key 35 + n
constexpr int kBlock = 256;

// The time info the host gives every instance of these tests: a tempo, the
// transport stopped (so no groove player starts).
vst2::VstTimeInfo gTime;

intptr_t timedHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value, void* ptr,
                   float opt) {
    if (opcode == vst2::audioMasterGetTime) return reinterpret_cast<intptr_t>(&gTime);
    return graph_test::quietHost(effect, opcode, index, value, ptr, opt);
}

// Every module told of a tempo at once, as the engine once did it for each
// change: the parts and every member of every registered block.
void tellEveryModule(Vintrel_c& instance, float bpm) {
    for (int i = 0; i < instance.counts().partCount; ++i) instance.getPart(i)->setTempo(bpm);
    instance.registeredBlocks().forEachMember([bpm](Part_c& member) { member.setTempo(bpm); });
}

class TempoFollowingTest : public ::testing::Test {
protected:
    struct Instance {
        vst2::OwnedEffect<TestVintrel> plugIn;
        std::unique_ptr<HostOutputs> outputs;
    };

    void SetUp() override {
        gTime = vst2::VstTimeInfo{};
        gTime.flags = vst2::kVstTempoValid;
        gTime.tempo = 120.0;
        gTime.sampleRate = 44100.0;
    }
    Instance openInstance() {
        Instance i{vst2::makeOwnedEffect<TestVintrel>(8, 8, &timedHost),
                   std::make_unique<HostOutputs>(24)};
        i.plugIn->open();
        i.plugIn->setSampleRate(44100.0f);
        i.plugIn->setBlockSize(kBlock);
        i.plugIn->negotiate(8, 8);
        i.plugIn->resume();
        render(i);
        return i;
    }
    static void render(Instance& i) {
        i.plugIn->processReplacing(nullptr, i.outputs->pointers.data(), kBlock);
    }
    // Two instances draw the same random values in a block (the humanising
    // of a note, noise) when both generators start it from the same seed.
    static void renderSeeded(Instance& i, uint32_t seed) {
        vintrel::os::seedRandom(seed);
        i.plugIn->humaniseRandom().seed(seed);
        render(i);
    }
    // A sample long enough to sound through the ramp, and the slot's effect on.
    void prepareSound(Vintrel_c& v, int sound, int slot, int kind) {
        const std::string path = files / "long.wav";
        std::vector<int16_t> samples(200000);
        for (size_t k = 0; k < samples.size(); ++k)
            samples[k] = static_cast<int16_t>(k % 90 < 45 ? 16000 : -16000);
        vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
        ASSERT_TRUE(v.samplePool().loadSampleIntoZone(sound, 0, path.c_str()));
        VintrelGloIns_c& settings = v.soundSettings();
        settings.setValue(sound, P::kEffectType + 2 * slot, kind);
        settings.setValue(sound, P::kEffectOn + 2 * slot, 1);
        v.soundParameterChanged(sound, &settings, P::kEffectOn + 2 * slot);
    }
    static void noteOn(Vintrel_c& v, int sound) {
        const uint8_t bytes[3] = {0x90, static_cast<uint8_t>(kFirstPadKey + sound), 100};
        v.getPart(sound)->queueMidiEvent(0, bytes);
    }
    // The voice that plays the sound's note; null when none does.
    static VintrelTone_c* voiceOf(const Vintrel_c& v, int sound) {
        for (int i = 0; i < Vintrel_c::kVoiceCount; ++i) {
            VintrelTone_c* voice = v.soundVoice(i);
            if (voice != nullptr && voice->getInstrument() == v.getPart(sound) &&
                voice->getNote().key >= 0) {
                return voice;
            }
        }
        return nullptr;
    }

    vintrel::testing::SettingsSandbox sandbox;
    vintrel::testing::TempFolder files;
};

TEST_F(TempoFollowingTest, ARampSoundsAsWhenEveryModuleWasToldOfEachStep) {
    Instance following = openInstance();
    Instance told = openInstance();
    for (Instance* i : {&following, &told}) {
        prepareSound(*i->plugIn, kSound, 0, kEffectDelay);
        noteOn(*i->plugIn, kSound);
    }
    // The delay's time is a note value (a sixteenth), so it moves with the tempo.
    constexpr int kSixteenth = 13;
    for (Instance* i : {&following, &told}) {
        i->plugIn->soundInstrument(kSound)->slots().current(0)->setValue(
            kSound, Delay2_c::kTimeNote, kSixteenth);
    }
    ASSERT_GT(following.plugIn->soundInstrument(kSound)->slots().current(0)->getValue(
                  kSound, Delay2_c::kTimeNote),
              note_value_items::kOff3);
    double peak = 0.0;
    for (int block = 0; block < 40; ++block) {
        gTime.tempo = 120.0 + 2.0 * block;
        tellEveryModule(*told.plugIn, static_cast<float>(gTime.tempo));
        renderSeeded(following, block + 1);
        renderSeeded(told, block + 1);
        for (int c = 0; c < 24; ++c) {
            ASSERT_EQ(following.outputs->data[c], told.outputs->data[c]) << block << " " << c;
        }
        peak = std::max<double>(peak, following.outputs->peak(0, kBlock));
        // The held note's tempo-locked modules took this step.
        const VintrelTone_c* voice = voiceOf(*following.plugIn, kSound);
        ASSERT_NE(voice, nullptr) << block;
        EXPECT_FLOAT_EQ(const_cast<VintrelTone_c*>(voice)->lfo(0).getTempo(), gTime.tempo) << block;
    }
    EXPECT_GT(peak, 0.01);
}

TEST_F(TempoFollowingTest, ModulesThatDoNotRunTakeTheTempoWhenTheyNextRun) {
    Instance i = openInstance();
    Vintrel_c& v = *i.plugIn;
    prepareSound(v, kSound, 0, kEffectDelay);
    noteOn(v, kSound);
    render(i);
    const int silent = 7;
    prepareSound(v, silent, 0, kEffectDelay);
    for (double tempo : {131.0, 142.0, 150.0}) {
        gTime.tempo = tempo;
        render(i);
    }
    VintrelInst_c& playing = *v.soundInstrument(kSound);
    VintrelInst_c& quiet = *v.soundInstrument(silent);
    // What ran took the last step.
    EXPECT_FLOAT_EQ(playing.getTempo(), 150.0f);
    EXPECT_FLOAT_EQ(playing.slots().current(0)->getTempo(), 150.0f);
    EXPECT_FLOAT_EQ(playing.levelStage(0).getTempo(), 150.0f);
    // What did not run was not touched.
    const Part_c* untouched[] = {
        playing.getChild(9 + kEffectReverb),                // a switched-off slot
        playing.getChild(kEffectDelay + 9),                 // another kind of a slot
        &playing.equaliser(),                               // "EQ On" off
        &quiet,                                             // a sound that does not sound
        quiet.slots().current(0),                           // its switched-on delay
        v.sendUnit(0),                                      // a send unit nothing was sent to
        v.sendUnit(0)->slots().current(2),                  // a send unit's switched-off slot
        &v.soundVoice(Vintrel_c::kVoiceCount - 1)->lfo(0),  // a free voice
    };
    for (const Part_c* module : untouched) EXPECT_FLOAT_EQ(module->getTempo(), 120.0f) << module;
    // The silent sound's next note runs it and its delay at the tempo of its block.
    noteOn(v, silent);
    render(i);
    EXPECT_FLOAT_EQ(quiet.getTempo(), 150.0f);
    EXPECT_FLOAT_EQ(quiet.slots().current(0)->getTempo(), 150.0f);
    const VintrelTone_c* voice = voiceOf(v, silent);
    ASSERT_NE(voice, nullptr);
    EXPECT_FLOAT_EQ(const_cast<VintrelTone_c*>(voice)->lfo(0).getTempo(), 150.0f);
}

}  // namespace
