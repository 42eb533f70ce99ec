// Bank chunks through the plug-in object: the whole bank saved, loaded and
// saved again byte for byte, the block order of a chunk, partial ranges and
// offsets, the limits of the writer, the reader's handling of blocks it
// cannot or must not read, and chunks refused before they cost any state.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/host/bank_test_support.h"
#include "tests/framework/engine/chunks/chunk_damage.h"

namespace {

using bank_test::BankSynth;
using bank_test::blockHeads;
using bank_test::ChunkBytes;
using bank_test::RecordingPresenter;
using bank_test::saveWholeBank;

class SynthChunksTest : public ::testing::Test {
protected:
    vintrel::testing::SettingsSandbox sandbox;
    RecordingPresenter presenter;
    // Boxes go through the idle path, which only the tests run.
    BankSynth synth{&bank_test::idleSupplyingHost};
};

TEST_F(SynthChunksTest, WholeBankSavedLoadedAndSavedAgainIsByteIdentical) {
    synth.moveEveryValue();
    const std::vector<uint8_t> first = saveWholeBank(synth);
    ASSERT_FALSE(first.empty());

    BankSynth other;
    ASSERT_EQ(other.setChunk(const_cast<uint8_t*>(first.data()), static_cast<int32_t>(first.size()),
                             false),
              static_cast<int32_t>(first.size()));
    EXPECT_TRUE(presenter.errors.empty());
    const std::vector<uint8_t> second = saveWholeBank(other);
    EXPECT_EQ(second, first);
    EXPECT_EQ(other.scrambledSet()->getValue(300, 2), 300 % 50 - 25);
    EXPECT_EQ(other.sendSet()->getValue(20, 2), 60);
    EXPECT_EQ(other.singleSet()->getValue(0, 1), 77);
    EXPECT_EQ(other.partSettings().getParaSet()->getValue(34, SynGloIns_c::kChannel), 0);
    EXPECT_EQ(other.partSettings().getParaSet()->getValue(35, SynGloIns_c::kChannel), 1);
}

TEST_F(SynthChunksTest, BankStartsWithTheGlobalsThenOneSettingsBlockPerPart) {
    const std::vector<uint8_t> chunk = saveWholeBank(synth);
    ASSERT_GE(chunk.size(), 4u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(chunk.data()), 4), "0GYS");
    const std::vector<ChunkBlockHeader> heads = blockHeads(chunk);
    ASSERT_GT(heads.size(), 436u);
    EXPECT_EQ(heads[0].tag, chunkTag("SYG0"));
    for (int i = 0; i < 435; ++i) {
        EXPECT_EQ(heads[1 + i].tag, chunkTag("SYG1")) << i;
        EXPECT_EQ(heads[1 + i].order, i);
    }
    // Then the single-slot block, the tuning, 435 programs and 21 fx programs.
    EXPECT_EQ(heads[436].tag, chunkTag("TST0"));
    EXPECT_EQ(heads[436].order, 9);
    EXPECT_EQ(heads[437].tag, chunkTag("TUN0"));
    ASSERT_EQ(heads.size(), 438u + 435u + 21u);
    EXPECT_EQ(heads[438].tag, chunkTag("PROG"));
    EXPECT_EQ(heads[438 + 434].order, 434);
    EXPECT_EQ(heads[438 + 435].tag, chunkTag("FXPG"));
    EXPECT_EQ(heads.back().order, 20);
}

TEST_F(SynthChunksTest, ProgramsWithoutContentLeaveGapsInTheProgramOrders) {
    synth.unused = {1, 2};
    const std::vector<ChunkBlockHeader> heads = blockHeads(saveWholeBank(synth));
    std::vector<int> orders;
    for (const ChunkBlockHeader& head : heads) {
        if (head.tag == chunkTag("PROG") && head.order < 4) orders.push_back(head.order);
    }
    EXPECT_EQ(orders, (std::vector<int>{0, 3}));
}

