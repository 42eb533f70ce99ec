// The sample voice: its parameters, the step from rates, key and pitch
// modulation, start delays across blocks, busy and empty zones, the end of a
// pad and the end fade of a slice, and the per-note gain.
#include "sound/sources/generators/sam_kq.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/buses/bus_test_support.h"
#include "generator_test_support.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"

namespace {

using namespace pool_layout;
using pool_fixtures::PoolFixture;

// A ramp whose frame i holds (i % 1000) / 1000 after peak normalising to 1 at
// frame 999 (so values name their frame).
std::vector<int16_t> rampSamples(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    // Frame 999 holds the largest value, 999 × 32 = 31968, which fits in int16. The ramp starts
    // again every 1000 frames.
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<int16_t>((i % 1000) * 32);
    return samples;
}

class SamKQTest : public PoolFixture {
protected:
    // Puts the voice and the pool at 44.1 kHz, defines the voice's parameter set (voiceSet
    // receives it), attaches the engine and the equal-tempered table, and gives the voice the pool
    // and the pitch buffer. It then routes the voice to a two-channel, 256-frame bus prefilled
    // with bus_test::fill().
    void SetUp() override {
        rate(44100.0f);
        voice.defineParameters(&voiceSet, kSets);
        voice.attachSynth(&engine, &table);
        voice.setSources(pool.get(), pitch.data());
        bus.setup("GenSam", 256, 2, bus_test::fill(), false, false);
        voice.setOutputBuses(&bus, nullptr);
    }
    // Keeps the voice and the pool at one rate. StartDelaySpansBlocks moves both to 50 kHz.
    void rate(float hz) {
        voice.setSampleRate(hz);
        pool->setSampleRate(hz);
    }
    // Zone z of set s: a ramp of `frames` frames at `hz`.
    void rampZone(int s, int z, int frames, uint32_t hz = 44100, uint16_t channels = 1) {
        std::vector<int16_t> samples = rampSamples(frames);
        // The right channel is the left one negated, so a test can tell which channel reached
        // which output.
        if (channels == 2) {
            std::vector<int16_t> stereo;
            for (int16_t v : samples) {
                stereo.push_back(v);
                stereo.push_back(static_cast<int16_t>(-v));
            }
            samples = stereo;
        }
        load(s, z, "ramp" + std::to_string(s) + "_" + std::to_string(z) + ".wav",
             pool_fixtures::wavOf(samples, channels, hz));
        set(s, z, kSuppressAutoXCross, 1);
    }
    // Starts a bus block of `frames`, then renders the voice. The tests show false once the note
    // has ended or has nothing to play.
    bool render(int frames) {
        bus.startBlock(frames);
        return voice.renderZones(false, frames);
    }
    // Subtracting the bus fill leaves only what the voice added to that frame.
    float out(int channel, int frame) const {
        return bus.getChannel(channel)[frame] - bus_test::fillAt(frame);
    }
    // Reads the left channel of the zone as the pool holds it after loading, which is what the
    // voice should play at unit gain.
    float data(int s, int z, int frame) const { return zone(s, z).getLeft()[frame]; }

