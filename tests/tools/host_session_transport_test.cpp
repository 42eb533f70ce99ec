// Our host's transport and project restore, seen from a small plug-in of the
// test's own: the time info it is answered in each block (flags, position,
// tempo) and the order in which a saved bank reaches it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/vst2/aeffect.h"
#include "platform/vst2/vst_time_info.h"
#include "tools/host_session.h"

namespace {

// Shared by every session.start and by beatsPerBlock, so the expected positions follow the
// rendered block size.
constexpr float kRate = 44100.0f;
constexpr int kBlock = 256;

// The plug-in records what it saw in these.
struct Seen {
    // Plug-in callbacks are plain functions with no context pointer, so they reach this record
    // through the global seen.
    vst2::HostCallback host = nullptr;
    std::vector<vst2::VstTimeInfo> blocks;
    std::vector<int32_t> opcodes;
    // The bytes of the last effSetChunk; bank is what effGetChunk answers, and it stays owned by
    // this record.
    std::vector<uint8_t> chunkSet;
    std::vector<uint8_t> bank{1, 2, 3, 4, 5};
};
// Set in SetUp and cleared in TearDown; every plug-in callback dereferences it, so the fake
// plug-in may run only while a test is live.
Seen* seen = nullptr;
vst2::AEffect fakeEffect;

intptr_t fakeDispatcher(vst2::AEffect*, int32_t opcode, int32_t, intptr_t value, void* ptr, float) {
    // Every opcode is kept in call order so that a test can compare when calls arrived.
    seen->opcodes.push_back(opcode);
    if (opcode == vst2::effGetChunk) {
        *static_cast<void**>(ptr) = seen->bank.data();
        return static_cast<intptr_t>(seen->bank.size());
    }
    if (opcode == vst2::effSetChunk) {
        const auto* bytes = static_cast<const uint8_t*>(ptr);
        // value carries the chunk's byte count, and ptr points at its bytes.
        seen->chunkSet.assign(bytes, bytes + value);
        return 1;
    }
    return 0;
}

void fakeProcess(vst2::AEffect* effect, float**, float** outputs, int32_t frames) {
    const intptr_t answer = seen->host(effect, vst2::audioMasterGetTime, 0, 0, nullptr, 0.0f);
    // The host answers with the address of its time info; copying it by value keeps each block's
    // answer as it stood in that block.
    seen->blocks.push_back(*reinterpret_cast<const vst2::VstTimeInfo*>(answer));
    for (int c = 0; c < 2; ++c) std::memset(outputs[c], 0, sizeof(float) * frames);
}

vst2::AEffect* fakeEntry(vst2::HostCallback host) {
    seen->host = host;
    // Reset on each entry because one test starts a fresh session for each tempo.
    fakeEffect = vst2::AEffect{};
    fakeEffect.dispatcher = fakeDispatcher;
    fakeEffect.processReplacing = fakeProcess;
    fakeEffect.numOutputs = 2;
    return &fakeEffect;
}

class HostSessionTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        seen = &record;
        // The reserve keeps the pushes made during rendering from reallocating for the first 64
        // blocks.
        record.blocks.reserve(64);
    }
    void TearDown() override {
        // stop comes before seen is cleared because any dispatcher call that stop makes
        // dereferences seen.
        session.stop();
        seen = nullptr;
    }
    void render(int blocks) {
        session.schedule({}, int64_t{kBlock} * blocks);
        while (session.renderBlock()) {
        }
    }
    // Seconds per block times beats per second: at 120 BPM this is 256 / 44100 * 2, about 0.01161
    // beats.
    static double beatsPerBlock(double tempo) { return kBlock / double{kRate} * tempo / 60.0; }

    Seen record;
    tools::HostSession session;
};

// The flags every answer carries, whether the transport plays or not.
constexpr int32_t kAlwaysValid =
    vst2::kVstTempoValid | vst2::kVstPpqPosValid | vst2::kVstTimeSigValid | vst2::kVstBarsValid;

TEST_F(HostSessionTransportTest, UntouchedTransportStandsAt120) {
    ASSERT_TRUE(session.start(fakeEntry, kRate, kBlock));
    render(3);
    ASSERT_EQ(record.blocks.size(), 3u);
    for (int b = 0; b < 3; ++b) {
        const vst2::VstTimeInfo& info = record.blocks[b];
        EXPECT_EQ(info.flags, kAlwaysValid) << b;
        EXPECT_EQ(info.tempo, 120.0);
        // Without startAt the position stays at 0 while samplePos still advances by a block each
        // time.
        EXPECT_EQ(info.ppqPos, 0.0);
        EXPECT_EQ(info.samplePos, double{kBlock} * b);
        EXPECT_EQ(info.sampleRate, double{kRate});
        EXPECT_EQ(info.timeSigNumerator, 4);
        EXPECT_EQ(info.timeSigDenominator, 4);
    }
}

