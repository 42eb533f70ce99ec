// The editor's opcodes and the instrument's own idle records: a slice click
// into its loop's group, program changes answered from the performance set,
// and slice marks while the loop's page shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/graph/opened_instrument.h"
#include "instrument/sounds/slice_selector_ids.h"
#include "tests/instrument/editing/recording_editor.h"

namespace {

using editing_test::RecordingEditor;
using graph_test::OpenedInstrument;

class EditorEventsTest : public OpenedInstrument {
protected:
    void SetUp() override {
        open();
        // The raw pointer is taken before the move hands ownership to the instrument, so the tests
        // can read the recorded calls later.
        auto made = std::make_unique<RecordingEditor>();
        editor = made.get();
        instrument->setEditorObject(std::move(made));
    }
    void post(uint8_t code, int first, int second) {
        CmdRecord record;
        record.code = code;
        // Both fields are int16_t, so a value outside that range would wrap before the handler
        // sees it.
        record.first = static_cast<int16_t>(first);
        record.second = static_cast<int16_t>(second);
        instrument->handleEvent(record);
    }
    int kitLoads() const {
        return static_cast<int>(
            std::count_if(editor->calls.begin(), editor->calls.end(),
                          [](auto& c) { return c.rfind("loadKitFromLibrary(", 0) == 0; }));
    }
    RecordingEditor* editor = nullptr;
};

TEST_F(EditorEventsTest, ASliceClickJoinsTheLoopsSelectedGroupAndEndsAtTheSameDepth) {
    const int loop = 1;
    // The group for each loop sits at kSliceSelectorMode + loop, so loop 1 reads its own mode of
    // 2.
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kSliceSelectorMode + loop, 2);
    const int depth = instrument->hostCallDepth();
    NoteC_c click(60, 100, 0);
    // Slice 5 of loop 1 is sound firstSoundOfLoop(1) + 5, the sound whose group the next check
    // reads.
    EXPECT_TRUE(instrument->handleOpcode('Z', slice_selector::idOfLoop(loop), 5, &click));
    EXPECT_EQ(instrument->hostCallDepth(), depth);
    const int sound = Vintrel_c::firstSoundOfLoop(loop) + 5;
    EXPECT_EQ(sounds().getValue(sound, VintrelGloIns_c::kGroupId), 2);
    // A null note is the release of the same click; it too must leave the depth where it was.
    EXPECT_TRUE(instrument->handleOpcode('Z', slice_selector::idOfLoop(loop), 5, nullptr));
    EXPECT_EQ(instrument->hostCallDepth(), depth);
}

TEST_F(EditorEventsTest, AnAuditionEndsAtTheSameDepth) {
    const int depth = instrument->hostCallDepth();
    NoteC_c note(108, 100, 0);
    // The press and its null release go through the same path, so the depth is compared once after
    // both.
    instrument->handleOpcode('=', 4925, 0, &note);
    instrument->handleOpcode('=', 4925, 0, nullptr);
    EXPECT_EQ(instrument->hostCallDepth(), depth);
}

TEST_F(EditorEventsTest, TwoProgramChangesToOneEntryLoadTheKitOnce) {
    instrument->performanceSet()[5] = Tool::Disk::Path_c("/kits/Dusty.kit");
    post(idle_command::kMidiPresetFile, 0, 5);
    // 5 + 128 names the same entry as 5, so the second change finds entry 5 already loaded and
    // loads nothing more.
    post(idle_command::kMidiPresetFile, 0, 5 + 128);
    EXPECT_EQ(kitLoads(), 1);
    // The entry names a .kit file, yet the editor is asked for the .KQ_V_Kit file of the same
    // stem.
    EXPECT_TRUE(editor->has("loadKitFromLibrary(/kits/Dusty.KQ_V_Kit)"));
    EXPECT_EQ(instrument->plainState().currentPerformanceEntry, 5);
}

TEST_F(EditorEventsTest, AProgramChangeToAnEmptyEntryLoadsNothingButIsRemembered) {
    // Entry 9 was never filled, so nothing loads, but the entry still becomes current.
    post(idle_command::kMidiPresetFile, 0, 9);
    EXPECT_EQ(kitLoads(), 0);
    EXPECT_EQ(instrument->plainState().currentPerformanceEntry, 9);
}

TEST_F(EditorEventsTest, ASliceIsMarkedOnlyWhileItsLoopPageShows) {
    const int loop = 2;
    const int sound = Vintrel_c::firstSoundOfLoop(loop) + 7;
    struct Case {
        int page;
        int key;
        bool marked;
    };
    // Loop 2's page is 3 + 2 = 5; a negative key, the next page and page 0 must all leave the
    // slice unmarked.
    for (const Case& c : {Case{3 + loop, 40, true}, Case{3 + loop, -40, false},
                          Case{3 + loop + 1, 40, false}, Case{0, 40, false}}) {
        instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, c.page);
        // The display is pointed at loop 2's slices, so index 7 is the slice of sound
        // firstSoundOfLoop(2) + 7.
        SliceRecord* slices = instrument->loopSlicer(loop).getSlice(0);
        instrument->sliceDisplay().slices = slices;
        // Clearing the flag before each post keeps one case's mark from passing for the next.
        slices[7].playing = false;
        post(idle_command::kMarkSlice, sound, c.key);
        EXPECT_EQ(slices[7].playing, c.marked) << c.page << " " << c.key;
    }
}

}  // namespace
