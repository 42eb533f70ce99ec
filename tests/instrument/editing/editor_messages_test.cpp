// The sample pool's messages to the instrument: a set's sample information,
// a folder where a missing sample was found, and a REX file's slice list,
// each handled inside the host-call scope, which ends where it began.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/base/threads/process_globals.h"
#include "instrument/graph/opened_instrument.h"

namespace {

using graph_test::OpenedInstrument;

class EditorMessagesTest : public OpenedInstrument {
protected:
    void SetUp() override { open(); }
    // Sends the payload with parameter id -1, the id the payload messages below are handled under,
    // and checks that the host-call depth is the same afterwards, so the handler leaves the scope
    // it entered on every path, including the ones that change nothing.
    void send(PSUData_i& payload) {
        const int depth = instrument->hostCallDepth();
        instrument->handleEditorData(-1, &payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    // True when any path's text equals the folder exactly; an empty list gives false.
    static bool holds(const Tool::Disk::PathList& list, const std::string& folder) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Tool::Disk::Path_c& p) { return folder == p.c_str(); });
    }
    // Looks through every loop slot's slicer, so a test can show that no slicer, not just the
    // expected one, took REX information.
    bool anyRexPending() {
        for (int k = 0; k < Vintrel_c::kLoopSlots; ++k) {
            if (instrument->loopSlicer(k).isRexPending()) return true;
        }
        return false;
    }
};

TEST_F(EditorMessagesTest, SampleInformationBecomesTheSoundsInformation) {
    InstrumentSamplesInfo_c info(7, 2, 24, 48000, 1.2345f);
    send(info);
    // Set 7 receives the rate, bit depth, channel and length values; the length read back is 1234
    // for 1.2345, a thousand times the value with the fraction dropped.
    EXPECT_EQ(sounds().getValue(7, VintrelGloIns_c::kSampleRate), 48000);
    EXPECT_EQ(sounds().getValue(7, VintrelGloIns_c::kBitDepth), 24);
    EXPECT_EQ(sounds().getValue(7, VintrelGloIns_c::kChannels), 1);
    EXPECT_EQ(sounds().getValue(7, VintrelGloIns_c::kSoundLength), 1234);
}

TEST_F(EditorMessagesTest, SampleInformationForNoSoundChangesNothing) {
    // Both sets lie just outside the sounds 0 to kSoundCount - 1, one below and one past the end;
    // sound 0's rate stands in as the value that must not move.
    for (int set : {-1, Vintrel_c::kSoundCount}) {
        const int rate = sounds().getValue(0, VintrelGloIns_c::kSampleRate);
        InstrumentSamplesInfo_c info(set, 2, 24, 12345, 1.0f);
        send(info);
        EXPECT_EQ(sounds().getValue(0, VintrelGloIns_c::kSampleRate), rate) << set;
    }
}

TEST_F(EditorMessagesTest, ALocatedSamplesFolderJoinsTheInstancesTheSharedAndThePoolsLists) {
    // The folder really holds a file named moved.wav, so the pool can find a missing sample by its
    // name in that folder.
    const std::string folder = sandbox.folder / "found";
    vintrel::testing::writeFileText(folder + "/moved.wav", "sample");
    SearchPathInfo_c info{Tool::Disk::Path_c(folder.c_str())};
    send(info);
    EXPECT_TRUE(holds(instrument->sampleFolders().searchFolders(), folder));
    EXPECT_TRUE(holds(processGlobals().sharedSearchFolders, folder));
    // The folder in this path does not exist, so the pool has to resolve the file through the
    // search folders; the result is the same name inside the located folder.
    const Tool::Disk::Path_c opened =
        instrument->samplePool().fileToOpen(Tool::Disk::Path_c("/gone/away/moved.wav"));
    EXPECT_EQ(std::string(opened.c_str()), folder + "/moved.wav");
}

TEST_F(EditorMessagesTest, RexInformationForAPadChangesNothing) {
    // Set 10 is used here as a pad rather than a loop's slice sound, so no slicer takes the slice
    // list.
    Tool::Rex::Info_c info(10, {100, 200}, 120.0f);
    send(info);
    EXPECT_FALSE(anyRexPending());
}

TEST_F(EditorMessagesTest, RexInformationForASliceReachesItsLoopsSlicer) {
    // The first sound of loop 2, so the information must reach slicer 2 and no other.
    const int sound = Vintrel_c::firstSoundOfLoop(2);
    Tool::Rex::Info_c info(sound, {100, 200, 300}, 96.0f);
    send(info);
    const WaveSlicer_c& slicer = instrument->loopSlicer(2);
    ASSERT_TRUE(slicer.isRexPending());
    EXPECT_EQ(slicer.getRexInfo().set, sound);
    EXPECT_EQ(slicer.getRexInfo().sliceEnds.size(), 3u);
    EXPECT_FLOAT_EQ(slicer.getRexInfo().tempo, 96.0f);
    // A pending REX list is also expected to make the slicer ask before reslicing.
    EXPECT_TRUE(slicer.isAskingBeforeReslice());
    EXPECT_FALSE(instrument->loopSlicer(1).isRexPending());
}

TEST_F(EditorMessagesTest, RexInformationWhileAChunkLoadsIsLeftToTheChunk) {
    // The flag is raised only around the send and lowered again, so the check below sees the
    // instrument in its usual state.
    instrument->plainState().chunkLoading = true;
    Tool::Rex::Info_c info(Vintrel_c::firstSoundOfLoop(2), {100}, 96.0f);
    send(info);
    instrument->plainState().chunkLoading = false;
    EXPECT_FALSE(anyRexPending());
}

TEST_F(EditorMessagesTest, AnyOtherPayloadOrAParameterMessageKeepsTheCallDepth) {
    // A payload of a type none of the cases above handle; only the call depth is checked for it.
    GroupDeltaValue_c delta(0.1f);
    send(delta);
    const int depth = instrument->hostCallDepth();
    // No payload at all under id -1; the handler must return without entering or leaving any scope
    // unevenly.
    instrument->handleEditorData(-1, nullptr);
    Tool::Rex::Info_c info(Vintrel_c::firstSoundOfLoop(0), {100}, 96.0f);
    // Id 5 is a parameter id, not -1, so even a REX payload for loop 0's first sound must leave
    // every slicer without a pending list.
    instrument->handleEditorData(5, &info);
    EXPECT_EQ(instrument->hostCallDepth(), depth);
    EXPECT_FALSE(anyRexPending());
}

}  // namespace
