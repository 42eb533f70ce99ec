// Another thread's write begun in the middle of a block, between two
// controller values of one sound, while the values of that sound wait for
// the next block. The audio thread, at a controller on pad 2 sent between
// the two values, lets the write begin and goes on only once the write has
// reached the point the test needs: the overlap is certain, not left to
// luck. Relative steps taken around the host's write of the parameter they
// step move on from the value that write lands; a paste into the sound
// begun between its two values writes neither into the pasted program.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "support/realtime_check.h"
#include "support/wait_until.h"
#include "tests/instrument/kept_controller_values.h"

namespace {

using namespace beside_writes;

constexpr int kMarkerPad = 1;
constexpr int kMarker = 23;
constexpr float kHostValue = 0.9f;
constexpr uint8_t kFaderPosition = 64;
constexpr int kFileIo = 71;  // the sound's "File IO": 2 copies, 3 pastes

// The host's write of a parameter from a thread of its own, begun by the
// audio thread at the marker: the block goes on once the write counts as a
// holder of the sound, which it becomes after marking the values it voids
// and before it waits for the sound. Without a marker nothing is written.
class HostWriteAtMarker {
public:
    HostWriteAtMarker(WatchedVintrel& plugin, int index, float value) : plugin_(plugin) {
        thread_ = std::thread([this, index, value] {
            test_support::waitUntil([this] { return begun_.load() || ended_.load(); });
            if (!begun_.load()) return;
            vst2::AEffect* effect = plugin_.getAeffect();
            effect->setParameter(effect, index, value);
        });
        plugin_.atMarker = [this] {
            const int holders = plugin_.partHolders();
            begun_.store(true);
            waiting_ = test_support::waitUntil([&] { return plugin_.partHolders() > holders; });
        };
    }
    ~HostWriteAtMarker() { join(); }
    HostWriteAtMarker(const HostWriteAtMarker&) = delete;
    HostWriteAtMarker& operator=(const HostWriteAtMarker&) = delete;
    // Once the sound is let go.
    void join() {
        ended_.store(true);
        if (thread_.joinable()) thread_.join();
        plugin_.atMarker = nullptr;
    }
    bool waitedForTheSound() const { return waiting_; }

private:
    WatchedVintrel& plugin_;
    std::atomic<bool> begun_{false};
    std::atomic<bool> ended_{false};
    bool waiting_ = false;
    std::thread thread_;
};

class WritesBegunMidBlockTest : public KeptControllerValuesTest {
protected:
    void SetUp() override {
        KeptControllerValuesTest::SetUp();
        assign(kMarker, kMarkerPad, padLevel(kMarkerPad).id);
        plugin().markerPad = kMarkerPad;
    }
    // Ten frames after the event before it.
    static Midi event(int i, uint8_t controller, uint8_t value) {
        return {10 * (i + 1), 0xB0, controller, value};
    }
    static Midi marker(int i) { return event(i, kMarker, 0); }
};

// What reaches pad 1's "Tune" in one block.
enum class Move { Step, HostWrite, Fader };

struct StepOrder {
    const char* name;
    // While another thread holds the pad.
    std::vector<Move> held;
    // Without a hold, a host write first and made whole before the block:
    // where the held moves must end.
    std::vector<Move> same;
};

class RelativeStepsTest : public WritesBegunMidBlockTest {
protected:
    void SetUp() override {
        WritesBegunMidBlockTest::SetUp();
        tune = target(param_id::padStrip(kPad, param_id::kPadTune));
        assign(kStepKey, kPad, tune.id);
        assign(kFader, kPad, tune.id);
        plugin().setControllerClock(&slowClock);
        start = tune.value();
    }
    void sendMoves(const std::vector<Move>& moves) {
        for (size_t i = 0; i < moves.size(); ++i) {
            const int at = static_cast<int>(i);
            switch (moves[i]) {
                case Move::Step:
                    send({event(at, kDataIncrement, kStepKey)});
                    break;
                case Move::HostWrite:
                    send({marker(at)});
                    break;
                case Move::Fader:
                    send({event(at, kFader, kFaderPosition)});
                    break;
            }
        }
    }
    float endWithoutHold(std::vector<Move> moves) {
        tune.owner->setNormalized(tune.slot, tune.parameter, start);
        if (!moves.empty() && moves.front() == Move::HostWrite) {
            writeElsewhere(tune.id, kHostValue);
            moves.erase(moves.begin());
        }
        sendMoves(moves);
        renderBlock(kFrames);
        return tune.value();
    }