TEST_F(SynthChunksTest, PartialRangeWritesOrdersFromZero) {
    const uint8_t* out = nullptr;
    const int size = synth.saveBankChunk(&out, 51, 53, 0, -1, false, false, false);
    ASSERT_GT(size, 0);
    const std::vector<ChunkBlockHeader> heads = blockHeads(std::vector<uint8_t>(out, out + size));
    ASSERT_EQ(heads.size(), 6u);
    const int32_t tags[] = {chunkTag("SYG1"), chunkTag("SYG1"), chunkTag("SYG1"),
                            chunkTag("PROG"), chunkTag("PROG"), chunkTag("PROG")};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(heads[i].tag, tags[i]);
        EXPECT_EQ(heads[i].order, i % 3);
    }
}

TEST_F(SynthChunksTest, ProgramBlockReadWithPartOffsetFillsTheOffsetProgram) {
    synth.soundSet()->setValue(0, 1, 42);
    const uint8_t* blob = nullptr;
    const int length = synth.getPartProgramData(0, &blob);
    ASSERT_GT(length, 0);
    ChunkBytes chunk;
    chunk.word(chunkTag("PROG")).word(length + 12).word(3).bytes(blob, length);
    std::vector<uint8_t> copy = chunk.raw();
    EXPECT_EQ(synth.loadBankChunk(copy.data(), chunk.size(), 51, 0, false), chunk.size());
    EXPECT_EQ(synth.soundSet()->getValue(54, 1), 42);
    const uint8_t* stored = nullptr;
    EXPECT_GT(synth.getPartProgramData(54, &stored), 0);
}

// A subclass's half of a selection (an instrument's editor state) runs; it
// may refuse a part.
class SelectingSynth : public BankSynth {
public:
    using BankSynth::BankSynth;
    void setCurrentPart(int part) override {
        selected.push_back(part);
        if (part != refused) BankSynth::setCurrentPart(part);
    }
    std::vector<int> selected;
    int refused = -1;
};

std::vector<int> editedParts(Synth& synth) {
    std::vector<int> parts;
    for (int i = 0; i < synth.counts().partCount; ++i)
        if (synth.partSettings().getValue(i, SynGloIns_c::kEdited) != 0) parts.push_back(i);
    return parts;
}

// After a load the part "Edit Ins" names is selected as every part is; then
// "Edit Ins" and the "Edited" flags the blocks brought name the current part
// alone: after a bank saved while "Edit Ins" and the flags named different
// parts, one whose part the selection refuses, and the settings blocks of a
// range (as a kit file holds them) that mark another part than the current.
TEST_F(SynthChunksTest, ALoadSelectsThePartEditInsNamesAndMarksTheCurrentPartAlone) {
    BankSynth source;
    source.partSettings().getParaSet()->setValue(0, SynGloIns_c::kEdited, 1);
    source.synthSettings().getParaSet()->setValue(0, SynGlo_c::kEditIns, 7);
    const std::vector<uint8_t> bank = saveWholeBank(source);
    SelectingSynth marking;
    marking.setCurrentPart(5);
    const uint8_t* out = nullptr;
    const int size = marking.saveBankChunk(&out, 0, 9, 0, -1, false, false, false);
    ASSERT_GT(size, 0);
    const std::vector<uint8_t> range(out, out + size);
    struct Case {
        const char* what;
        const std::vector<uint8_t>& bytes;
        bool whole;
        int refused;
        int named;   // by "Edit Ins"
        int edited;  // current, in "Edit Ins" and marked
    };
    const Case cases[] = {
        {"a bank", bank, true, -1, 7, 7},
        {"a bank naming a refused part", bank, true, 7, 7, 3},
        {"a range's settings blocks", range, false, -1, 3, 3},
    };
    for (const Case& c : cases) {
        SelectingSynth synth;
        synth.setCurrentPart(3);
        synth.refused = c.refused;
        synth.selected.clear();
        std::vector<uint8_t> bytes = c.bytes;
        const auto length = static_cast<int32_t>(bytes.size());
        ASSERT_EQ(c.whole ? synth.setChunk(bytes.data(), length, false)
                          : synth.loadBankChunk(bytes.data(), length, 0, 0, false),
                  length)
            << c.what;
        EXPECT_EQ(synth.selected, std::vector<int>{c.named}) << c.what;
        EXPECT_EQ(synth.getCurrentPart(), c.edited) << c.what;
        EXPECT_EQ(synth.synthSettings().getValue(0, SynGlo_c::kEditIns), c.edited) << c.what;
        EXPECT_EQ(editedParts(synth), std::vector<int>{c.edited}) << c.what;
    }
}

