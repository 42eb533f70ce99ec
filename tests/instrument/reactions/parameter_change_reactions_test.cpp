// The instrument's reactions to its parameters: tunings, trigger keys,
// voices, program copy and paste, the edit mode's memory, MIDI channels,
// zoom, pan law and free-running LFOs; and the reactions a controller
// assignment raises on the audio thread, which the idle path runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "framework/base/params/parameter.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

using G = VintrelGlo_c;
using P = VintrelGloIns_c;
using namespace pool_layout;

// A fresh instrument is opened for each test, so a change in one test can't reach another.
class ParameterChangeReactionsTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override { open(); }
    // A change as the engine reports it: the value, then the reaction.
    void change(Part_c& owner, int n, int p, int value) {
        // The value is stored before the reaction runs, because the reaction reads the stored
        // value, not an argument.
        owner.setValue(n, p, value);
        instrument->parameterChanged(n, &owner, p);
    }
    G& globals() { return instrument->instrumentSettings(); }
    SynGloIns_c& parts() { return instrument->partSettings(); }
    WaveRAM2_c& pool() { return instrument->samplePool(); }
    float tuning(int n) { return instrument->soundInstrument(n)->getTuningOffset(); }
};

TEST_F(ParameterChangeReactionsTest, TuningsReachTheirSoundsInFortyEighthsOfAnOctave) {
    // The reaction scales the value by 1/10 × 1/48: 120 gives 12/48 = 0.25. Loop 2's −60 gives
    // −0.125.
    change(globals(), 0, G::kKitTuning, 120);
    change(globals(), 0, G::kLoopTuning + 2, -60);
    // The kit tuning reaches sounds 0 to 50 and stops at 51.
    for (int n : {0, 50}) EXPECT_FLOAT_EQ(tuning(n), 0.25f) << n;
    // Loop 2's sounds run from 179 to 242, sixty-four of them. Sounds 178 and 243 on either side
    // keep 0.
    for (int n : {179, 242}) EXPECT_FLOAT_EQ(tuning(n), -0.125f) << n;
    for (int n : {51, 178, 243}) EXPECT_FLOAT_EQ(tuning(n), 0.0f) << n;
}

TEST_F(ParameterChangeReactionsTest, EditedStaysOn) {
    // Writing 0 to the edited flag is undone by the reaction, so it reads 1 again.
    change(parts(), 7, SynGloIns_c::kEdited, 0);
    EXPECT_EQ(parts().getValue(7, SynGloIns_c::kEdited), 1);
}

TEST_F(ParameterChangeReactionsTest, APadsTriggerKeysAllItsZonesUnlessADs4KitLoads) {
    // A trigger key sets both the low and high key of every zone of the pad to that key.
    change(parts(), 5, SynGloIns_c::kTrigger, 40);
    for (int z = 0; z < kZonesPerSet; ++z) {
        EXPECT_EQ(pool().getValue(5, zoneParameter(z, kZoneLo)), 40) << z;
        EXPECT_EQ(pool().getValue(5, zoneParameter(z, kZoneHi)), 40) << z;
    }
    // While a DS4 kit loads, the reaction leaves the zones as they were, so zone 29 keeps 40.
    instrument->plainState().ds4Kit = true;
    change(parts(), 5, SynGloIns_c::kTrigger, 44);
    EXPECT_EQ(pool().getValue(5, zoneParameter(29, kZoneLo)), 40);
}

TEST_F(ParameterChangeReactionsTest, VoicesNineMeansAllVoicesAndOneMeansMono) {
    struct Case {
        int voices;
        int polyphony;
        bool mono;
    };
    // 9 means all 64 voices, 1 means a mono sound with one voice, and other counts pass through as
    // they are.
    for (const Case c : {Case{9, 64, false}, Case{1, 1, true}, Case{4, 4, false}}) {
        change(sounds(), 12, P::kVoices, c.voices);
        EXPECT_EQ(instrument->soundInstrument(12)->getPolyphony(), c.polyphony) << c.voices;
        EXPECT_EQ(instrument->soundInstrument(12)->isMono(), c.mono) << c.voices;
    }
}

