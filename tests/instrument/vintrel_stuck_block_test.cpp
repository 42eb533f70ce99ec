// An audio block stuck in a host callback for longer than the engine's
// longest wait: the host calls back from inside the render and does not
// return until the test lets it. Meanwhile no zone data the block may read is
// freed, no sound's sets are rewritten, and a sample load says it was
// refused rather than that the file is bad.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "sound/sources/pool/wave_ram2_layout.h"
#include "support/pause_once.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/platform/os/scripted_presenter.h"
#include "tests/sound/sources/pool/pool_test_support.h"

namespace {

using namespace std::chrono_literals;
using pool_layout::kFilename;
using pool_layout::zoneParameter;

std::atomic<PauseOnce*> gPause{nullptr};
thread_local bool tInsideRender = false;

// Stops in its time-info answer while the instance renders, when asked to.
intptr_t stallingHost(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                      void* ptr, float opt) {
    if (opcode == vst2::audioMasterGetTime && tInsideRender) {
        if (PauseOnce* pause = gPause.load()) (*pause)();
    }
    return graph_test::quietHost(effect, opcode, index, value, ptr, opt);
}

// Asks the host for the time from inside its render, where the parts render
// without trying their locks.
class CallingBackVintrel : public graph_test::TestVintrel {
public:
    using TestVintrel::TestVintrel;
    void renderReadyBlock(float** outputs, int32_t frames) override {
        tInsideRender = true;
        getTimeInfo(0);
        tInsideRender = false;
        TestVintrel::renderReadyBlock(outputs, frames);
    }
};

class StuckBlockTest : public graph_test::OpenedInstrument {
protected:
    void SetUp() override {
        host = &stallingHost;
        open();
    }
    vst2::OwnedEffect<graph_test::TestVintrel> makeInstrument(int stereo, int mono) override {
        return vst2::makeOwnedEffect<CallingBackVintrel>(stereo, mono, host);
    }
    std::string wav(const std::string& name, int16_t value) {
        const std::string path = files / name;
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, value));
        return path;
    }
    std::vector<uint8_t> chunk(bool programOnly) {
        void* data = nullptr;
        const int32_t size = instrument->getChunk(&data, programOnly);
        const auto* bytes = static_cast<const uint8_t*>(data);
        return size > 0 ? std::vector<uint8_t>(bytes, bytes + size) : std::vector<uint8_t>{};
    }
    WaveRAM2_c& pool() { return instrument->samplePool(); }

    vintrel::testing::TempFolder files;
    vintrel::testing::ScriptedPresenter presenter;
};

TEST_F(StuckBlockTest, NoZoneDataIsFreedAndNoSetRewrittenUnderABlockStuckInAHostCallback) {
    pool().setText(0, zoneParameter(0, kFilename), wav("kick.wav", 500).c_str());
    const float* kick = pool().getZone(0, 0)->getLeft();
    ASSERT_NE(kick, nullptr);
    std::vector<uint8_t> program = chunk(true);
    ASSERT_FALSE(program.empty());
    sounds().setValue(0, VintrelGloIns_c::kVoices, 3);
    const std::vector<uint8_t> changed = chunk(true);
    ASSERT_NE(changed, program);
    const std::string snare = wav("snare.wav", 900);
    instrument->setLongestWaits(50ms);

    PauseOnce pause;
    gPause = &pause;
    std::thread audio([this] { renderBlock(256); });
    pause.waitUntilInside();
    pool().unloadZone(0, 0);
    EXPECT_EQ(pool().getZone(0, 0)->getLeft(), kick);
    EXPECT_EQ(instrument->setChunk(program.data(), static_cast<int32_t>(program.size()), true), 0);
    EXPECT_EQ(chunk(true), changed);
    pool().setText(1, zoneParameter(0, kFilename), snare.c_str());
    EXPECT_EQ(pool().getZone(1, 0)->getLeft(), nullptr);
    pause.letGo();
    audio.join();
    gPause = nullptr;

    ASSERT_EQ(presenter.errors.size(), 1u);
    EXPECT_NE(presenter.errors[0].find("could not be loaded now"), std::string::npos);
    // With the block over, the same changes go through.
    pool().unloadZone(0, 0);
    EXPECT_EQ(pool().getZone(0, 0)->getLeft(), nullptr);
    EXPECT_GT(instrument->setChunk(program.data(), static_cast<int32_t>(program.size()), true), 0);
}

}  // namespace