TEST_F(SynthChunksTest, UnknownTagShowsOneBoxAndKeepsTheBlocksBeforeIt) {
    synth.synthSettings().getParaSet()->setValue(0, SynGlo_c::kEditIns, 0);
    ChunkBytes chunk;
    chunk.block("SYG1", 4, {100, 9})
        .block("ABCD", 3, {1, 2})
        .block("SYG1", 5, {100, 9})
        .block("WXYZ", 1);
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 0, 0, false), chunk.size());
    synth.idleTick();
    ASSERT_EQ(presenter.errors.size(), 1u);
    EXPECT_EQ(presenter.errors[0], "Bank Load Error|format mismatch ABCD Order 3 Size 20");
    EXPECT_EQ(synth.partSettings().getParaSet()->getValue(4, SynGloIns_c::kProgram), 9);
    EXPECT_EQ(synth.partSettings().getParaSet()->getValue(5, SynGloIns_c::kProgram), 0);
}

// A box left open inside the host's setChunk would hold rendering off until
// the user closes it.
TEST_F(SynthChunksTest, BankLoadErrorIsShownByTheIdlePathAfterTheLoad) {
    std::vector<uint8_t> chunk = saveWholeBank(synth);
    ChunkBytes unknown;
    unknown.block("ABCD", 3, {1, 2});
    chunk.insert(chunk.end(), unknown.raw().begin(), unknown.raw().end());
    EXPECT_EQ(synth.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), false),
              static_cast<int32_t>(chunk.size()));
    EXPECT_TRUE(presenter.errors.empty());
    synth.idleTick();
    EXPECT_EQ(presenter.errors,
              std::vector<std::string>{"Bank Load Error|format mismatch ABCD Order 3 Size 20"});
}

// The reader applies blocks up to the first it cannot use; when that is the
// very first, the chunk is refused before the state is reset, so a damaged
// project chunk costs the instance nothing.
TEST_F(SynthChunksTest, ChunkWhoseFirstBlockIsDamagedIsRefusedAndKeepsTheState) {
    auto firstBlockOfSize = [](int32_t size) {
        ChunkBytes chunk;
        chunk.block("SYG1", 2, {100, 8}, size).block("SYG1", 3, {100, 9});
        return chunk.raw();
    };
    ChunkBytes unknownFirst;
    unknownFirst.block("ABCD", 0, {1}).block("SYG1", 3, {100, 9});
    std::vector<uint8_t> cutHead = firstBlockOfSize(20);
    cutHead.resize(8);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"size 5", firstBlockOfSize(5)},
        {"size 0", firstBlockOfSize(0)},
        {"size past the end", firstBlockOfSize(4000)},
        {"negative size", firstBlockOfSize(-16)},
        {"unknown tag", unknownFirst.raw()},
        {"four bytes", {0x12, 0x34, 0x56, 0x78}},
        {"three bytes", {1, 2, 3}},
        {"head cut short", cutHead},
        {"nothing", {}},
    };
    ParaSet_c* perPart = synth.partSettings().getParaSet();
    for (const Case& c : cases) {
        perPart->setValue(3, SynGloIns_c::kProgram, 5);
        synth.soundSet()->setValue(3, 1, 42);
        synth.synthSettings().getParaSet()->setValue(0, SynGlo_c::kEditIns, 12);
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_EQ(synth.setChunk(bytes.data(), static_cast<int32_t>(bytes.size()), false), 0)
            << c.what;
        EXPECT_EQ(synth.loadBankChunk(bytes.data(), static_cast<int>(bytes.size()), 0, 0, false), 0)
            << c.what;
        EXPECT_EQ(perPart->getValue(3, SynGloIns_c::kProgram), 5) << c.what;
        EXPECT_EQ(synth.soundSet()->getValue(3, 1), 42) << c.what;
        EXPECT_EQ(synth.getCurrentPart(), 0) << c.what;
    }
    synth.idleTick();
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(SynthChunksTest, ValidBankFollowedByTrailingBytesOrAnUnknownBlockIsApplied) {
    synth.soundSet()->setValue(3, 1, 42);
    const std::vector<uint8_t> bank = saveWholeBank(synth);
    ChunkBytes unknown;
    unknown.block("ABCD", 3, {1, 2});
    const std::vector<uint8_t> tails[] = {
        {0xff, 0x01, 0x02}, std::vector<uint8_t>(40, 0xee), unknown.raw()};
    for (const std::vector<uint8_t>& tail : tails) {
        std::vector<uint8_t> chunk = bank;
        chunk.insert(chunk.end(), tail.begin(), tail.end());
        synth.soundSet()->setValue(3, 1, 7);
        EXPECT_EQ(synth.setChunk(chunk.data(), static_cast<int32_t>(chunk.size()), false),
                  static_cast<int32_t>(chunk.size()));
        EXPECT_EQ(synth.soundSet()->getValue(3, 1), 42);
    }
}