TEST_F(ParameterChangeReactionsTest, AProgramPastesOnlyIntoItsKindAndASliceKeepsItsPlace) {
    const int slice3 = Vintrel_c::firstSoundOfLoop(0) + 3;
    const int slice7 = Vintrel_c::firstSoundOfLoop(0) + 7;
    // Only the slices of a loop with a sample hold programs to copy.
    vintrel::testing::TempFolder files;
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", 0));
    instrument->loopSlicer(0).setSliceCount(8);
    pool().setValue(slice7, zoneParameter(0, kStartFrame), 0);
    const int start = pool().getValue(slice7, zoneParameter(0, kStartFrame));
    const int end = pool().getValue(slice7, zoneParameter(0, kEndFrame));
    const int root = pool().getValue(slice7, zoneParameter(0, kRoot));
    sounds().setValue(slice3, P::kCoarseTune, 70);
    sounds().setValue(slice7, P::kCoarseTune, -70);
    sounds().setValue(2, P::kCoarseTune, 30);

    // Parameter 71 at 2 copies the sound's program and at 3 pastes it. A pad's program pasted into
    // a slice changes nothing.
    change(sounds(), 2, 71, 2);       // copy a pad
    change(sounds(), slice7, 71, 3);  // paste into a slice: nothing
    EXPECT_EQ(sounds().getValue(slice7, P::kCoarseTune), -70);

    change(sounds(), slice3, 71, 2);
    // The source slice's root is moved so that a root carried over by the paste would show.
    pool().setValue(slice3, zoneParameter(0, kRoot), root + 5);
    change(sounds(), slice7, 71, 3);
    // The slice takes the copied tuning but keeps its own start, end and root, and its key range
    // narrows to that root.
    EXPECT_EQ(sounds().getValue(slice7, P::kCoarseTune), 70);
    EXPECT_EQ(pool().getValue(slice7, zoneParameter(0, kStartFrame)), start);
    EXPECT_EQ(pool().getValue(slice7, zoneParameter(0, kEndFrame)), end);
    EXPECT_EQ(pool().getValue(slice7, zoneParameter(0, kRoot)), root);
    EXPECT_EQ(pool().getValue(slice7, zoneParameter(0, kZoneLo)), root);
    EXPECT_EQ(pool().getValue(slice7, zoneParameter(0, kZoneHi)), root);
}

TEST_F(ParameterChangeReactionsTest, TheSendEffectsViewRemembersTheEditedSoundOfItsPage) {
    const int slice = Vintrel_c::firstSoundOfLoop(2) + 1;
    instrument->setCurrentPart(slice);
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 5);
    // Entering edit mode on page 5 stores the current part, the slice, in global 6. Leaving it
    // makes that part current again, even after the current part has changed meanwhile.
    change(globals(), 0, G::kEditMode, 1);
    EXPECT_EQ(globals().getValue(0, 6), slice);
    instrument->setCurrentPart(3);
    change(globals(), 0, G::kEditMode, 0);
    EXPECT_EQ(instrument->getCurrentPart(), slice);
}

TEST_F(ParameterChangeReactionsTest, ALoopChannelReachesItsSlicesItsGrooveAndTheStore) {
    // Loop 3's channel reaches its slices 243 to 306, not 242, along with groove player 4's locked
    // channel and the stored setting.
    change(globals(), 0, G::kMidiChannelLoop + 3, 4);
    for (int n : {243, 306}) EXPECT_EQ(parts().getValue(n, SynGloIns_c::kChannel), 4) << n;
    EXPECT_EQ(parts().getValue(242, SynGloIns_c::kChannel) == 4, false);
    EXPECT_EQ(instrument->groovePlayer(4).getValue(0, MIDIPlayer_c::kLockChannel), 4);
    int32_t stored = -1;
    ASSERT_TRUE(OsLib_c::readRegistryInt("KQVMidiLoop3", &stored));
    EXPECT_EQ(stored, 4);

    // While a bank loads, the slices still follow, but the stored value keeps 4.
    instrument->plainState().bankLoading = true;
    change(globals(), 0, G::kMidiChannelLoop + 3, 6);
    EXPECT_EQ(parts().getValue(243, SynGloIns_c::kChannel), 6);
    ASSERT_TRUE(OsLib_c::readRegistryInt("KQVMidiLoop3", &stored));
    EXPECT_EQ(stored, 4);
}