// Block by block: whether it plays, whether it changed, and its position.
TEST_F(HostSessionTransportTest, PlayingTransportAdvancesItsPositionByBlock) {
    for (const double tempo : {120.0, 100.0}) {
        SCOPED_TRACE(tempo);
        record.blocks.clear();
        tools::HostSession run;
        ASSERT_TRUE(run.start(fakeEntry, kRate, kBlock));
        run.transport().setTempo(tempo);
        // Playing starts in block 2 at beat 1.0 and stops in block 5, which stands at 9.5. Both of
        // those blocks carry kVstTransportChanged, and blocks 3 and 4 advance by one block's worth
        // of beats each.
        run.transport().startAt(2, 1.0);
        run.transport().stopAt(5, 9.5);
        run.schedule({}, int64_t{kBlock} * 7);
        while (run.renderBlock()) {
        }
        const double step = beatsPerBlock(tempo);
        const struct {
            bool playing, changed;
            double ppq;
        } expected[] = {
            {false, false, 0.0},       {false, false, 0.0},           {true, true, 1.0},
            {true, false, 1.0 + step}, {true, false, 1.0 + 2 * step}, {false, true, 9.5},
            {false, false, 9.5},
        };
        ASSERT_EQ(record.blocks.size(), 7u);
        for (int b = 0; b < 7; ++b) {
            const vst2::VstTimeInfo& info = record.blocks[b];
            const int32_t flags = kAlwaysValid |
                                  (expected[b].playing ? vst2::kVstTransportPlaying : 0) |
                                  (expected[b].changed ? vst2::kVstTransportChanged : 0);
            EXPECT_EQ(info.flags, flags) << b;
            EXPECT_NEAR(info.ppqPos, expected[b].ppq, 1e-9) << b;
            // In 4/4 a bar is 4 beats, so beat 9.5 lies in the bar that starts at 8, and every
            // earlier position lies in the bar starting at 0.
            EXPECT_EQ(info.barStartPos, expected[b].ppq < 4.0 ? 0.0 : 8.0) << b;
            EXPECT_EQ(info.tempo, tempo);
        }
        run.stop();
    }
}

TEST_F(HostSessionTransportTest, ScheduleRunsTheTransportAgainFromItsFirstChange) {
    ASSERT_TRUE(session.start(fakeEntry, kRate, kBlock));
    session.transport().startAt(0, 0.0);
    render(2);
    // The second schedule restarts the transport from its first change, so block 2 repeats block
    // 0: changed, and at beat 0.
    render(2);
    ASSERT_EQ(record.blocks.size(), 4u);
    EXPECT_NE(record.blocks[2].flags & vst2::kVstTransportChanged, 0);
    EXPECT_EQ(record.blocks[2].ppqPos, 0.0);
    EXPECT_NEAR(record.blocks[3].ppqPos, beatsPerBlock(120.0), 1e-9);
}

TEST_F(HostSessionTransportTest, ProjectIsSetBeforeTheFirstResume) {
    const std::vector<uint8_t> project{9, 8, 7};
    ASSERT_TRUE(session.start(fakeEntry, kRate, kBlock, project));
    EXPECT_EQ(record.chunkSet, project);
    // The index of the first call with this opcode, or -1 when it never came.
    const auto at = [&](int32_t opcode) {
        for (size_t i = 0; i < record.opcodes.size(); ++i) {
            if (record.opcodes[i] == opcode) return static_cast<int>(i);
        }
        return -1;
    };
    // The project chunk must reach the plug-in after effOpen and before the first effMainsChanged.
    EXPECT_LT(at(vst2::effOpen), at(vst2::effSetChunk));
    EXPECT_LT(at(vst2::effSetChunk), at(vst2::effMainsChanged));
    EXPECT_EQ(session.saveProject(), record.bank);
    record.chunkSet.clear();
    EXPECT_TRUE(session.restoreProject(record.bank));
    EXPECT_EQ(record.chunkSet, record.bank);
}

}  // namespace