// A large order behind a non-zero offset must not wrap around into a
// program or slot the block never named.
TEST_F(SynthChunksTest, OrderPastTheProgramsBehindAnOffsetIsPassedOver) {
    ParaSet_c* perPart = synth.partSettings().getParaSet();
    perPart->setValue(0, SynGloIns_c::kProgram, 3);
    synth.soundSet()->setValue(0, 1, 42);
    ChunkBytes blob;
    blob.block("TST0", 0, {100, 11});
    ChunkBytes chunk;
    chunk.block("SYG1", INT_MAX, {100, 9});
    chunk.word(chunkTag("PROG")).word(blob.size() + 12).word(INT_MAX);
    chunk.bytes(blob.data(), static_cast<size_t>(blob.size()));
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 51, 0, false), chunk.size());
    EXPECT_EQ(perPart->getValue(0, SynGloIns_c::kProgram), 3);
    EXPECT_EQ(synth.soundSet()->getValue(0, 1), 42);
}

TEST_F(SynthChunksTest, MidiBlockIsPassedOverAndEqualRecordsBothReadTheirBlock) {
    TestPart twin;
    int index = -1;
    synth.registerBlock(&index, &twin, 9, 1, kBlockSingleSlot);
    ChunkBytes chunk;
    chunk.block("MID1", 0, {1, 2, 3}).block("TST0", 9, {100, 33});
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 0, 0, false), chunk.size());
    EXPECT_TRUE(presenter.errors.empty());
    EXPECT_EQ(synth.singleSet()->getValue(0, 1), 33);
    EXPECT_EQ(twin.getParaSet()->getValue(0, 1), 33);
}

// A block that is too short, not whole words or runs past the end is a
// chunk cut short or damaged: applying the blocks before it would lose every
// sound after it, so the whole chunk is refused before anything changes.
TEST_F(SynthChunksTest, BlockOfImpossibleSizeRefusesTheWholeChunk) {
    const struct {
        const char* what;
        int32_t size;
    } cases[] = {
        {"size 0", 0},          {"below the head", 8}, {"not whole words", 18},
        {"past the end", 4000}, {"negative", -16},
    };
    ParaSet_c* perPart = synth.partSettings().getParaSet();
    for (const auto& c : cases) {
        perPart->resetAllSlots();
        perPart->setValue(1, SynGloIns_c::kProgram, 5);
        ChunkBytes chunk;
        chunk.block("SYG1", 1, {100, 7}).block("SYG1", 2, {100, 8, 0}, c.size);
        chunk.block("SYG1", 3, {100, 9});
        EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 0, 0, false), 0) << c.what;
        std::vector<uint8_t> bytes = chunk.raw();
        EXPECT_EQ(synth.setChunk(bytes.data(), chunk.size(), false), 0) << c.what;
        EXPECT_EQ(perPart->getValue(1, SynGloIns_c::kProgram), 5) << c.what;
        EXPECT_EQ(perPart->getValue(2, SynGloIns_c::kProgram), 0) << c.what;
    }
    synth.idleTick();
    EXPECT_TRUE(presenter.errors.empty());
}