TEST_F(ParameterChangeReactionsTest, ASlicesZoomReachesAllSlicesOfItsLoop) {
    const int first = Vintrel_c::firstSoundOfLoop(1);
    // A zoom set on slice 10 of loop 1 is copied to all 64 of its slices, and the loop is marked
    // modified. The sound before the loop and loop 2 are untouched.
    change(sounds(), first + 10, P::kSampleDisplayZoom, 9);
    for (int s = 0; s < 64; ++s)
        EXPECT_EQ(sounds().getValue(first + s, P::kSampleDisplayZoom), 9) << s;
    EXPECT_NE(sounds().getValue(first - 1, P::kSampleDisplayZoom), 9);
    EXPECT_TRUE(instrument->loopSlicer(1).isModified());
    EXPECT_FALSE(instrument->loopSlicer(2).isModified());
}

TEST_F(ParameterChangeReactionsTest, ThePanLawReachesEveryPannerRow) {
    // The mode is flipped away from its current value, so the test sees a change whatever the
    // default is.
    const int mode = instrument->systemSettings().getValue(0, SysGlo_c::kPanMode) == 0 ? 1 : 0;
    change(instrument->systemSettings(), 0, SysGlo_c::kPanMode, mode);
    PanVol_c& panner = instrument->soundVoice(0)->panner();
    // Rows 0, 217 and 434 of the panner all take the new mode.
    for (int n : {0, 217, 434}) EXPECT_EQ(panner.getValue(n, PanVol_c::kPanMode), mode) << n;
}

TEST_F(ParameterChangeReactionsTest, APermanentLfoRunsFromPhaseZeroAtItsRate) {
    VintrelInst_c& sound = *instrument->soundInstrument(8);
    // Parameter 73 at 1 makes LFO 0 free-running: it gets a positive increment, runs, and
    // advancePhases(0) leaves it at phase 0. At 0 its increment returns to zero.
    change(sounds(), 8, 73, 1);
    EXPECT_GT(sound.phases().increment(0), 0.0);
    EXPECT_TRUE(sound.phasesRunning());
    sound.advancePhases(0);
    EXPECT_EQ(sound.phases().phase(0), 0.0);
    change(sounds(), 8, 73, 0);
    EXPECT_EQ(sound.phases().increment(0), 0.0);
}

TEST_F(ParameterChangeReactionsTest, AnAudioThreadChangeThatWritesTheStoreWaitsForTheIdlePath) {
    // Sound 51 is the first sound of loop 0, so loop 0's channel reaches it. (before + 1) % 16
    // stays within 0 to 15 and always differs from before.
    const int before = parts().getValue(51, SynGloIns_c::kChannel);
    globals().setValue(0, G::kMidiChannelLoop, (before + 1) % 16);
    {
        AudioThreadScope audio;
        // On the audio thread, a reaction that writes the store is deferred. The part's channel
        // stays unchanged until idleTick runs it.
        instrument->parameterChanged(0, &globals(), G::kMidiChannelLoop);
        globals().setValue(0, G::kKitTuning, 120);
        instrument->parameterChanged(0, &globals(), G::kKitTuning);
    }
    EXPECT_EQ(parts().getValue(51, SynGloIns_c::kChannel), before);
    EXPECT_FLOAT_EQ(tuning(3), 0.25f);  // a single word: at once
    instrument->idleTick();
    EXPECT_EQ(parts().getValue(51, SynGloIns_c::kChannel), (before + 1) % 16);
}

