// Program blobs through the plug-in object: storing a program slot, applying
// a blob back (blocks passed over, a block that ends the blob, the error sent
// to the idle path), handing blobs out, and the host's program change.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/engine/host/bank_test_support.h"

namespace {

using bank_test::BankSynth;
using bank_test::blockHeads;
using bank_test::ChunkBytes;
using bank_test::saveWholeBank;

// The synth talks to idleSupplyingHost. The presenter records any error shown to the user, which
// lets tests check that errors went to the idle path instead.
class SynthProgramsTest : public ::testing::Test {
protected:
    // The blob of 'TST0' order 0 ("Version", "Level" := level).
    static ChunkBytes soundBlock(int level) {
        ChunkBytes bytes;
        bytes.block("TST0", 0, {100, level});
        return bytes;
    }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    BankSynth synth{&bank_test::idleSupplyingHost};
};

// A stored part program holds one block per set of that kind: 'TST0' order 0, then 'ZBX0' order 1.
TEST_F(SynthProgramsTest, BlobHoldsOneBlockPerSetOfItsKindInRegistrationOrder) {
    const uint8_t* blob = nullptr;
    const int length = synth.getPartProgramData(7, &blob);
    ASSERT_GT(length, 0);
    const std::vector<ChunkBlockHeader> heads =
        blockHeads(std::vector<uint8_t>(blob, blob + length));
    ASSERT_EQ(heads.size(), 2u);
    EXPECT_EQ(heads[0].tag, chunkTag("TST0"));
    EXPECT_EQ(heads[0].order, 0);
    EXPECT_EQ(heads[1].tag, chunkTag("ZBX0"));
    EXPECT_EQ(heads[1].order, 1);  // read back from its complemented order word
    // The raw word 8 bytes past heads[0].size, where the second block's header begins, holds ~1,
    // that is -2. blockHeads undoes the complement and reports order 1.
    int32_t storedOrder = 0;
    std::memcpy(&storedOrder, blob + heads[0].size + 8, 4);
    EXPECT_EQ(storedOrder, ~1);
}

TEST_F(SynthProgramsTest, StoringAnUnusedProgramDeletesItsBlob) {
    const uint8_t* blob = nullptr;
    ASSERT_GT(synth.getPartProgramData(3, &blob), 0);
    // Once slot 3 is unused, asking for it answers 0 with a null blob. The whole bank then has no
    // 'PROG' block of order 3 either.
    synth.unused = {3};
    EXPECT_EQ(synth.getPartProgramData(3, &blob), 0);
    EXPECT_EQ(blob, nullptr);
    for (const ChunkBlockHeader& head : blockHeads(saveWholeBank(synth))) {
        EXPECT_FALSE(head.tag == chunkTag("PROG") && head.order == 3);
    }
}

TEST_F(SynthProgramsTest, BlobInstallAppliesItResettingWhatItLacks) {
    // The scrambled set gets 20 first. The blob carries no block for that set, so installing it
    // resets the value to 0. A success answers the full blob size, notifies slot 4 once and leaves
    // the part active.
    synth.scrambledSet()->setValue(4, 2, 20);
    ChunkBytes blob = soundBlock(66);
    EXPECT_EQ(synth.setPartProgramData(4, blob.data(), blob.size()), blob.size());
    EXPECT_EQ(synth.soundSet()->getValue(4, 1), 66);
    EXPECT_EQ(synth.scrambledSet()->getValue(4, 2), 0);
    EXPECT_EQ(synth.changedPrograms, (std::vector<int>{4}));
    EXPECT_TRUE(synth.parts()[4]->isActive());
}

TEST_F(SynthProgramsTest, BlobWhoseFirstBlockIsIgnoredLoadsTheSecond) {
    // With 'SKIP' marked as ignored, its block is passed over without queuing any idle command,
    // and the following 'TST0' block applies.
    synth.ignoredTag = chunkTag("SKIP");
    ChunkBytes blob;
    blob.block("SKIP", 0, {1, 2, 3}).block("TST0", 0, {100, 12});
    EXPECT_EQ(synth.setPartProgramData(2, blob.data(), blob.size()), blob.size());
    EXPECT_EQ(synth.soundSet()->getValue(2, 1), 12);
    CmdRecord record;
    EXPECT_FALSE(synth.idleCommands().pop(&record));
}

TEST_F(SynthProgramsTest, BlockOfSizeZeroStopsTheBlob) {
    ChunkBytes blob;
    // The zero-size 'ZBX0' block ends the walk, so the third block's 13 is never applied. The call
    // still answers the full size.
    blob.block("TST0", 0, {100, 12}).block("ZBX0", 1, {}, 0).block("TST0", 0, {100, 13});
    EXPECT_EQ(synth.setPartProgramData(2, blob.data(), blob.size()), blob.size());
    EXPECT_EQ(synth.soundSet()->getValue(2, 1), 12);
}

// Loading bytes whose first block cannot be read would only reset the
// program: a damaged program chunk or file is refused and the program kept.
TEST_F(SynthProgramsTest, BlobWhoseFirstBlockIsDamagedIsRefusedAndKeepsTheProgram) {
    // Builds a blob whose first block's size field is forced to `size`, followed by a good block
    // that would set 13.
    auto firstBlockOfSize = [](int32_t size) {
        ChunkBytes blob;
        blob.block("TST0", 0, {100, 12}, size).block("TST0", 0, {100, 13});
        return blob.raw();
    };
    ChunkBytes unknownFirst;
    unknownFirst.block("ABCD", 0, {1}).block("TST0", 0, {100, 13});
    ChunkBytes wrongOrder;
    wrongOrder.block("TST0", 4, {100, 13});
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    // Every case must be refused with 0 by both the program install and setChunk. Afterwards sound
    // 33, scrambled 20 and kNotesOn 3 must be unchanged, with no program-change notice and the
    // part still active.
    const Case cases[] = {
        {"size 0", firstBlockOfSize(0)},
        {"size 5", firstBlockOfSize(5)},
        {"size past the end", firstBlockOfSize(400)},
        {"unknown tag", unknownFirst.raw()},
        {"order of no set", wrongOrder.raw()},
        {"four bytes", {0x12, 0x34, 0x56, 0x78}},
    };
    for (const Case& c : cases) {
        synth.soundSet()->setValue(0, 1, 33);
        synth.scrambledSet()->setValue(0, 2, 20);
        synth.partSettings().getParaSet()->setValue(0, SynGloIns_c::kNotesOn, 3);
        synth.changedPrograms.clear();
        std::vector<uint8_t> bytes = c.bytes;
        const int size = static_cast<int>(bytes.size());
        EXPECT_EQ(synth.setPartProgramData(0, bytes.data(), size), 0) << c.what;
        EXPECT_EQ(synth.setChunk(bytes.data(), size, true), 0) << c.what;
        EXPECT_EQ(synth.soundSet()->getValue(0, 1), 33) << c.what;
        EXPECT_EQ(synth.scrambledSet()->getValue(0, 2), 20) << c.what;
        EXPECT_EQ(synth.partSettings().getParaSet()->getValue(0, SynGloIns_c::kNotesOn), 3)
            << c.what;
        EXPECT_TRUE(synth.changedPrograms.empty()) << c.what;
        EXPECT_TRUE(synth.parts()[0]->isActive()) << c.what;
    }
}

TEST_F(SynthProgramsTest, UnknownBlockInABlobSendsALoadErrorToTheIdlePath) {
    ChunkBytes blob;
    // The unknown block sits between two good ones. The first block applies; the error is not
    // shown to the presenter but queued as a 'P' record for the idle path.
    blob.block("TST0", 0, {100, 12}).block("ABCD", 3, {1}).block("ZBX0", 1, {100});
    EXPECT_EQ(synth.setPartProgramData(9, blob.data(), blob.size()), blob.size());
    EXPECT_EQ(synth.soundSet()->getValue(9, 1), 12);
    EXPECT_TRUE(presenter.errors.empty());
    CmdRecord record;
    while (synth.idleCommands().pop(&record) && record.code != 'P') record.releaseOwned();
    ASSERT_EQ(record.code, 'P');
    EXPECT_EQ(record.first, 9);
    EXPECT_EQ(record.second, 9);
    EXPECT_STREQ(static_cast<const char*>(record.data), "format mismatch ABCD Order 3");
    EXPECT_STREQ(static_cast<const char*>(record.text), "Load Error");
    record.releaseOwned();
}

// The blob is never read past its end, nor does a short block stall the walk.
TEST_F(SynthProgramsTest, BlockRunningPastTheBlobEndStopsIt) {
    ChunkBytes blob;
    // The second block claims 400 bytes, which runs past the end, so only the first block's 12 is
    // applied. The call still answers the full size.
    blob.block("TST0", 0, {100, 12}).block("TST0", 0, {100, 13}, 400);
    EXPECT_EQ(synth.setPartProgramData(2, blob.data(), blob.size()), blob.size());
    EXPECT_EQ(synth.soundSet()->getValue(2, 1), 12);
}

TEST_F(SynthProgramsTest, InstallRefusals) {
    const uint8_t byte = 0;
    // Null data or a zero size answers -1. Slots out of range (435, -1, fx 21) answer 0. A get for
    // an out-of-range slot answers -1, and a null out pointer answers -2.
    EXPECT_EQ(synth.setPartProgramData(0, nullptr, 4), -1);
    EXPECT_EQ(synth.setPartProgramData(0, &byte, 0), -1);
    EXPECT_EQ(synth.setPartProgramData(435, &byte, 1), 0);
    EXPECT_EQ(synth.setPartProgramData(-1, &byte, 1), 0);
    EXPECT_EQ(synth.setFxProgramData(21, &byte, 1), 0);
    const uint8_t* out = nullptr;
    EXPECT_EQ(synth.getPartProgramData(435, &out), -1);
    EXPECT_EQ(synth.getPartProgramData(0, nullptr), -2);
}

TEST_F(SynthProgramsTest, FxProgramWhoseSetsYieldNoBlobAnswersZeroWithNull) {
    TestPart first, second;
    int index = -1;
    // The block is registered but never completed, so no set exists. out starts non-null, which
    // proves the call writes nullptr into it.
    synth.registerBlock(&index, &first, 2, 2, kBlockFxPrograms);  // never completed: no set
    const uint8_t* out = reinterpret_cast<const uint8_t*>(&index);
    EXPECT_EQ(synth.getFxProgramData(4, &out), 0);
    EXPECT_EQ(out, nullptr);
}

TEST_F(SynthProgramsTest, ClearingAProgramResetsItsSlotAndDropsItsBlob) {
    synth.soundSet()->setValue(6, 1, 90);
    const uint8_t* out = nullptr;
    ASSERT_GT(synth.getPartProgramData(6, &out), 0);
    // Clearing puts the slot's "Level" back to 50 and notifies slot 6 once.
    synth.clearPartProgram(6);
    EXPECT_EQ(synth.soundSet()->getValue(6, 1), 50);
    EXPECT_EQ(synth.changedPrograms, (std::vector<int>{6}));
}

TEST_F(SynthProgramsTest, ClearingAndRefreshingAPartAppliesTheEmptyProgramOnce) {
    TestPart soundSettings;
    // A local sound-settings part is installed for the refresh and removed again before the
    // checks, so the synth never keeps a pointer to it once it goes out of scope.
    synth.setSoundSettingsPart(&soundSettings);
    synth.partSettings().getParaSet()->setValue(6, SynGloIns_c::kProgram, 6);
    synth.soundSet()->setValue(6, 1, 90);
    const uint8_t* out = nullptr;
    ASSERT_GT(synth.getPartProgramData(6, &out), 0);
    synth.sound.changes.clear();
    synth.clearAndRefreshPart(6);
    synth.setSoundSettingsPart(nullptr);
    EXPECT_EQ(synth.soundSet()->getValue(6, 1), 50);
    EXPECT_EQ(synth.changedPrograms, (std::vector<int>{6}));
    int applied = 0;
    // A change with param -1 counts as a whole-program apply. Clearing and refreshing must produce
    // exactly one for slot 6.
    for (const auto& c : synth.sound.changes) applied += c.slot == 6 && c.param == -1;
    EXPECT_EQ(applied, 1);
}

TEST_F(SynthProgramsTest, HostProgramChangeGoesToTheIdlePathAsOneCommand) {
    // Two host program changes leave a single 'I' record carrying the later program, 9.
    synth.setProgram(5);
    synth.setProgram(9);
    CmdRecord record;
    ASSERT_TRUE(synth.idleCommands().pop(&record));
    EXPECT_EQ(record.code, 'I');
    EXPECT_EQ(record.second, 9);
    EXPECT_FALSE(synth.idleCommands().pop(&record));
}

// Uses the scripted host, which counts display updates, and adds a settings sandbox.
class SynthProgramChangeTest : public synth_test::WithScriptedHost<> {
protected:
    vintrel::testing::SettingsSandbox sandbox;
};

TEST_F(SynthProgramChangeTest, ProgramChangeSoonAfterAChunkOnlyUpdatesTheDisplay) {
    BankSynth synth(synth_test::scriptedHostCallback);
    // The change comes at the chunk's own reading of the clock, however long
    // the machine takes between the two.
    synth.setEngineClock(&synth_test::SteppedClock::read);
    const std::vector<uint8_t> chunk = saveWholeBank(synth);
    synth.setChunk(const_cast<uint8_t*>(chunk.data()), static_cast<int32_t>(chunk.size()), false);
    const int updates = host.displayUpdates;
    // A program change right after setChunk adds one display update and nothing more.
    synth.changeProgram(3);
    EXPECT_EQ(host.displayUpdates, updates + 1);
}

}  // namespace
