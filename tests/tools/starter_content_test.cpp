// The start-up content: written into a content root, it is what a fresh
// instance of that root loads at its first resume and plays on the kit's
// General MIDI keys; the demo project brings back the kit and the groove; a
// second run writes the same bytes, and a file that differs from what would
// be written is left as it was.
#include "tools/starter_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/threads/process_globals.h"
#include "instrument/grooves/midi_player.h"
#include "instrument/settings/kit_glo.h"
#include "platform/os/scoped_test_env.h"
#include "platform/vst2/owned_effect.h"
#include "sound/sources/slicing/wave_slicer.h"
#include "tests/instrument/graph/test_vintrel.h"
#include "tools/starter_samples.h"

namespace {

constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;
constexpr int kChannels = 24;

class StarterContentTest : public ::testing::Test {
protected:
    StarterContentTest() { clearSharedLists(); }
    ~StarterContentTest() override { clearSharedLists(); }
    static void clearSharedLists() {
        processGlobals().sharedUserSampleFolders.clear();
        processGlobals().sharedUserSampleFoldersKnown = false;
        processGlobals().sharedSearchFolders.clear();
    }
    // The user's own content root, where a fresh instance finds it.
    std::string root() const { return sandbox.folder / "data/Morvask/KQV"; }
    std::string cellarFile(const char* relative) const {
        return root() + "/KQ V Beat Cellars/" + relative;
    }
    std::string bytesOf(const std::string& path) const {
        return vintrel::testing::readFileText(path);
    }

    // A fresh instance, opened and resumed as a host does: no chunk.
    void startInstrument() {
        instrument = vst2::makeOwnedEffect<graph_test::TestVintrel>(8, 8);
        instrument->open();
        instrument->setSampleRate(kRate);
        instrument->setBlockSize(kBlock);
        instrument->negotiate(8, 8);
        instrument->resume();
        buffers.assign(kChannels, std::vector<float>(kBlock));
        for (auto& channel : buffers) pointers.push_back(channel.data());
    }
    // The block's peaks on host channels 0 and 1.
    std::pair<float, float> renderBlock() {
        instrument->processReplacing(nullptr, pointers.data(), kBlock);
        auto peak = [this](int c) {
            float p = 0.0f;
            for (float x : buffers[c]) p = std::max(p, std::fabs(x));
            return p;
        };
        return {peak(0), peak(1)};
    }
    // Renders until a block is near silence (at most 20 s); false when none is.
    bool renderToSilence() {
        for (int block = 0; block < 20 * 44100 / kBlock; ++block) {
            const auto [left, right] = renderBlock();
            if (std::max(left, right) < 0.001f) return true;
        }
        return false;
    }
    // The peaks over the quarter second after a note at velocity 100 on the kit's channel.
    std::pair<float, float> playKey(int key) {
        const uint8_t on[4] = {0x90, static_cast<uint8_t>(key), 100, 0};
        const uint8_t off[4] = {0x80, static_cast<uint8_t>(key), 0, 0};
        instrument->routeMidiMessage(0, on);
        std::pair<float, float> peaks{0.0f, 0.0f};
        for (int block = 0; block < 44100 / 4 / kBlock; ++block) {
            const auto [left, right] = renderBlock();
            peaks = {std::max(peaks.first, left), std::max(peaks.second, right)};
        }
        instrument->routeMidiMessage(0, off);
        return peaks;
    }

    vintrel::testing::SettingsSandbox sandbox;
    vst2::OwnedEffect<graph_test::TestVintrel> instrument;
    std::vector<std::vector<float>> buffers;
    std::vector<float*> pointers;
};

TEST_F(StarterContentTest, FreshInstanceLoadsTheStarterKitAndSoundsOnItsKeys) {
    const tools::ContentReport report = tools::writeStarterContent(root(), "");
    ASSERT_EQ(report.error, "");
    startInstrument();
    std::string kitName;
    instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, kitName);
    EXPECT_EQ(kitName, tools::kStarterKitName);
    // The side stick's sample, named relative to the cellar, is loaded.
    EXPECT_TRUE(instrument->samplePool().hasSamples(2));
    for (int key : {35, 37, 38, 42, 46, 49, 51}) {
        ASSERT_TRUE(renderToSilence()) << key;
        const auto [left, right] = playKey(key);
        EXPECT_GT(left, 0.05f) << key;
        EXPECT_GT(right, 0.05f) << key;
    }
}

