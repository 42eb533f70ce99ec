// The librarian's saves and loads on the window thread while a host thread
// renders the instrument with notes playing: the audio thread neither
// allocates nor waits for them. The render runs until the window thread has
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
                if (block % kNoteEvery == 0) {
                    const uint8_t note[3] = {0x90, 35, 100};
                    instrument->getPart(block / kNoteEvery % 4)->queueMidiEvent(0, note);
                }
                instrument->processReplacing(nullptr, pointers.data(), kFrames);
                blocks.fetch_add(1);
            }
        });
    }
    bool waitForFirstBlock() const {
        const auto until = std::chrono::steady_clock::now() + kStartCap;
        while (blocks.load() == 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        return blocks.load() > 0;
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

}  // namespace