    EqualTable table;
    SamKQ_c voice;
    ParaSet_c* voiceSet = nullptr;
    InBuffer2_c bus;
    // Pitch modulation the voice reads through setSources. 0 leaves the step unbent, and tests
    // fill it to bend the pitch.
    std::vector<float> pitch = std::vector<float>(64, 0.0f);
};

TEST_F(SamKQTest, ParameterTable) {
    EXPECT_EQ(voice.getPartId(), 0x47533030);
    ASSERT_NE(voiceSet, nullptr);
    // The voice's set holds five parameters, checked below by name, range and default.
    EXPECT_EQ(voiceSet->getParameterCount(), 5);
    const struct {
        int index;
        const char* name;
        int min, max, value;
    } cases[] = {
        {0, "Version", 200, 9900, 200}, {1, "On/Off", 0, 1, 1},       {2, "Volume", -241, 30, 0},
        {3, "Panorama", -100, 100, 0},  {4, "Base Note", 0, 127, 60},
    };
    for (const auto& c : cases) {
        const Parameter_c* p = voice.getParameter(7, c.index);
        char name[Parameter_c::kNameLength];
        p->getName(name, sizeof name);
        EXPECT_STREQ(name, c.name);
        EXPECT_EQ(p->getMin(), c.min) << c.name;
        EXPECT_EQ(p->getMax(), c.max) << c.name;
        EXPECT_EQ(p->getValue(), c.value) << c.name;
    }
}

// The zone starts at frame 10, so after 8 frames the position is 10 + 8 × factor. With kZoneHi 127
// the key does not change the step. With 128 it does: key 48 against base note 60 is an octave
// down, factor 0.5, position 10 + 4 = 14. Modulation 0.25 gives 2.00633, and 1.0 and 2.5 both give
// 15.9016, so modulation is capped. The tolerance grows with the factor.
TEST_F(SamKQTest, StepFromRatesKeyAndModulation) {
    struct Case {
        int keyHigh;
        int key;
        int baseNote;
        float modulation;
        double factor;
    };
    const Case cases[] = {
        {127, 60, 60, 0.0f, 1.0},      {127, 72, 60, 0.0f, 1.0},  // a zone of its own key
        {128, 72, 60, 0.0f, 2.0},      {128, 48, 60, 0.0f, 0.5},     {128, 60, 72, 0.0f, 0.5},
        {127, 60, 60, 0.25f, 2.00633}, {127, 60, 60, 1.0f, 15.9016}, {127, 60, 60, 2.5f, 15.9016},
    };
    rampZone(0, 0, 3000);
    set(0, 0, kStartFrame, 10);
    for (const Case& c : cases) {
        set(0, 0, kZoneHi, c.keyHigh);
        voiceSet->setValue(0, SamKQ_c::kBaseNote, c.baseNote);
        std::fill(pitch.begin(), pitch.end(), c.modulation);
        // Each noteOn restarts the zone at its start frame, so every case measures from 10.
        voice.noteOn(0, Note_c(c.key, 100), false, false);
        EXPECT_TRUE(render(8));
        EXPECT_NEAR(voice.getZonePosition(0), 10.0 + 8.0 * c.factor, 1e-4 * 8 * c.factor)
            << c.keyHigh << " " << c.key << " " << c.modulation;
    }
}

// At step 1 output frame i is source frame 100 + i times the gain taken from the zone's volume
// parameter, and 64 frames move the position from 100 to 164.
TEST_F(SamKQTest, PlaysAtStepOneFromTheStartFrame) {
    rampZone(0, 0, 500);
    set(0, 0, kStartFrame, 100);
    set(0, 0, kVolume, -30);
    voice.noteOn(0, Note_c(60, 100), false, false);
    ASSERT_TRUE(render(64));
    const float gain = voice.getZoneGain(0);
    EXPECT_FLOAT_EQ(gain, pool->getParameter(0, param(0, kVolume))->getGain());
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(out(0, i), data(0, 0, 100 + i) * gain, 1e-6f) << i;
    EXPECT_EQ(voice.getZonePosition(0), 164.0);
}

// Channel 0 carries the left data and channel 1 the right, and the bus records that it now holds
// stereo.
TEST_F(SamKQTest, StereoZoneWritesBothChannels) {
    rampZone(0, 0, 300, 44100, 2);
    voice.noteOn(0, Note_c(60, 100), false, false);
    ASSERT_TRUE(render(32));
    for (int i = 0; i < 32; ++i) {
        ASSERT_NEAR(out(0, i), zone(0, 0).getLeft()[i], 1e-6f);
        ASSERT_NEAR(out(1, i), zone(0, 0).getRight()[i], 1e-6f);
    }
    EXPECT_EQ(bus.getContent(), InBuffer2_c::Content::Stereo);
}

// Keeps what a zone handed over as it is would have left on the bus: the
// bus's fill plus each frame times the gain.
class RecordingSink final : public AsIsSink {
public:
    // Every call is counted, including one that is declined. A mono run has no right lane, so both
    // recorded channels are built from the left lane.
    bool take(const AsIsRun& run) override {
        ++taken;
        if (!accept) return false;
        for (int c = 0; c < 2; ++c) {
            const float* lane = c == 1 && run.right != nullptr ? run.right : run.left;
            heard[c].assign(static_cast<size_t>(run.frames), 0.0f);
            for (int i = 0; i < run.frames; ++i) heard[c][i] = run.fill[i] + lane[i] * run.gain;
        }
        stereo = run.right != nullptr;
        return true;
    }
    bool accept = true;
    bool stereo = false;
    int taken = 0;
    std::vector<float> heard[2];
};

// One zone at step 1 is handed over as it is, block after block: what the
// sink makes of it is, bit for bit, what renderZones writes onto the bus, and
// the position and the end come out the same.
TEST_F(SamKQTest, ZonePlayedAsItIsMatchesTheBusRender) {
    // For mono and then stereo, the same note plays twice: first through renderZones, recording
    // each block's starting position and bus channels, then through renderAsIs into the sink. From
    // frame 37, 663 frames remain; 256 + 100 + 256 = 612 leaves 51, so the last block ends exactly
    // at frame 700.
    for (const uint16_t channels : {1, 2}) {
        SCOPED_TRACE(channels);
        rampZone(0, 0, 700, 44100, channels);
        set(0, 0, kStartFrame, 37);
        set(0, 0, kVolume, -7);
        const int blocks[] = {256, 100, 256, 51};
        std::vector<std::vector<float>> viaBus;
        std::vector<double> positions;
        voice.noteOn(0, Note_c(60, 100), false, false);
        for (int frames : blocks) {
            positions.push_back(voice.getZonePosition(0));
            // Every block keeps the note playing except the 51-frame one, which reaches the end.
            EXPECT_EQ(render(frames), frames != 51);
            for (int c = 0; c < channels; ++c) {
                viaBus.emplace_back(bus.getChannel(c), bus.getChannel(c) + frames);
            }
        }
        // A fresh noteOn restarts from frame 37, so the second pass starts on the same positions
        // as the first.
        voice.noteOn(0, Note_c(60, 100), false, false);
        RecordingSink sink;
        size_t next = 0;
        for (size_t b = 0; b < std::size(blocks); ++b) {
            const int frames = blocks[b];
            SCOPED_TRACE(frames);
            bus.startBlock(frames);
            ASSERT_EQ(voice.getZonePosition(0), positions[b]);
            bool playing = false;
            ASSERT_TRUE(voice.renderAsIs(frames, sink, &playing));
            EXPECT_EQ(playing, frames != 51);
            EXPECT_EQ(sink.stereo, channels == 2);
            // renderAsIs hands the frames to the sink and writes nothing to the bus.
            EXPECT_EQ(bus.getWriteState(), InBuffer2_c::kNothingWritten);
            // Vector equality compares every float exactly, which is what "bit for bit" needs.
            for (int c = 0; c < channels; ++c) EXPECT_EQ(sink.heard[c], viaBus[next++]);
        }
        EXPECT_EQ(voice.getZonePosition(0), 700.0);
    }
}

// Blocks the plain run does not cover are left to renderZones, untouched: a
// pitch that moves within the block, a zone that ends inside it, a start
// delay, a second zone, a bus already written, and a sink that declines.
struct NotAsIsCase {
    // Each case switches on one condition, and each of them alone must make renderAsIs refuse the
    // block.
    const char* what;
    int frames;
    int endFrame;
    int delay;
    bool secondZone;
    bool movingPitch;
    bool busWritten;
    bool sinkDeclines;
};

class SamKQNotAsIsTest : public SamKQTest, public testing::WithParamInterface<NotAsIsCase> {};

// A refused block returns false and leaves the position where it was. Only a declining sink is
// ever asked (taken 1); every other case is refused before the sink sees anything.
TEST_P(SamKQNotAsIsTest, ZoneNotPlayedAsItIsIsLeftToTheBusRender) {
    const NotAsIsCase& c = GetParam();
    rampZone(0, 0, 2000);
    if (c.endFrame > 0) set(0, 0, kEndFrame, c.endFrame);
    if (c.delay > 0) set(0, 0, kDelay, c.delay);
    if (c.secondZone) rampZone(0, 1, 2000);
    // Only entry 3 differs, so the modulation changes inside the 64-frame block.
    if (c.movingPitch) pitch[3] = 0.1f;
    voice.noteOn(0, Note_c(60, 100), false, false);
    bus.startBlock(c.frames);
    if (c.busWritten) bus.writeMono(std::vector<float>(c.frames, 0.5f).data(), c.frames);
    RecordingSink sink;
    sink.accept = !c.sinkDeclines;
    const double before = voice.getZonePosition(0);
    bool playing = false;
    EXPECT_FALSE(voice.renderAsIs(c.frames, sink, &playing));
    EXPECT_EQ(voice.getZonePosition(0), before);
    EXPECT_EQ(sink.taken, c.sinkDeclines ? 1 : 0);
}

// Each instance is named by its `what` field.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamKQNotAsIsTest,
    testing::Values(NotAsIsCase{"PitchMoves", 64, 0, 0, false, true, false, false},
                    NotAsIsCase{"EndsInside", 256, 200, 0, false, false, false, false},
                    NotAsIsCase{"Delay", 64, 0, 10, false, false, false, false},
                    NotAsIsCase{"TwoZones", 64, 0, 0, true, false, false, false},
                    NotAsIsCase{"BusWritten", 64, 0, 0, false, false, true, false},
                    NotAsIsCase{"SinkDeclines", 64, 0, 0, false, false, false, true}),
    [](const testing::TestParamInfo<NotAsIsCase>& info) { return std::string(info.param.what); });

