// The audio graph: the blocks in their order, tags, orders and kinds, every
// connection within the patch bay's capacity, the output buses on the host's
// channels as negotiated, the send routes of pads and slices, the send units'
// own connections, and block sizes that size no bus beyond one slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

#include "framework/engine/buses/audio_patch_bay.h"
#include "framework/engine/buses/in_buffer2.h"
#include "framework/engine/settings/syn_glo_ins.h"
#include "instrument/graph/graph_tables.h"
#include "opened_instrument.h"
#include "sound/processors/part_id.h"

namespace {

using graph_test::OpenedInstrument;
using namespace graph_tables;

class AudioGraphTest : public OpenedInstrument {
protected:
    const RegisteredBlock& block(int row) {
        const RegisteredBlock* b = instrument->registeredBlocks().at(instrument->graphBlock(row));
        EXPECT_NE(b, nullptr) << "row " << row;
        static RegisteredBlock none;
        return b != nullptr ? *b : none;
    }
    // The host channel a bus's first channel writes, -1 for none of them.
    int hostChannelOf(const InBuffer2_c& bus, int channel = 0) {
        for (size_t c = 0; c < outputs->pointers.size(); ++c) {
            if (bus.getChannel(channel) == outputs->pointers[c]) return static_cast<int>(c);
        }
        return -1;
    }
};

struct BlockRow {
    int first;
    int last;
    const char tag[5];
    int order;  // of the first row; rows of a run count up by orderStep
    int orderStep;
    int members;
    int kind;
};

constexpr BlockRow kRows[] = {
    {1, 1, "SYG2", 0, 0, 1, 0},      {2, 2, "SYH2", 0, 0, 1, 2},
    {3, 3, "TMM1", 0, 0, 1, 0},      {4, 4, "SKG2", 0, 0, 1, 2},
    {5, 5, "TM04", 0, 0, 1, 0},      {6, 11, "TS00", 0, 1, 1, 2},
    {12, 12, "iPX0", 0, 0, 21, 1},   {13, 13, "ME09", 0, 0, 64, 0},
    {14, 15, "ME04", 0, 1, 64, 0},   {16, 16, "GS00", 0, 0, 64, 0},
    {17, 17, "VP03", 0, 0, 64, 0},   {18, 18, "VFS0", 0, 0, 64, 0},
    {19, 19, "VPHU", 0, 0, 64, 0},   {20, 20, "VD01", 0, 0, 64, 0},
    {21, 21, "VC01", 0, 0, 64, 0},   {22, 24, "ML02", 0, 1, 64, 0},
    {25, 26, "GD01", 0, 1, 64, 0},   {27, 27, "GD04", 0, 0, 64, 0},
    {28, 28, "GD05", 0, 0, 64, 0},   {29, 29, "GD02", 0, 0, 64, 0},
    {30, 31, "GD03", 0, 1, 64, 0},   {32, 32, "GDC1", 0, 0, 64, 0},
    {33, 33, "GP02", 0, 0, 64, 0},   {34, 34, "GP01", 0, 0, 64, 0},
    {35, 35, "GOS0", 0, 0, 64, 0},   {36, 36, "GDS1", 0, 0, 64, 0},
    {37, 38, "ME06", 0, 1, 64, 0},   {39, 39, "VXM0", 1, 0, 64, 0},
    {40, 40, "VEQ3", 0, 0, 435, 0},  {41, 43, "VD02", 0, 1, 435, 0},
    {44, 46, "VDP1", 0, 1, 435, 0},  {47, 49, "VFL1", 0, 1, 435, 0},
    {50, 52, "VGF1", 0, 1, 435, 0},  {53, 55, "VR01", 0, 1, 435, 0},
    {56, 58, "VGT1", 0, 1, 435, 0},  {59, 61, "VWW1", 0, 1, 435, 0},
    {62, 64, "VCP0", 0, 1, 435, 0},  {65, 67, "VCX1", 0, 1, 435, 0},
    {68, 70, "VGV1", 0, 1, 435, 0},  {71, 73, "ML02", 3, 1, 435, 0},
    {74, 74, "VEQ3", 1, 0, 21, 1},   {102, 102, "VGV1", 3, 0, 21, 1},
    {103, 105, "ML02", 6, 1, 21, 1},
};

TEST_F(AudioGraphTest, BlocksInTheirOrderWithTagsOrdersAndKinds) {
    open();
    for (const BlockRow& r : kRows) {
        for (int row = r.first; row <= r.last; ++row) {
            const RegisteredBlock& b = block(row);
            EXPECT_EQ(b.tag, partIdOf(r.tag)) << "row " << row;
            EXPECT_EQ(b.order, r.order + (row - r.first) * r.orderStep) << "row " << row;
            EXPECT_EQ(b.count, r.members) << "row " << row;
            EXPECT_EQ(b.kind, r.kind) << "row " << row;
        }
    }
    // Send effects 75..101: slot by slot, the nine kinds of each slot.
    const char* kinds[9] = {"VD02", "VDP1", "VFL1", "VGF1", "VR01", "VGT1", "VWW1", "VCP0", "VCX1"};
    for (int slot = 0; slot < 3; ++slot) {
        for (int kind = 0; kind < 9; ++kind) {
            const RegisteredBlock& b = block(75 + 9 * slot + kind);
            char tag[5] = {};
            std::copy(kinds[kind], kinds[kind] + 4, tag);
            EXPECT_EQ(b.tag, partIdOf(reinterpret_cast<const char(&)[5]>(tag)));
            EXPECT_EQ(b.order, 3 + slot);
            EXPECT_EQ(b.kind, 1);
        }
    }
    // Registration order is the chunk order: each row after the one before.
    int previous = -1;
    for (int row = 1; row <= kBlockRows; ++row) {
        EXPECT_GT(instrument->graphBlock(row), previous) << "row " << row;
        previous = instrument->graphBlock(row);
    }
}

// The patch bay refuses a connection past its capacity without a word: every
// build's connections fit, those of the build with the most output buses too.
TEST_F(AudioGraphTest, EveryBuildsConnectionsFitThePatchBay) {
    for (const auto& [stereo, mono] : {std::pair{8, 8}, std::pair{32, 0}, std::pair{8, 20}}) {
        openWithoutABlock(stereo, mono);
        AudioPatchBay_c& bay = instrument->patchBay();
        for (const auto list : {AudioPatchBay_c::kFixedList, AudioPatchBay_c::kConditionalList})
            EXPECT_LT(bay.count(list), bay.capacity(list)) << stereo << " + " << mono;
        instrument.reset();
    }
}

struct OutputCase {
    int stereo;  // the build's
    int mono;
    int negotiatedStereo;
    int negotiatedMono;
    int bus;      // index into the output buses (stereo first)
    int channel;  // host channel of the bus's first channel, -1 discarded
};

class OutputBusTest : public AudioGraphTest, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputBusTest, BusWritesItsHostChannel) {
    const OutputCase& c = GetParam();
    open(c.stereo, c.mono);
    instrument->negotiate(c.negotiatedStereo, c.negotiatedMono);
    outputs = std::make_unique<graph_test::HostOutputs>(2 * c.negotiatedStereo + c.negotiatedMono);
    renderBlock(64);
    const InBuffer2_c& bus = instrument->outputBuses()[c.bus];
    EXPECT_EQ(hostChannelOf(bus), c.channel);
    if (c.bus < c.stereo && c.channel >= 0) {
        EXPECT_EQ(hostChannelOf(bus, 1), c.channel + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Builds, OutputBusTest,
                         ::testing::Values(OutputCase{8, 8, 8, 8, 7, 14},
                                           OutputCase{8, 8, 8, 8, 8, 16},
                                           OutputCase{8, 20, 8, 20, 27, 35},
                                           // the host took 3 stereo and 8 mono channels
                                           OutputCase{8, 8, 3, 8, 8, 6},
                                           OutputCase{8, 8, 3, 8, 3, -1},
                                           OutputCase{8, 8, 3, 8, 7, -1}));

// A host that leaves stereo pair 3 (channels 6 and 7) unconnected.
intptr_t pairThreeUnconnected(vst2::AEffect* effect, int32_t opcode, int32_t index, intptr_t value,
                              void* ptr, float opt) {
    if (opcode == vst2::audioMasterPinConnected) return index == 6 || index == 7 ? 1 : 0;
    return graph_test::quietHost(effect, opcode, index, value, ptr, opt);
}

TEST_F(AudioGraphTest, ASoundOnAnOutputTheHostLeftOutRendersToTheFirstAndKeepsItsSelection) {
    host = &pairThreeUnconnected;
    open();
    instrument->partSettings().setValue(0, SynGloIns_c::kOutputSelection, 3);
    instrument->patchRouteProgram(0);
    EXPECT_EQ(instrument->soundInstrument(0)->outputBusAt(0), &instrument->outputBuses()[3]);
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> bank(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    ASSERT_GT(instrument->setChunk(bank.data(), size, false), 0);
    renderBlock(256);
    EXPECT_EQ(instrument->stereoOutputCount(), 3);
    EXPECT_EQ(instrument->partSettings().getValue(0, SynGloIns_c::kOutputSelection), 3);
    EXPECT_EQ(instrument->soundInstrument(0)->outputBusAt(0), &instrument->outputBuses()[0]);
    instrument->patchRouteProgram(0);
    EXPECT_EQ(instrument->soundInstrument(0)->outputBusAt(0), &instrument->outputBuses()[0]);
    // The host connects every output again: the selection is in force.
    instrument->negotiate(8, 8);
    instrument->patchRouteProgram(0);
    EXPECT_EQ(instrument->soundInstrument(0)->outputBusAt(0), &instrument->outputBuses()[3]);
}

TEST_F(AudioGraphTest, SendRoutesStayInTheSoundsGroup) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kSend1Route, 2);
    sounds().setValue(243, VintrelGloIns_c::kSend1Route, 2);
    instrument->patchRouteProgram(0);
    instrument->patchRouteProgram(243);
    EXPECT_EQ(instrument->soundInstrument(0)->outputBusAt(1), &instrument->sendBus(2));
    EXPECT_EQ(instrument->soundInstrument(243)->outputBusAt(1), &instrument->sendBus(14));
    // Slices of loop 0 use buses 3..5, pads 0..2.
    for (int v = 0; v < 3; ++v) {
        sounds().setValue(51, VintrelGloIns_c::kSend2Route, v);
        sounds().setValue(47, VintrelGloIns_c::kSend2Route, v);
        instrument->patchRouteProgram(51);
        instrument->patchRouteProgram(47);
        EXPECT_EQ(instrument->soundInstrument(51)->outputBusAt(2), &instrument->sendBus(3 + v));
        EXPECT_EQ(instrument->soundInstrument(47)->outputBusAt(2), &instrument->sendBus(v));
    }
}

TEST_F(AudioGraphTest, SendUnitWorksOnItsOwnBusOnly) {
    open();
    VintrelFxSend_c* unit = instrument->sendUnit(7);
    EXPECT_EQ(unit->inputBusAt(0), &instrument->sendBus(7));
    for (int slot = 0; slot < 3; ++slot) {
        for (int kind = 0; kind < 9; ++kind) {
            VariatorInst_c* e = unit->slots().effect(slot, kind);
            EXPECT_EQ(e->getInputBus(), &instrument->sendBus(7));
            EXPECT_EQ(e->selectOutputBus(true), &instrument->sendBus(7));
        }
    }
    EXPECT_EQ(unit->equaliser().selectOutputBus(true), &instrument->sendBus(7));
    EXPECT_EQ(unit->outputBusAt(0), &instrument->outputBuses()[0]);
}

// Blocks render in slices of one bus's frames whatever block size the host
// names, so no bus follows it: an absurd size costs no memory, and a long
// block still renders, slice by slice.
class AudioGraphBlockSizeTest : public AudioGraphTest,
                                public testing::WithParamInterface<int32_t> {};

TEST_P(AudioGraphBlockSizeTest, BlockSizesSizeNothingBeyondOneSliceAndLongBlocksRenderInSlices) {
    open();
    sounds().setValue(0, VintrelGloIns_c::kGeneratorType, 2);  // "Kick 1": no sample needed
    instrument->setBlockSize(GetParam());
    for (int n = 0; n < Vintrel_c::kSendUnitCount; ++n) {
        EXPECT_EQ(instrument->sendBus(n).getCapacity(), kBusFrames);
    }
    for (int i = 0; i < Vintrel_c::kVoiceBusCount; ++i) {
        EXPECT_EQ(instrument->voiceBus(i).getCapacity(), kBusFrames);
    }
    EXPECT_LE(instrument->getRenderBlockSize(), kBusFrames);
    EXPECT_FALSE(instrument->loading());

    const int readyBefore = instrument->readyBlocks;
    noteOn(0, 35);
    renderBlock(1024);
    EXPECT_EQ(instrument->readyBlocks - readyBefore, 1024 / kBusFrames);
    // The kick sounds through all four slices, and nothing but finite samples.
    for (int start = 0; start < 1024; start += kBusFrames) {
        float peak = 0.0f;
        for (int i = start; i < start + kBusFrames; ++i) {
            ASSERT_TRUE(std::isfinite(outputs->data[0][i])) << "frame " << i;
            peak = std::max(peak, std::fabs(outputs->data[0][i]));
        }
        EXPECT_GT(peak, 0.001f) << "slice from frame " << start;
    }
}

INSTANTIATE_TEST_SUITE_P(HostBlockSizes, AudioGraphBlockSizeTest,
                         testing::Values(int32_t{1} << 24, INT32_MAX, 512));

TEST_F(AudioGraphTest, BlockSizeChangesBesideRunningBlocksKeepEveryBusAtOneSlice) {
    open();
    std::atomic<bool> stop{false};
    std::thread audio([&] {
        AudioThreadScope audioThread;
        while (!stop.load()) {
            // A note now and then keeps the send buses written.
            noteOn(0, 35);
            renderBlock(1024);
        }
    });
    for (int i = 0; i < 20; ++i) instrument->setBlockSize(i % 2 == 0 ? 512 : 1 << 24);
    stop.store(true);
    audio.join();
    EXPECT_EQ(instrument->sendBus(0).getCapacity(), kBusFrames);
    EXPECT_FALSE(instrument->loading());
}

}  // namespace