    Target tune{};
    float start = 0.0f;
};

// Pad 1 is held by another thread through the block; the host's write of
// the tune begins where the order has it and has landed, the pad let go,
// before the next block writes what waits.
TEST_F(RelativeStepsTest, StepsMoveOnFromWhatTheHostsWriteLanded) {
    const StepOrder orders[] = {
        {"step, host write, step",
         {Move::Step, Move::HostWrite, Move::Step},
         {Move::HostWrite, Move::Step}},
        {"host write, step", {Move::HostWrite, Move::Step}, {Move::HostWrite, Move::Step}},
        {"step, step, host write", {Move::Step, Move::Step, Move::HostWrite}, {Move::HostWrite}},
        {"step, fader, step", {Move::Step, Move::Fader, Move::Step}, {Move::Fader, Move::Step}},
    };
    RealtimeCheck check;
    for (const StepOrder& order : orders) {
        const float expected = endWithoutHold(order.same);
        tune.owner->setNormalized(tune.slot, tune.parameter, start);
        {
            SoundHold pad(*plugin().getPart(kPad));
            HostWriteAtMarker write(plugin(), tune.id, kHostValue);
            sendMoves(order.held);
            renderBlock(kFrames);
            const bool writes = std::find(order.held.begin(), order.held.end(), Move::HostWrite) !=
                                order.held.end();
            EXPECT_EQ(write.waitedForTheSound(), writes) << order.name;
            pad.letGo();
            write.join();
        }
        renderBlock(kFrames);
        EXPECT_NEAR(tune.value(), expected, 1e-4) << order.name;
        EXPECT_TRUE(plugin().keptControllerValues().empty()) << order.name;
    }
    EXPECT_TRUE(check.clean()) << check.report();
}

// Pad 1's program is copied through its "File IO" with the level at one
// place and pasted back, by the editor's write on a thread of its own,
// with the level at another. The paste's write holds the pad when the
// first value comes, and its install has begun, and stays inside, when the
// second comes.
TEST_F(WritesBegunMidBlockTest, APasteBegunBetweenTwoValuesOfItsSoundWritesNeitherIntoIt) {
    plugin().soundSettings().setValue(kPad, P::kGeneratorType, 1);
    const Target level = padLevel();
    assign(kFader, kPad, level.id);
    const int fileIo = stress_test::tableId(plugin(), &plugin().soundSettings(), kFileIo);
    ASSERT_GE(fileIo, 0);
    send({{0, 0xB0, kFader, 32}});
    renderBlock(kFrames);
    const float copied = level.value();
    plugin().setParameterAutomated(fileIo, 0.0f);
    send({{0, 0xB0, kFader, 64}});
    renderBlock(kFrames);
    ASSERT_NE(level.value(), copied);
    RealtimeCheck check;
    PauseOnce install;
    plugin().installPause.store(&install);
    const Instrument_c& pad = *plugin().getPart(kPad);
    {
        HeldWrite paste(plugin(), fileIo, 1.0f, Writer::Editor);
        bool installBegun = false;
        plugin().atMarker = [&] {
            paste.goOn();
            installBegun = test_support::waitUntil([&] { return pad.installing(); });
        };
        send({event(0, kFader, 100), marker(1), event(2, kFader, 127)});
        renderBlock(kFrames);
        plugin().atMarker = nullptr;
        EXPECT_TRUE(installBegun);
        // Its pause kept the install open since it began.
        EXPECT_TRUE(pad.installing());
        install.letGo();
    }
    plugin().installPause.store(nullptr);
    const float pasted = level.value();
    EXPECT_FLOAT_EQ(pasted, copied);
    renderBlock(kFrames);
    EXPECT_EQ(level.value(), pasted);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