// A host that stored a chunk cut short (a full disk, a crash while saving),
// or one damaged inside a program, reopens its project with every sound the
// instance had rather than with the sounds after the damage lost.
TEST_F(SynthChunksTest, ChunkCutShortOrDamagedInsideAProgramIsRefusedAndKeepsTheBank) {
    synth.moveEveryValue();
    const std::vector<uint8_t> bank = saveWholeBank(synth);
    ASSERT_FALSE(bank.empty());
    const std::vector<chunk_damage::DamagedBank> cases = chunk_damage::damagedBanks(bank);
    ASSERT_FALSE(cases.empty());
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_EQ(synth.setChunk(bytes.data(), static_cast<int32_t>(bytes.size()), false), 0)
            << c.what;
        EXPECT_TRUE(saveWholeBank(synth) == bank) << c.what;
    }
    synth.idleTick();
    EXPECT_TRUE(presenter.errors.empty());
}

// Reading the block into the set's last slot instead would overwrite a part
// the block never named.
TEST_F(SynthChunksTest, BlockWhoseSlotLiesOutsideItsSetIsSkipped) {
    ParaSet_c* perPart = synth.partSettings().getParaSet();
    perPart->setValue(434, SynGloIns_c::kProgram, 3);
    ChunkBytes chunk;
    chunk.block("SYG1", 435, {100, 9}).block("SYG1", 401, {100, 8});
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 34, 0, false), chunk.size());
    EXPECT_EQ(perPart->getValue(434, SynGloIns_c::kProgram), 3);
    EXPECT_EQ(perPart->getValue(0, SynGloIns_c::kProgram), 0);
    EXPECT_TRUE(presenter.errors.empty());

    synth.tuningTable().getParaSet()->resetAllSlots();
    const int before = synth.tuningTable().getParaSet()->getValue(0, 1);
    ChunkBytes tuning;
    tuning.block("TUN0", 1, {100, before + 1});
    EXPECT_EQ(synth.loadBankChunk(tuning.data(), tuning.size(), 0, 0, false), tuning.size());
    EXPECT_EQ(synth.tuningTable().getParaSet()->getValue(0, 1), before);
}

// Old banks carry the controller assignments; skipping single-slot sets
// passes them over.
TEST_F(SynthChunksTest, ControllerBlockIsReadIntoTheAssignments) {
    ChunkBytes chunk;
    chunk.block("ECS1", 0, {200, 0, 0, 4});
    ECS2_c& assignments = synth.controllerAssignments();
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 0, 0, true), chunk.size());
    EXPECT_EQ(assignments.getValue(0, ECS2_c::kActiveGroup), 1);
    EXPECT_EQ(synth.loadBankChunk(chunk.data(), chunk.size(), 0, 0, false), chunk.size());
    EXPECT_EQ(assignments.getValue(0, ECS2_c::kActiveGroup), 4);
}

TEST_F(SynthChunksTest, UnalignedBytesReadAsAlignedOnes) {
    std::vector<uint8_t> shifted(1, 0);
    ChunkBytes block;
    block.block("SYG1", 6, {100, 11});
    shifted.insert(shifted.end(), block.raw().begin(), block.raw().end());
    EXPECT_EQ(synth.loadBankChunk(shifted.data() + 1, block.size(), 0, 0, false), block.size());
    EXPECT_EQ(synth.partSettings().getParaSet()->getValue(6, SynGloIns_c::kProgram), 11);
}

// Single-slot blocks only: the 24-byte 'TST0' block, then 30 full tables of
// 32767 floats (131088 bytes each) and one of n floats (20 + 4n bytes): an
// estimate of 3932664 + 20 + 4n.
TEST_F(SynthChunksTest, EstimateOfTheBufferSizeMakesNoChunk) {
    struct Case {
        int elements;
        int answer;
    };
    const Case cases[] = {{16828, 3999996}, {16829, 0}};
    for (const Case& c : cases) {
        BankSynth engine;
        std::vector<std::unique_ptr<bank_test::TablePart>> tables;
        for (int t = 0; t < 31; ++t) {
            tables.push_back(std::make_unique<bank_test::TablePart>(t < 30 ? 32767 : c.elements));
            int index = -1;
            engine.registerBlock(&index, tables.back().get(), t, 1, kBlockSingleSlot);
        }
        const uint8_t* out = nullptr;
        EXPECT_EQ(engine.saveBankChunk(&out, 0, -1, 0, -1, false, true, false), c.answer)
            << c.elements;
        engine.close();
    }
}

