// The librarian's saves and loads, and the instrument's pad and loop loaders
// called directly, on the window thread while a host thread renders the
// instrument with notes playing: the audio thread neither allocates nor
// waits for them. The render runs until the window thread has
// finished, so every save and load overlaps it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "editor_librarian_fixture.h"
#include "framework/base/threads/audio_thread.h"
#include "framework/engine/instruments/instrument.h"
#include "instrument/content/content_folders.h"
#include "support/realtime_check.h"

namespace {

using namespace librarian_editor_test;

constexpr int kFrames = 256;
constexpr int kNoteEvery = 8;
// Pads 0.. answer keys from B0 on.
constexpr int kFirstPadKey = 35;
constexpr auto kStartCap = std::chrono::seconds(60);

class LibraryFilesRealtimeTest : public EditorLibrarianFixture {
protected:
    void SetUp() override {
        EditorLibrarianFixture::SetUp();
        instrument->setSampleRate(44100.0f);
        instrument->setBlockSize(kFrames);
        instrument->negotiate(8, 8);
        instrument->resume();
        outputs.assign(24, std::vector<float>(kFrames));
        for (auto& channel : outputs) pointers.push_back(channel.data());
        // Drum synthesisers: pads that sound and have content to save.
        for (int pad = 0; pad < 4; ++pad)
            instrument->soundSettings().setValue(pad, VintrelGloIns_c::kGeneratorType, 2);
    }
    // Host blocks on a thread of their own, notes on pads 0..3, until `stop`.
    std::thread startRendering() {
        return std::thread([this] {
            AudioThreadScope hostAudioCallback;
            for (int block = 0; !stop.load() || block < 2; ++block) {
                if (block % kNoteEvery == 0) sendNote(block / kNoteEvery % 4);
                instrument->processReplacing(nullptr, pointers.data(), kFrames);
                blocks.fetch_add(1);
            }
        });
    }
    // A note for one pad's key, through the host's event list as a host
    // sends it, which the render hand-over covers as it covers a block.
    void sendNote(int pad) {
        vst2::VstMidiEvent note{};
        note.type = vst2::kVstMidiType;
        note.byteSize = sizeof note;
        note.midiData[0] = static_cast<char>(0x90);
        note.midiData[1] = static_cast<char>(kFirstPadKey + pad);
        note.midiData[2] = 100;
        vst2::VstEvents events{};
        events.numEvents = 1;
        events.events[0] = reinterpret_cast<vst2::VstEvent*>(&note);
        instrument->processEvents(&events);
    }
    bool waitForFirstBlock() const { return waitForBlocksAfter(0); }
    bool waitForBlocksAfter(int count) const {
        const auto until = std::chrono::steady_clock::now() + kStartCap;
        while (blocks.load() <= count && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        return blocks.load() > count;
    }
    Tool::Disk::Path_c file(ContentFolders::Index kind, const char* name) const {
        return libraryFile(kind, name);
    }

    std::vector<std::vector<float>> outputs;
    std::vector<float*> pointers;
    std::atomic<bool> stop{false};
    std::atomic<int> blocks{0};
};

TEST_F(LibraryFilesRealtimeTest, SavesAndLoadsBesideTheRenderNeitherAllocateNorWaitOnIt) {
    RealtimeCheck check;
    std::thread audio = startRendering();
    ASSERT_TRUE(waitForFirstBlock());
    instrument->soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Kick");
    editor->savePadToLibrary(0, file(ContentFolders::kPads, "Kick.KQ_V_Pad"));
    instrument->loopSlicer(1).setText(0, WaveSlicer_c::kName, "Beat");
    editor->saveLoopToLibrary(1, file(ContentFolders::kLoops, "Beat.KQ_V_Loop"));
    for (const char* kit : {"Alpha", "Beta"}) {
        instrument->kitSettings().setText(0, KitGlo_c::kKitName, kit);
        editor->saveKitToLibrary(
            file(ContentFolders::kKits, (std::string(kit) + ".KQ_V_Kit").c_str()));
    }
    editor->resetKitSearch();
    editor->resetPadSearch(2);
    editor->stepKit("Alpha", true);
    editor->loadKitFromLibrary(Tool::Disk::Path_c("Alpha.KQ_V_Kit"));
    editor->loadPadFromLibrary(2, Tool::Disk::Path_c("Kick.KQ_V_Pad"));
    padBrowser.selected = 0;
    editor->loadSelectedPadRow(3);
    editor->loadLoopFromLibrary(2, Tool::Disk::Path_c("Beat.KQ_V_Loop"));
    stop.store(true);
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    // The work was done, not skipped.
    EXPECT_EQ(kitName(), "Alpha");
    std::string pad;
    instrument->soundSettings().getTextString(3, VintrelGloIns_c::kProgramName, pad);
    EXPECT_EQ(pad, "Kick");
    EXPECT_EQ(editor->kitEngine().items().size(), 2u);
}

// The pad and loop loaders, called without the librarian's hold on
// rendering, load beside a rendering host thread: the program hand-over of
// the part covers what blocks read of a pad, the loop loader's own hold all
// of a loop slot.
TEST_F(LibraryFilesRealtimeTest, PadAndLoopLoadersCalledDirectlyDoNotRaceTheRender) {
    instrument->soundSettings().setText(0, VintrelGloIns_c::kProgramName, "Kick");
    const Tool::Disk::Path_c pad = file(ContentFolders::kPads, "Kick.KQ_V_Pad");
    ASSERT_TRUE(instrument->savePadFile(0, pad, true, false, false));
    instrument->loopSlicer(1).setText(0, WaveSlicer_c::kName, "Beat");
    const Tool::Disk::Path_c loop = file(ContentFolders::kLoops, "Beat.KQ_V_Loop");
    ASSERT_TRUE(instrument->saveLoopFile(1, loop.c_str(), true, false));
    RealtimeCheck check;
    std::thread audio = startRendering();
    ASSERT_TRUE(waitForFirstBlock());
    // Blocks render between the loads, with notes starting on the pads
    // loaded.
    for (int sound = 1; sound < 4; ++sound) {
        ASSERT_TRUE(waitForBlocksAfter(blocks.load() + kNoteEvery));
        EXPECT_NE(instrument->readProgramFile(sound, pad.c_str()), 0) << sound;
        ASSERT_TRUE(waitForBlocksAfter(blocks.load() + kNoteEvery));
        EXPECT_TRUE(instrument->loadLoopFile(sound - 1, loop)) << sound;
    }
    stop.store(true);
    audio.join();
    EXPECT_TRUE(check.clean()) << check.report();
    std::string name;
    instrument->soundSettings().getTextString(3, VintrelGloIns_c::kProgramName, name);
    EXPECT_EQ(name, "Kick");
}

}  // namespace
