// The groove players of an opened instrument: registered as its transport
// parts and as the owners of their parameter ids, one switch for all seven,
// their host-start flags taken from the instrument's settings, and the kit
// groove's notes moved onto keys that sound.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/engine/host/transport_part.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"

namespace {

// The fixture opens an instrument. groove(i) is that instrument's player i, where player 0 is the
// kit groove.
class VintrelGroovesTest : public graph_test::OpenedInstrument {
protected:
    MIDIPlayer_c& groove(int i) { return instrument->groovePlayer(i); }
    // A kit groove of one note on `key`.
    void writeKitGroove(int key) {
        MIDIPlayer_c& kit = groove(0);
        kit.clearEvents();
        kit.addEvent(0, 0x90, 0, key, 100);
        kit.addEvent(480, 0x80, 0, key, 0);
        kit.computeLoopLength(-1);
    }
    // Events are in tick order, so event 0 is the note-on on tick 0.
    int kitGrooveKey() { return groove(0).draft().events[0].key; }
    // A short WAV written into the temp folder is loaded as zone 0 of pad `pad`, which gives that
    // pad a sound.
    void loadSample(int pad) {
        const std::string path = files.path() + "/pad" + std::to_string(pad) + ".wav";
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, 1000));
        ASSERT_TRUE(instrument->samplePool().loadZoneSample(pad, 0, path.c_str()));
    }
    vintrel::testing::TempFolder files;
};

TEST_F(VintrelGroovesTest, ThePlayersAreTheTransportPartsAndOwnTheirIds) {
    open();
    struct Case {
        int id;
        int player;
        int parameter;
    };
    // Ids 5200 through 5211 belong to player 0, with 5200, 5201 and 5211 all going to its
    // parameter 2. Loop slot k's id 5419 + 9k belongs to player 1 + k, so 5428 goes to player 2.
    std::vector<Case> cases = {{5200, 0, 2},  {5201, 0, 2},  {5202, 0, 6},  {5203, 0, 7},
                               {5204, 0, 8},  {5205, 0, 9},  {5206, 0, 10}, {5207, 0, 11},
                               {5208, 0, 12}, {5209, 0, 13}, {5211, 0, 2},  {5409, 0, 1}};
    for (int k = 0; k < Vintrel_c::kLoopSlots; ++k) cases.push_back({5419 + 9 * k, 1 + k, 1});
    for (const Case& c : cases) {
        const EPAS_c& entry = instrument->parameterTable()[c.id];
        EXPECT_EQ(entry.owner, &groove(c.player)) << c.id;
        EXPECT_EQ(entry.parameterId, c.parameter) << c.id;
    }
    // Player i is also transport part i, and each player carries a parameter set.
    for (int i = 0; i < Vintrel_c::kGroovePlayers; ++i) {
        EXPECT_EQ(instrument->getTransportPart(i), &groove(i)) << i;
        EXPECT_NE(groove(i).getParaSet(), nullptr) << i;
    }
}

// Switching on one player switches on all kGroovePlayers of them. Switching off player 3 switches
// them all off again.
TEST_F(VintrelGroovesTest, SwitchingOneGrooveSwitchesAllSeven) {
    open();
    groove(0).setActive(true);
    for (int i = 0; i < Vintrel_c::kGroovePlayers; ++i) EXPECT_TRUE(groove(i).isOn()) << i;
    groove(3).setActive(false);
    for (int i = 0; i < Vintrel_c::kGroovePlayers; ++i) EXPECT_FALSE(groove(i).isOn()) << i;
}

TEST_F(VintrelGroovesTest, TheHostStartFlagsComeFromTheInstrumentSettings) {
    open();
    VintrelGlo_c& settings = instrument->instrumentSettings();
    // As the engine reports a change of the settings.
    settings.setValue(0, VintrelGlo_c::kTransportKit, 0);
    // parameterChanged is called by hand so each settings flag reaches its player.
    instrument->parameterChanged(0, &settings, VintrelGlo_c::kTransportKit);
    settings.setValue(0, VintrelGlo_c::kTransportLoop + 2, 0);
    // Loop transport flag 2 belongs to player 3, loop slot 2's player. Player 2 keeps its
    // follow-host flag.
    instrument->parameterChanged(0, &settings, VintrelGlo_c::kTransportLoop + 2);
    EXPECT_FALSE(groove(0).isOn(0, MIDIPlayer_c::kFollowHostFlag));
    EXPECT_FALSE(groove(3).isOn(0, MIDIPlayer_c::kFollowHostFlag));
    EXPECT_TRUE(groove(2).isOn(0, MIDIPlayer_c::kFollowHostFlag));
}

// Pad p answers to key 35 + p: pad 1 to 36, pad 0 to 35.
TEST_F(VintrelGroovesTest, KitGrooveNotesMoveOntoKeysThatSound) {
    open();
    // Generator type 1 on pad 1 gives key 36 a sound with no sample loaded.
    instrument->soundSettings().setValue(1, VintrelGloIns_c::kGeneratorType, 1);
    writeKitGroove(36);
    instrument->updateKeyMap();
    EXPECT_EQ(kitGrooveKey(), 36) << "a synthesised pad sounds";
    instrument->soundSettings().setValue(1, VintrelGloIns_c::kGeneratorType, 0);
    // With pad 1 back on type 0 and a sample on pad 0, key 36 is silent. The remap moves both the
    // note-on and its note-off to 35.
    loadSample(0);
    instrument->updateKeyMap();
    EXPECT_EQ(kitGrooveKey(), 35) << "36 is silent, 35 holds a sample";
    EXPECT_EQ(groove(0).draft().events[1].key, 35);
}

TEST_F(VintrelGroovesTest, AGeneratorChangeAsksTheIdlePathForTheKeyMap) {
    open();
    loadSample(0);
    writeKitGroove(36);
    // A generator change does not remap at once, so the key is still 36 until the idle tick.
    instrument->parameterChanged(5, &instrument->soundSettings(), VintrelGloIns_c::kGeneratorType);
    EXPECT_EQ(kitGrooveKey(), 36);
    instrument->idleTick();
    EXPECT_EQ(kitGrooveKey(), 35);
}

// A loop cut into slices plays them from its own groove: four hits a bar.
TEST_F(VintrelGroovesTest, ASlicedLoopSlotPlaysItsSlicesFromItsPlayer) {
    open();
    // Two seconds of decaying bursts, one every 22050 samples, give four hits per 120 BPM bar for
    // the slicer to cut.
    std::vector<int16_t> samples(88200);
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i % 22050) / 44100.0;
        samples[i] = static_cast<int16_t>(24000.0 * std::exp(-60.0 * t) * std::sin(2000.0 * t));
    }
    const std::string path = files.path() + "/loop.wav";
    vintrel::testing::writeFileText(path, pool_fixtures::wavOf(samples));
    instrument->loopSlicer(2).setText(0, WaveSlicer_c::kCmdLoadFilename, path.c_str());
    ASSERT_GE(instrument->loopSlicer(2).getSliceCount(), 4);
    // The first block is silent because the groove is still off.
    renderBlock(256);
    EXPECT_LT(outputs->peak(0, 256), 1e-5f);
    // Player 3 plays loop slot 2, the player at 1 + k. Both channels' peaks over eight blocks must
    // show the slices sounding.
    groove(3).setActive(true);
    float peak = 0.0f;
    for (int block = 0; block < 8; ++block) {
        renderBlock(256);
        peak = std::max(peak, outputs->peak(0, 256) + outputs->peak(1, 256));
    }
    EXPECT_GT(peak, 0.01f);
}

}  // namespace