// Hosts ask for the chunk at every save and autosave; the user hears once
// that the project holds no instrument.
TEST_F(SynthChunksTest, BankTooLargeForTheProjectIsReportedOnceThroughTheIdlePath) {
    std::vector<std::unique_ptr<bank_test::TablePart>> tables;
    for (int t = 0; t < 31; ++t) {
        tables.push_back(std::make_unique<bank_test::TablePart>(32767));
        int index = -1;
        synth.registerBlock(&index, tables.back().get(), t, 1, kBlockSingleSlot);
    }
    void* data = nullptr;
    EXPECT_EQ(synth.getChunk(&data, false), 0);
    EXPECT_EQ(synth.getChunk(&data, false), 0);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(presenter.errors.empty());
    synth.idleTick();
    ASSERT_EQ(presenter.errors.size(), 1u);
    EXPECT_EQ(presenter.errors[0].rfind("Save Error|The project did not store this instrument", 0),
              0u)
        << presenter.errors[0];
    synth.getChunk(&data, false);
    synth.idleTick();
    EXPECT_EQ(presenter.errors.size(), 1u);
    synth.close();
}

// A set that reports less than it writes: the writer must not trust the
// estimate with the buffer's end.
class UnderestimatingSet : public ParaSet_c {
public:
    using ParaSet_c::ParaSet_c;
    int getSlotDataSize(int) const override { return 16; }
};

class UnderestimatingPart : public Part_c {
public:
    int getPartId() const override { return 0x554E4430; }
    void defineParameters(ParaSet_c** shared, int programs) override {
        set_ = std::make_unique<UnderestimatingSet>(getPartId(), programs, 1);
        set_->getSlot(0)[0].defineFloatArray("Table", 32767);
        set_->replicateFirstSlot();
        *shared = set_.get();
        useParaSet(set_.get());
    }

private:
    std::unique_ptr<UnderestimatingSet> set_;
};

TEST_F(SynthChunksTest, WriterStopsAtTheBufferEndAndAnswersZero) {
    // 32 tables of 131080 bytes each outgrow the buffer; each claims 16.
    std::vector<UnderestimatingPart> big(32);
    for (int t = 0; t < 32; ++t) {
        int index = -1;
        synth.registerBlock(&index, &big[t], t, 1, kBlockSingleSlot);
    }
    const uint8_t* out = nullptr;
    EXPECT_EQ(synth.saveBankChunk(&out, 0, -1, 0, -1, false, true, false), 0);
    void* data = nullptr;
    EXPECT_EQ(synth.getChunk(&data, false), 0);
    synth.close();
}

TEST_F(SynthChunksTest, WholeBankLoadHoldsRenderingOffFromBeforeTheReset) {
    const std::vector<uint8_t> chunk = saveWholeBank(synth);
    synth.setSampleRate(44100.0f);
    synth.negotiateOutputs();
    ASSERT_TRUE(synth.updateReadyState());
    synth.setChunk(const_cast<uint8_t*>(chunk.data()), static_cast<int32_t>(chunk.size()), false);
    EXPECT_TRUE(synth.loadingAtReset);
    EXPECT_FALSE(synth.readyAtReset);
    EXPECT_FALSE(synth.loading());
    EXPECT_FALSE(synth.bankLoadInProgress());
}

TEST_F(SynthChunksTest, ProgramOnlyChunkIsTheCurrentPartsBlob) {
    synth.soundSet()->setValue(0, 1, 61);
    void* data = nullptr;
    const int32_t size = synth.getChunk(&data, true);
    ASSERT_GT(size, 0);
    std::vector<uint8_t> blob(static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    synth.soundSet()->setValue(0, 1, 5);
    synth.partSettings().getParaSet()->setValue(0, SynGloIns_c::kNotesOn, 3);
    EXPECT_EQ(synth.setChunk(blob.data(), size, true), size);
    EXPECT_EQ(synth.soundSet()->getValue(0, 1), 61);
    EXPECT_EQ(synth.partSettings().getParaSet()->getValue(0, SynGloIns_c::kNotesOn), 0);
}

}  // namespace