TEST_F(StarterContentTest, GrooveLoopIsOneBarAtOneTwentySlicedAtItsEightHits) {
    ASSERT_EQ(tools::writeStarterContent(root(), "").error, "");
    startInstrument();
    ASSERT_TRUE(instrument->loadLoopFile(0, cellarFile(tools::kGrooveLoopFile).c_str()));
    const WaveSlicer_c& slicer = instrument->loopSlicer(0);
    EXPECT_EQ(slicer.getValue(0, WaveSlicer_c::kSlices), 8);
    EXPECT_EQ(slicer.getValue(0, WaveSlicer_c::kLength), 1);
    EXPECT_TRUE(instrument->samplePool().hasSamples(WaveSlicer_c::kFirstLoopSet + 7));
}

// The groove plays each slice on its host eighth: a slice that began a frame
// before its hit would sit a whole groove tick (23 frames at 120 BPM) early.
TEST_F(StarterContentTest, GrooveSlicesBeginOnTheirHitsAndPlayOnTheirEighths) {
    ASSERT_EQ(tools::writeStarterContent(root(), "").error, "");
    startInstrument();
    ASSERT_TRUE(instrument->loadLoopFile(0, cellarFile(tools::kGrooveLoopFile).c_str()));
    WaveSlicer_c& slicer = instrument->loopSlicer(0);
    const GrooveList& groove = instrument->groovePlayer(1).draft();
    std::vector<int> starts, noteOns, expectedStarts, expectedTicks;
    for (int i = 0; i < tools::kGrooveHits; ++i) {
        starts.push_back(slicer.getSlice(i)->startFrame);
        expectedStarts.push_back(i * tools::kGrooveHitFrames);
        expectedTicks.push_back(i * MIDIPlayer_c::kTicksPerQuarter / 2);
    }
    for (int e = 0; e < groove.count; ++e) {
        if (groove.events[e].status == MIDIEvent_c::kNoteOn)
            noteOns.push_back(groove.events[e].tick);
    }
    EXPECT_EQ(starts, expectedStarts);
    EXPECT_EQ(noteOns, expectedTicks);
}

TEST_F(StarterContentTest, DemoProjectBringsBackTheKitAndTheGrooveInLoopSlotZero) {
    const std::string demo = sandbox.folder / "demo.fxb";
    ASSERT_EQ(tools::writeStarterContent(root(), demo).error, "");
    std::string bytes = bytesOf(demo);
    ASSERT_FALSE(bytes.empty());
    startInstrument();
    instrument->unloadAllPads();
    ASSERT_GT(instrument->setChunk(bytes.data(), static_cast<int32_t>(bytes.size()), false), 0);
    std::string kitName;
    instrument->kitSettings().getTextString(0, KitGlo_c::kKitName, kitName);
    EXPECT_EQ(kitName, tools::kStarterKitName);
    EXPECT_TRUE(instrument->samplePool().hasSamples(2));
    EXPECT_EQ(instrument->loopSlicer(0).getValue(0, WaveSlicer_c::kSlices), 8);
    EXPECT_TRUE(instrument->samplePool().hasSamples(WaveSlicer_c::kFirstLoopSet + 7));
}

TEST_F(StarterContentTest, SecondRunWritesTheSameBytesAndNeverReplacesAnotherFile) {
    const std::string demo = root() + "/demo.fxb";
    const tools::ContentReport first = tools::writeStarterContent(root(), demo);
    ASSERT_EQ(first.error, "");
    ASSERT_EQ(first.files.size(), 5u);
    std::vector<std::string> before;
    for (const std::string& file : first.files) before.push_back(bytesOf(file));
    const tools::ContentReport second = tools::writeStarterContent(root(), demo);
    EXPECT_EQ(second.error, "");
    ASSERT_EQ(second.files, first.files);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(bytesOf(first.files[i]), before[i]);

    const std::string kit = cellarFile(tools::kStarterKitFile);
    vintrel::testing::writeFileText(kit, "someone else's kit");
    const tools::ContentReport third = tools::writeStarterContent(root(), "");
    EXPECT_NE(third.error.find(kit), std::string::npos);
    EXPECT_EQ(bytesOf(kit), "someone else's kit");
}

}  // namespace