// Three 256-frame blocks cover 768 of the 1000 delay frames, so the fourth block stays silent up
// to frame 231. Frame 232 plays source frame 0, a ramp value of 0, and frame 233 plays frame 1.
// That leaves 256 − 232 = 24 frames played.
TEST_F(SamKQTest, StartDelaySpansBlocks) {
    rate(50000.0f);
    rampZone(0, 0, 2000, 50000);
    set(0, 0, kDelay, 200);  // 20.0 ms = 1000 frames
    voice.noteOn(0, Note_c(60, 100), false, false);
    for (int block = 0; block < 3; ++block) {
        EXPECT_TRUE(render(256)) << block;
        EXPECT_EQ(out(0, 255), 0.0f) << block;
    }
    EXPECT_TRUE(render(256));
    EXPECT_EQ(out(0, 231), 0.0f);
    EXPECT_NEAR(out(0, 233), data(0, 0, 1), 1e-6f);
    EXPECT_NEAR(voice.getZonePosition(0), 256.0 - 232.0, 1e-4);
}

// While zone 1's lock is held, that zone is skipped for the block: zone 0 moves to 128, zone 1
// stays at 64, and the note goes on. After the release, zone 1 resumes from 64 and does not catch
// up.
TEST_F(SamKQTest, BusyZoneIsSkippedAndResumesWhereItStopped) {
    rampZone(0, 0, 2000);
    rampZone(0, 1, 2000);
    voice.noteOn(0, Note_c(60, 100), false, false);
    ASSERT_TRUE(render(64));
    pool_fixtures::LockHolder loader(zone(0, 1).lock);
    EXPECT_TRUE(render(64));
    EXPECT_EQ(voice.getZonePosition(0), 128.0);
    EXPECT_EQ(voice.getZonePosition(1), 64.0);
    loader.release();
    EXPECT_TRUE(render(64));
    EXPECT_EQ(voice.getZonePosition(1), 128.0);
}

