// The sample browser's preview: sound 50 takes the current sound's program,
// the file on zone 0, one voice, "Choke" "me", and plays key 108 at velocity
// 100; an empty path only stops sound 50.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "instrument/editing/editor_payloads.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

constexpr int kPreviewSound = 50;

// The instrument with its voice releases and auditions noted.
class PreviewVintrel : public graph_test::TestVintrel {
public:
    using TestVintrel::TestVintrel;
    // Notes the part whose voices are released, then releases them as usual.
    void releasePartVoices(int part) override {
        released.push_back(part);
        TestVintrel::releasePartVoices(part);
    }
    // Notes the tag, key and velocity of each audition, then auditions as usual.
    void audition(int tag, NoteC_c note) override {
        auditions.push_back({tag, note.key, note.velocity});
        TestVintrel::audition(tag, note);
    }
    struct Audition {
        int tag, key, velocity;
    };
    std::vector<int> released;
    std::vector<Audition> auditions;
};

class EditorSamplePreviewTest : public kit_file_test::KitFileFixture {
protected:
    void SetUp() override { open(); }
    // The fixture builds a PreviewVintrel, which is what makes the cast in previewing valid.
    vst2::OwnedEffect<graph_test::TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<PreviewVintrel>(stereo, mono, host);
    }
    PreviewVintrel& previewing() { return static_cast<PreviewVintrel&>(*instrument); }
    // Sends the path as a SamplePreviewItem_c under id -1 and checks that the host-call depth is
    // unchanged.
    void preview(const std::string& file) {
        const int depth = instrument->hostCallDepth();
        GUI::SamplePreviewItem_c payload(file);
        instrument->handleEditorData(-1, &payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    int zoneValue(int n, int k) {
        return instrument->samplePool().getValue(n, pool_layout::zoneParameter(0, k));
    }
};

TEST_F(EditorSamplePreviewTest, APreviewPlaysTheFileOnSoundFiftyWithTheCurrentSoundsSettings) {
    instrument->setCurrentPart(9);
    // Sound 9 is made current with a generator type of 3 that sound 50 does not have, so finding 3
    // on sound 50 shows the program was copied.
    sounds().setValue(9, VintrelGloIns_c::kGeneratorType, 3);
    const std::string wav = files / "browse.wav";
    // A real wave file, so the zone on sound 50 gets a length above zero after loading.
    vintrel::testing::writeFileText(wav, pool_fixtures::steadyWav(64, 500));
    preview(wav);
    EXPECT_EQ(sounds().getValue(kPreviewSound, VintrelGloIns_c::kGeneratorType), 3);
    EXPECT_EQ(zoneCommand(kPreviewSound, 0), wav);
    EXPECT_GT(instrument->samplePool().getZone(kPreviewSound, 0)->getLength(), 0);
    EXPECT_EQ(sounds().getValue(kPreviewSound, VintrelGloIns_c::kVoices), 1);
    EXPECT_EQ(instrument->partSetting(kPreviewSound, SynGloIns_c::kChoke), 1);
    // The preview sound is triggered on key 108, and zone 0's key range is narrowed to 108 alone.
    EXPECT_EQ(trigger(kPreviewSound), 108);
    EXPECT_EQ(zoneValue(kPreviewSound, pool_layout::kZoneLo), 108);
    EXPECT_EQ(zoneValue(kPreviewSound, pool_layout::kZoneHi), 108);
    ASSERT_EQ(previewing().auditions.size(), 1u);
    // The audition tag is 4875 plus the sound, 4925 for sound 50, and it plays at velocity 100.
    EXPECT_EQ(previewing().auditions[0].tag, 4875 + kPreviewSound);
    EXPECT_EQ(previewing().auditions[0].velocity, 100);
    // The preview does not change which sound is current.
    EXPECT_EQ(instrument->getCurrentPart(), 9);
}

TEST_F(EditorSamplePreviewTest, TheCurrentSoundsProgramIsCopiedOncePerCurrentSound) {
    instrument->setCurrentPart(9);
    const std::string wav = files / "browse.wav";
    vintrel::testing::writeFileText(wav, pool_fixtures::steadyWav(64, 500));
    preview(wav);
    // Sound 50's program is changed and marked as already primed, so a second preview must not
    // copy sound 9's program over it again.
    sounds().setValue(kPreviewSound, VintrelGloIns_c::kGeneratorType, 5);
    instrument->plainState().previewSoundPrimed = true;
    preview(wav);
    EXPECT_EQ(sounds().getValue(kPreviewSound, VintrelGloIns_c::kGeneratorType), 5);
    // The second preview still auditions, making two in all.
    EXPECT_EQ(previewing().auditions.size(), 2u);
}

TEST_F(EditorSamplePreviewTest, AnEmptySamplePreviewOnlyStopsSoundFifty) {
    instrument->setCurrentPart(9);
    sounds().setValue(9, VintrelGloIns_c::kGeneratorType, 3);
    // Trigger and zone command are read before the empty preview to show it leaves both as they
    // were.
    const int key = trigger(kPreviewSound);
    const std::string command = zoneCommand(kPreviewSound, 0);
    preview("");
    // Only sound 50's voices are released, and nothing is auditioned.
    EXPECT_EQ(previewing().released, std::vector<int>{kPreviewSound});
    EXPECT_TRUE(previewing().auditions.empty());
    EXPECT_EQ(trigger(kPreviewSound), key);
    EXPECT_EQ(zoneCommand(kPreviewSound, 0), command);
    // Sound 9's generator type 3 is not copied for an empty path, and the primed flag is left
    // lowered.
    EXPECT_EQ(sounds().getValue(kPreviewSound, VintrelGloIns_c::kGeneratorType), 0);
    EXPECT_FALSE(instrument->plainState().previewSoundPrimed);
}

}  // namespace
