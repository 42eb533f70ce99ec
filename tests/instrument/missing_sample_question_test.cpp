// A sample the host's project names is missing: the question whether to
// locate it is asked with the engine lock let go, so the host's requests
// made meanwhile from another thread are served. The chosen file loads when
// the zone still names the missing one; when the host loaded a project
// meanwhile, the answer is about a state that is gone and nothing loads.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "sound/sources/pool/wave_ram2_layout.h"
#include "support/host_chunk.h"
#include "tests/instrument/graph/opened_instrument.h"
#include "tests/platform/os/scripted_presenter.h"
#include "tests/sound/sources/pool/pool_test_support.h"

namespace {

using namespace std::chrono_literals;
using pool_layout::kFilename;
using pool_layout::zoneParameter;

// Notes whether the asking thread held the engine lock, and runs the test's
// host request from another thread while the first question is open.
class QuestionWatch : public vintrel::testing::ScriptedPresenter {
public:
    explicit QuestionWatch(const Synth& synth) : synth_(synth) {}
    bool askYesNo(const std::string& caption, const std::string& text) override {
        heldWhileAsking.push_back(synth_.engineLockHeldByCaller());
        const bool answer = ScriptedPresenter::askYesNo(caption, text);
        std::function<void()> request = std::move(whileOpen);
        whileOpen = nullptr;
        if (request) std::thread(request).join();
        return answer;
    }
    std::function<void()> whileOpen;
    std::vector<bool> heldWhileAsking;

private:
    const Synth& synth_;
};

struct HostMeanwhile {
    const char* name;
    bool loadsProject;
};

class MissingSampleQuestionTest : public graph_test::OpenedInstrument,
                                  public testing::WithParamInterface<HostMeanwhile> {
protected:
    void SetUp() override { open(); }
    std::string wav(const std::string& name) {
        const std::string path = files / name;
        vintrel::testing::writeFileText(path, pool_fixtures::steadyWav(64, 700));
        return path;
    }
    intptr_t request(int32_t opcode, intptr_t value, void* ptr) {
        return instrument->dispatcher(opcode, 0, value, ptr, 0.0f);
    }
    std::vector<uint8_t> project() { return test_support::hostChunk(instrument->getAeffect()); }
    WaveRAM2_c& pool() { return instrument->samplePool(); }

    vintrel::testing::TempFolder files;
};

TEST_P(MissingSampleQuestionTest, TheHostIsServedWhileTheQuestionIsOpen) {
    const std::string kick = wav("kick.wav");
    pool().setText(0, zoneParameter(0, kFilename), kick.c_str());
    std::vector<uint8_t> bank = project();
    ASSERT_FALSE(bank.empty());
    std::filesystem::remove(kick);
    const std::string found = wav("found.wav");
    // The asking thread holds the pad's own locks: a load meanwhile passes
    // that pad over once their wait ends.
    instrument->getPart(0)->parameterLock().setWait(50ms);
    instrument->getPart(0)->programLock().setWait(50ms);

    QuestionWatch presenter(*instrument);
    presenter.answers = {true};
    presenter.choices = {found};
    intptr_t servedMeanwhile = 0;
    presenter.whileOpen = [&] {
        servedMeanwhile =
            GetParam().loadsProject
                ? request(vst2::effSetChunk, static_cast<intptr_t>(bank.size()), bank.data())
                : static_cast<intptr_t>(project().size());
    };
    ASSERT_GT(request(vst2::effSetChunk, static_cast<intptr_t>(bank.size()), bank.data()), 0);

    ASSERT_EQ(presenter.heldWhileAsking, std::vector<bool>{false});
    EXPECT_GT(servedMeanwhile, 0);
    const bool answered = !GetParam().loadsProject;
    EXPECT_EQ(presenter.requests.size(), answered ? 1u : 0u);
    EXPECT_EQ(pool().getZone(0, 0)->getLeft() != nullptr, answered);
    EXPECT_EQ(pool().getZoneFileName(0, 0) == found, answered);
}

INSTANTIATE_TEST_SUITE_P(Host, MissingSampleQuestionTest,
                         testing::Values(HostMeanwhile{"ReadsItsProject", false},
                                         HostMeanwhile{"LoadsItsProject", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