// With its only zone busy, the note has nothing it can play, so render reports the end.
TEST_F(SamKQTest, OnlyZoneBusyEndsTheNote) {
    rampZone(0, 0, 2000);
    voice.noteOn(0, Note_c(60, 100), false, false);
    pool_fixtures::LockHolder loader(zone(0, 0).lock);
    EXPECT_FALSE(render(64));
}

// Three empty notes, all ending in their first block: no zone answers, the start frame 99 lies
// past the end 50, or the voice was never bound to sources or a bus.
TEST_F(SamKQTest, NothingToPlayEndsAtTheFirstBlock) {
    voice.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_FALSE(render(64));  // no zone answers
    rampZone(0, 0, 100);
    set(0, 0, kStartFrame, 99);
    set(0, 0, kEndFrame, 50);
    voice.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_FALSE(render(64));  // starts at or past its end
    SamKQ_c unbound;
    unbound.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_FALSE(unbound.renderZones(false, 64));
}

// A 40-frame pad at step 1 plays frame 39 at full level, writes nothing from frame 40 on, and ends
// within the same block.
TEST_F(SamKQTest, PadEndsOnTheFrameThatReachesTheEndWithoutFade) {
    rampZone(0, 0, 40);
    voice.noteOn(0, Note_c(60, 100), false, false);
    EXPECT_FALSE(voice.fadesAtEnd());
    EXPECT_FALSE(render(64));
    EXPECT_NEAR(out(0, 39), data(0, 0, 39), 1e-6f);
    EXPECT_EQ(out(0, 40), 0.0f);
}

TEST_F(SamKQTest, SlicesFadeOutAtTheirEnd) {
    struct Case {
        int slot;
        bool fades;
    };
    // Each slot gets a steady 400-frame wave. Frame 100 of the first block plays at level 1 in
    // every slot; only the slots whose fadesAtEnd is true fall below 0.01 by the last frame.
    for (const Case c : {Case{51, false}, Case{52, true}, Case{434, true}}) {
        load(c.slot, 0, "steady" + std::to_string(c.slot) + ".wav",
             pool_fixtures::steadyWav(400, 10000));
        voice.noteOn(c.slot, Note_c(60, 100), false, false);
        EXPECT_EQ(voice.fadesAtEnd(), c.fades) << c.slot;
        render(256);
        EXPECT_NEAR(out(0, 100), 1.0f, 1e-6f) << c.slot;
        render(256);
        // Frame 143 of the second block is source frame 399, the last.
        EXPECT_EQ(out(0, 143) < 0.01f, c.fades) << c.slot;
    }
}

