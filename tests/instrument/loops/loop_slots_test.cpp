// The loop slots of an opened instrument: each loop slicer bound to its 64
// slice sounds, its loop's groove player and MIDI channel, registered as its
// own "TS00" block; a loaded loop cut into slices whose notes reach the
// groove player; a new slicing clearing the loop's slice groups only; each
// groove locked to its part's MIDI channel.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "instrument/graph/graph_tables.h"
#include "instrument/graph/opened_instrument.h"
#include "sound/sources/pool/pool_test_support.h"

namespace {

using graph_test::OpenedInstrument;

class LoopSlotsTest : public OpenedInstrument {
protected:
    // Four decaying hits, one per quarter note at 120 BPM (2 s at 44.1 kHz).
    static std::string fourHitLoop() {
        std::vector<int16_t> samples(88200);
        for (size_t i = 0; i < samples.size(); ++i) {
            const double t = static_cast<double>(i % 22050) / 44100.0;
            samples[i] = static_cast<int16_t>(24000.0 * std::exp(-60.0 * t) *
                                              std::sin(2.0 * M_PI * 200.0 * t));
        }
        return pool_fixtures::wavOf(samples);
    }
    vintrel::testing::TempFolder files;
};

TEST_F(LoopSlotsTest, EachSlicerOwnsItsLoopsSoundsAndBlock) {
    open();
    const RegisteredBlocks& blocks = instrument->registeredBlocks();
    for (int k = 0; k < Vintrel_c::kLoopSlots; ++k) {
        WaveSlicer_c& slicer = instrument->loopSlicer(k);
        EXPECT_EQ(slicer.getFirstSet(), 51 + 64 * k);
        const RegisteredBlock* block =
            blocks.at(instrument->graphBlock(graph_tables::kFirstSlicerRow + k));
        ASSERT_NE(block, nullptr) << k;
        EXPECT_EQ(block->member(0), &slicer);
        EXPECT_EQ(block->parameterSet, slicer.getParaSet());
        EXPECT_NE(slicer.getParaSet(), nullptr);
    }
    EXPECT_EQ(instrument->sliceDisplay().owner, instrument.get());
}

TEST_F(LoopSlotsTest, ALoadedLoopIsSlicedAndItsNotesReachTheGroovePlayer) {
    open();
    const std::string path = files / "loop.wav";
    vintrel::testing::writeFileText(path, fourHitLoop());
    WaveSlicer_c& slicer = instrument->loopSlicer(2);
    slicer.setText(0, WaveSlicer_c::kCmdLoadFilename, path.c_str());
    ASSERT_TRUE(slicer.hasSample());
    EXPECT_GE(slicer.getSliceCount(), 4);
    const GrooveList& groove = instrument->groovePlayer(3).draft();
    ASSERT_GT(groove.count, 0);
    const auto events = groove.events.begin();
    for (int i = 0; i < groove.count; ++i) {
        EXPECT_EQ(events[i].channel, Vintrel_c::kFirstLoopChannel + 2);
        EXPECT_GE(events[i].key, WaveSlicer_c::kFirstKey);
    }
    EXPECT_TRUE(std::is_sorted(events, events + groove.count,
                               [](const auto& a, const auto& b) { return a.tick < b.tick; }));
    EXPECT_EQ(instrument->groovePlayer(0).draft().count, 0);
    EXPECT_EQ(instrument->groovePlayer(1).draft().count, 0);
}

TEST_F(LoopSlotsTest, ResettingSliceGroupsTouchesOnlyThatLoop) {
    open();
    VintrelGloIns_c& settings = instrument->soundSettings();
    for (int n : {50, 178, 179, 242, 243}) settings.setValue(n, VintrelGloIns_c::kGroupId, 4);
    instrument->resetSliceGroups(2);
    EXPECT_EQ(settings.getValue(179, VintrelGloIns_c::kGroupId), 0);
    EXPECT_EQ(settings.getValue(242, VintrelGloIns_c::kGroupId), 0);
    for (int n : {50, 178, 243}) EXPECT_EQ(settings.getValue(n, VintrelGloIns_c::kGroupId), 4) << n;
}

TEST_F(LoopSlotsTest, EachGrooveIsLockedToItsPartsChannel) {
    ASSERT_TRUE(OsLib_c::writeRegistryInt("KQVMidiLoop2", 3));
    open();
    const int expected[Vintrel_c::kGroovePlayers] = {0, 10, 11, 3, 4, 5, 6};
    for (int i = 0; i < Vintrel_c::kGroovePlayers; ++i) {
        EXPECT_EQ(instrument->groovePlayer(i).lockedChannel(), expected[i]) << i;
    }
    // Every channel (16): the notes go out on the last, which the loop's sounds hear.
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kMidiChannelLoop + 4, 16);
    instrument->applyMidiChannel(4);
    EXPECT_EQ(instrument->groovePlayer(5).lockedChannel(), 15);
}

}  // namespace