TEST_F(ParameterChangeReactionsTest, TheEditedPadBecomesTheCurrentSound) {
    // The edited-pad value counts from 1, so 21 makes part 20 current.
    change(globals(), 0, G::kEditedPad, 21);
    EXPECT_EQ(instrument->getCurrentPart(), 20);
}

TEST_F(ParameterChangeReactionsTest, NoteNumbersReplaceNoteNamesOnEveryKey) {
    auto shownAsName = [&](int n) {
        const ParameterDescriptor* d =
            parts().getParameter(n, SynGloIns_c::kTrigger)->getDescriptor();
        return d->flags.test(kFlagNoteName);
    };
    // Note display type 1 clears the note-name flag on the trigger of every part, both a pad (5)
    // and sound 400. Type 0 sets it again.
    change(instrument->systemSettings(), 0, SysGlo_c::kNoteDisplayType, 1);
    EXPECT_FALSE(shownAsName(5));
    EXPECT_FALSE(shownAsName(400));
    change(instrument->systemSettings(), 0, SysGlo_c::kNoteDisplayType, 0);
    EXPECT_TRUE(shownAsName(5));
}

TEST_F(ParameterChangeReactionsTest, AnLfoOnANoteValueRunsSynced) {
    LFOSimp_c& lfo = instrument->soundVoice(0)->lfo(1);
    // Any note value syncs LFO 1 to the tempo, and kNoteValueOff frees it.
    lfo.setValue(9, LFOSimp_c::kNoteValue, 3);
    instrument->parameterChanged(9, &lfo, LFOSimp_c::kNoteValue);
    EXPECT_TRUE(instrument->soundInstrument(9)->isLfoSynced(1));
    lfo.setValue(9, LFOSimp_c::kNoteValue, LFOSimp_c::kNoteValueOff);
    instrument->parameterChanged(9, &lfo, LFOSimp_c::kNoteValue);
    EXPECT_FALSE(instrument->soundInstrument(9)->isLfoSynced(1));
}

// The audio thread renders notes and changes a sound's voices as a
// controller would, while the window thread changes voices, LFO switches and
// tunings of the sounds playing: the ThreadSanitizer build runs it too. The
// window starts once the first block has rendered, and the audio thread goes
// on until the window is done, so the two always overlap.
TEST_F(ParameterChangeReactionsTest, ReactionsMeetTheAudioThreadWithoutRaces) {
    std::atomic<bool> audioRunning{false};
    std::atomic<bool> windowDone{false};
    std::thread audio([&] {
        // Renders at least 20 blocks and goes on until the window is done, so the window's changes
        // always meet live rendering.
        for (int block = 0; block < 20 || !windowDone.load(); ++block) {
            noteOn(block % 4, 35 + block % 4, 100);
            {
                // Marks this voice change as made on the audio thread, as a controller assignment
                // would make it.
                AudioThreadScope scope;
                sounds().setValue(1, P::kVoices, 1 + block % 9);
                instrument->parameterChanged(1, &sounds(), P::kVoices);
            }
            renderBlock(256);
            // Raised only after a block has rendered, so the window starts while audio is running.
            audioRunning.store(true);
        }
    });
    // Waits up to about ten seconds for the first block before checking that it came.
    for (int i = 0; i < 10000 && !audioRunning.load(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(audioRunning.load());
    for (int i = 0; i < 200; ++i) {
        // The window changes sound 2's voices while audio changes sound 1's, and it also flips LFO
        // 73 on sound 0 and sweeps the kit tuning.
        change(sounds(), 2, P::kVoices, 1 + i % 9);
        change(sounds(), 0, 73, i % 2);
        change(globals(), 0, G::kKitTuning, i % 240 - 120);
    }
    windowDone.store(true);
    audio.join();
    // The last tuning comes from i = 199: 199 % 240 − 120 = 79, which gives 7.9 / 48 on kit sound
    // 3.
    EXPECT_FLOAT_EQ(tuning(3), (199 % 240 - 120) / 10.0f * 0.020833334f);
}

}  // namespace