// Two voices share one parameter set. Zone 0 takes velocities up to 80 and zone 1 from 60 up, so
// velocity 70 plays both zones, each at gain 0.5, and the output is their sum. Setting zone 0's
// volume to -241 after noteOn leaves the running note's gains unchanged, so gains are taken at
// noteOn.
TEST_F(SamKQTest, EachNoteKeepsTheGainItStartedWith) {
    rampZone(0, 0, 5000);
    rampZone(0, 1, 5000);
    set(0, 0, kVeloHi, 80);
    set(0, 1, kVeloLo, 60);
    SamKQ_c second;
    ParaSet_c* shared = voiceSet;
    second.defineParameters(&shared, kSets);
    second.attachSynth(&engine, &table);
    second.setSampleRate(44100.0f);
    second.setSources(pool.get(), pitch.data());
    InBuffer2_c otherBus;
    otherBus.setup("GenSam", 256, 2, bus_test::fill(), false, false);
    second.setOutputBuses(&otherBus, nullptr);

    voice.noteOn(0, Note_c(60, 70), false, false);
    EXPECT_FLOAT_EQ(voice.getZoneGain(0), 0.5f);
    second.noteOn(0, Note_c(60, 60), false, false);  // the same zones at another velocity
    set(0, 0, kVolume, -241);                        // and the volume changes
    ASSERT_TRUE(render(16));
    EXPECT_FLOAT_EQ(voice.getZoneGain(0), 0.5f);
    EXPECT_FLOAT_EQ(voice.getZoneGain(1), 0.5f);
    for (int i = 0; i < 16; ++i) {
        ASSERT_NEAR(out(0, i), 0.5f * data(0, 0, i) + 0.5f * data(0, 1, i), 1e-6f) << i;
    }
    // The second voice's zone 1 gain comes from its own velocity, 60.
    EXPECT_FLOAT_EQ(second.getZoneGain(1), 1.0f / 22.0f);
}

// A voice given no output rate cannot step, so renderZones returns false, and again on a second
// call. A base note at 0 Hz gives an infinite step, which also ends the note.
TEST_F(SamKQTest, ZoneThatCannotMoveForwardEnds) {
    rampZone(0, 0, 1000);
    SamKQ_c noRate;  // never told the output rate
    ParaSet_c* shared = voiceSet;
    noRate.defineParameters(&shared, kSets);
    noRate.attachSynth(&engine, &table);
    noRate.setSources(pool.get(), pitch.data());
    noRate.setOutputBuses(&bus, nullptr);
    noRate.noteOn(0, Note_c(60, 100), false, false);
    bus.startBlock(64);
    EXPECT_FALSE(noRate.renderZones(false, 64));
    EXPECT_FALSE(noRate.renderZones(false, 64));

    set(0, 0, kZoneHi, 128);
    table.hz[60] = 0.0f;  // the base note's frequency is 0: an infinite step
    voice.noteOn(0, Note_c(72, 100), false, false);
    EXPECT_FALSE(render(64));
}

// Four notes of eight 256-frame blocks each run on a thread marked as the audio thread. A mono
// zone and a stereo zone play under a pitch that changes from group to group, and RealtimeCheck
// must see no allocation or wait on that thread.
TEST_F(SamKQTest, RendersWithoutAllocatingOrWaiting) {
    rampZone(0, 0, 20000);
    rampZone(0, 1, 20000, 44100, 2);
    set(0, 1, kZoneHi, 128);
    for (size_t i = 0; i < pitch.size(); ++i) pitch[i] = 0.01f * static_cast<float>(i % 7);
    RealtimeCheck check;
    std::thread audio([&] {
        AudioThreadScope audioThread;
        for (int note = 0; note < 4; ++note) {
            // The last note uses set 60, where this test loads no zones, so an empty note is also
            // checked.
            voice.noteOn(note == 3 ? 60 : 0, Note_c(60 + note, 100), false, false);
            for (int block = 0; block < 8; ++block) render(256);
        }
    });
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
