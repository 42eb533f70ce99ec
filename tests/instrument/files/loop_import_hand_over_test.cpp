// A loop file loaded through its slot's import path, as the editor's loop
// file button sets it, while a host thread renders: the load stops rendering
// as the library's loop load does, so no block reads the slot while some
// slices are the file's and others still the old loop's. The load pauses
// after its first slice's program, and the host goes on asking for blocks
// meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "instrument/params/parameter_ids.h"
#include "support/pause_once.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

constexpr int kLoop = 0;
constexpr int kFirstSlice = 51;  // loop slot 0's first slice sound
constexpr int kOldTune = 0;
constexpr int kNewTune = 5;
// Bounds a wait only against a stalled thread.
constexpr auto kStallCap = std::chrono::seconds(60);

// Reads in every block what the render would play of the loop: how many of
// its slices carry the file's tune. Pauses the load once, after the first
// slice took the file's program.
class WatchedVintrel : public graph_test::TestVintrel {
public:
    using TestVintrel::TestVintrel;
    int setPartProgramData(int n, const void* data, int length) override {
        const int result = TestVintrel::setPartProgramData(n, data, length);
        if (PauseOnce* pause = pauseAfterFirstSlice.load(); pause && n == kFirstSlice) (*pause)();
        return result;
    }
    void renderReadyBlock(float** outputs, int32_t frames) override {
        int retuned = 0;
        for (int n = kFirstSlice; n < kFirstSlice + slices; ++n)
            retuned += soundSettings().getValue(n, VintrelGloIns_c::kCoarseTune) == kNewTune;
        if (retuned != 0 && retuned != slices) mixedBlocks.fetch_add(1);
        lastRetuned.store(retuned);
        renderedBlocks.fetch_add(1);
        TestVintrel::renderReadyBlock(outputs, frames);
    }

    int slices = 0;
    std::atomic<PauseOnce*> pauseAfterFirstSlice{nullptr};
    std::atomic<int> renderedBlocks{0};
    std::atomic<int> mixedBlocks{0};
    std::atomic<int> lastRetuned{-1};
};

class LoopImportHandOverTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override { open(); }
    vst2::OwnedEffect<graph_test::TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<WatchedVintrel>(stereo, mono, host);
    }
    WatchedVintrel& watched() { return static_cast<WatchedVintrel&>(*instrument); }
    void tuneSlices(int tune) {
        for (int n = kFirstSlice; n < kFirstSlice + watched().slices; ++n)
            sounds().setValue(n, VintrelGloIns_c::kCoarseTune, tune);
    }
    // Host blocks on a thread of their own until `stop`, counted.
    std::thread startRendering() {
        return std::thread([this] {
            AudioThreadScope hostAudioCallback;
            while (!stop.load()) {
                renderBlock(256);
                hostBlocks.fetch_add(1);
            }
        });
    }
    static bool waitFor(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + kStallCap;
        while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        return done();
    }

    vintrel::testing::TempFolder files;
    std::string loopPath = files / "Loops/retuned.KQ_V_Loop";
    std::atomic<bool> stop{false};
    std::atomic<int> hostBlocks{0};
};

TEST_F(LoopImportHandOverTest, NoBlockRendersASlotHalfOldHalfNew) {
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", kLoop));
    watched().slices = instrument->loopSlicer(kLoop).getSliceCount();
    ASSERT_GE(watched().slices, 2);
    tuneSlices(kNewTune);
    ASSERT_TRUE(instrument->saveLoopFile(kLoop, loopPath.c_str(), false, false));
    tuneSlices(kOldTune);

    PauseOnce pause;
    watched().pauseAfterFirstSlice = &pause;
    std::thread audio = startRendering();
    ASSERT_TRUE(waitFor([&] { return watched().renderedBlocks.load() > 0; }));
    std::thread loader([&] {
        instrument->setStringParameter(param_id::kFirstLoopImportPath + kLoop, loopPath.c_str());
    });
    pause.waitUntilInside();
    const int renderedBefore = watched().renderedBlocks.load();
    const int askedBefore = hostBlocks.load();
    // The host asks for three more blocks while the load is half done.
    const bool hostWentOn = waitFor([&] { return hostBlocks.load() >= askedBefore + 3; });
    const int renderedInside = watched().renderedBlocks.load() - renderedBefore;
    pause.letGo();
    loader.join();
    const bool renderResumed =
        waitFor([&] { return watched().renderedBlocks.load() > renderedBefore + 1; });
    stop.store(true);
    audio.join();

    EXPECT_TRUE(hostWentOn);
    EXPECT_EQ(renderedInside, 0) << "blocks rendered inside the load";
    EXPECT_EQ(watched().mixedBlocks.load(), 0) << "blocks met slices of both loops";
    EXPECT_TRUE(renderResumed);
    EXPECT_EQ(watched().lastRetuned.load(), watched().slices) << "the render plays the file's loop";
    std::string shown;
    instrument->readStringParameter(param_id::kFirstLoopImportPath + kLoop, shown);
    EXPECT_EQ(shown, loopPath);
}

}  // namespace
