// Loop files of an opened instrument: the bytes a saved slot makes, a loop
// loaded into another slot, the question before a re-slice after a load, the
// six slice tables a whole bank brings back, and the files and saves that
// are refused without changing anything.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/chunks/chunk_block_header.h"
#include "instrument/graph/opened_instrument.h"
#include "instrument/params/parameter_ids.h"
#include "instrument/sounds/loop_sample.h"
#include "instrument/sounds/vintrel_fx_send.h"
#include "tests/framework/engine/chunks/chunk_damage.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using graph_test::OpenedInstrument;

// Copies four bytes at the offset into a native 32-bit word, so no aligned read is needed; the
// caller keeps offset + 4 within the vector.
int32_t wordAt(const std::vector<uint8_t>& bytes, size_t offset) {
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// Overwrites four bytes in place, in the same byte order wordAt reads, so a word read, changed and
// put back keeps its layout.
void putWord(std::vector<uint8_t>& bytes, size_t offset, int32_t word) {
    std::memcpy(bytes.data() + offset, &word, 4);
}

// Turns the file's text into raw bytes one character each, so embedded zeros and high bytes come
// through unchanged.
std::vector<uint8_t> readBytes(const std::string& path) {
    const std::string text = vintrel::testing::readFileText(path);
    return {text.begin(), text.end()};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    vintrel::testing::writeFileText(path, std::string(bytes.begin(), bytes.end()));
}

// Every test starts from an opened instrument; the scripted presenter collects the errors and
// questions the instrument shows and hands back the answers a test scripts.
class LoopFilesTest : public OpenedInstrument {
protected:
    void SetUp() override { open(); }
    // Loop slot 2 with a sample, slice 1 tuned and its first send unit routed.
    void prepareSlotTwo() {
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / "loop.wav", 2));
        // Slice 1 of slot 2: the slot's first sound is 51 + 128, and slot 5's is 51 + 320, so
        // slots sit 64 sounds apart.
        sounds().setValue(kSlotTwoSlice, VintrelGloIns_c::kCoarseTune, 7);
        // Unit 9 goes with slot 2; the load test expects this value on unit 18 once the loop lands
        // in slot 5.
        sendUnit(9).setValue(9, VintrelFxSend_c::kOutputSelection, 3);
    }
    std::vector<uint8_t> savedSlotTwo() {
        prepareSlotTwo();
        // EXPECT rather than ASSERT, so a failed save still goes on to read whatever file is
        // there.
        EXPECT_TRUE(instrument->saveLoopFile(2, loopPath.c_str(), false, false));
        return readBytes(loopPath);
    }
    VintrelFxSend_c& sendUnit(int n) { return *instrument->sendUnit(n); }
    std::string importPath(int k) {
        std::string text;
        // Each slot has its own import path setting at kImportLoopPath plus the slot; a refused
        // load leaves it empty.
        instrument->instrumentSettings().getTextString(0, VintrelGlo_c::kImportLoopPath + k, text);
        return text;
    }

    static constexpr int kSlotTwoSlice = 51 + 128 + 1;
    static constexpr int kSlotFiveSlice = 51 + 320 + 1;
    vintrel::testing::TempFolder files;
    vintrel::testing::ScriptedPresenter presenter;
    std::string loopPath = files / "Loops/groove.KQ_V_Loop";
};

TEST_F(LoopFilesTest, ASavedSlotHoldsItsHeaderSlicerBlockAndSixtyFourSliceBlocks) {
    const std::vector<uint8_t> bytes = savedSlotTwo();
    ASSERT_GT(bytes.size(), 24u);
    // The first word counts the bytes after itself: a 1000-byte file holds 996 there, called L in
    // the refusal cases.
    EXPECT_EQ(wordAt(bytes, 0), static_cast<int32_t>(bytes.size() - 4));
    const uint8_t info[] = {1, 0, 0, 0, 8, 0, 0, 0};
    // The word at offset 8 is an info size; the refusal cases show it must be at least 8, no more
    // than L and a multiple of 4.
    EXPECT_EQ(std::memcmp(bytes.data() + 4, info, sizeof info), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data() + 12), 4), "00ST");
    EXPECT_LT(wordAt(bytes, 20), 0);

    // The slicer block's size is stored scrambled and counts from the block's id at offset 12, so
    // the chunk begins at 12 plus that size.
    const int32_t slicerBytes = unscrambleBlockSize(wordAt(bytes, 16));
    const size_t chunkStart = 12 + static_cast<size_t>(slicerBytes);
    const auto* chunk = bytes.data() + chunkStart;
    const int64_t length = static_cast<int64_t>(bytes.size() - chunkStart);
    std::vector<int32_t> settingsOrders;
    int64_t position = 0;
    ChunkBlockHeader header;
    // The walk stops at the first header that can't be read or isn't well formed; the check after
    // the loop proves that never happened before the end.
    while (readChunkBlockHeader(chunk, length, position, header) &&
           isWellFormedBlock(header, position, length)) {
        if (header.tag == kTagPartSettings) settingsOrders.push_back(header.order);
        position += header.size;
    }
    EXPECT_EQ(position, length);
    ASSERT_EQ(settingsOrders.size(), 64u);
    // One settings block per slice, written in slice order 0 to 63 with no gaps or repeats.
    for (int i = 0; i < 64; ++i) EXPECT_EQ(settingsOrders[static_cast<size_t>(i)], i);
}

TEST_F(LoopFilesTest, ALoopOfSlotTwoLoadsIntoSlotFivesSoundsAndSendUnits) {
    savedSlotTwo();
    // The count is taken before the load so slot 5 can be compared with the slot it came from.
    const int slices = instrument->loopSlicer(2).getSliceCount();
    ASSERT_TRUE(instrument->loadLoopFile(5, Tool::Disk::Path_c(loopPath.c_str())));
    EXPECT_EQ(sounds().getValue(kSlotFiveSlice, VintrelGloIns_c::kCoarseTune), 7);
    EXPECT_EQ(sendUnit(18).getValue(18, VintrelFxSend_c::kOutputSelection), 3);
    EXPECT_EQ(importPath(5), loopPath);
    WaveSlicer_c& slicer = instrument->loopSlicer(5);
    EXPECT_TRUE(slicer.hasSample());
    EXPECT_EQ(slicer.getSliceCount(), slices);
    for (int i = 0; i < slices; ++i) {
        EXPECT_EQ(slicer.getSlice(i)->startFrame, instrument->loopSlicer(2).getSlice(i)->startFrame)
            << i;
    }
    // The load leaves the slot's first sound, 51 + 320, as the current part.
    EXPECT_EQ(instrument->getCurrentPart(), 51 + 320);
    EXPECT_FALSE(instrument->plainState().chunkLoading);
    // The presenter's errors are looked at only after an idle tick, as in the refusal test.
    instrument->idleTick();
    EXPECT_TRUE(presenter.errors.empty());
}

TEST_F(LoopFilesTest, ReslicingAsksOnceAfterALoad) {
    savedSlotTwo();
    ASSERT_TRUE(instrument->loadLoopFile(5, Tool::Disk::Path_c(loopPath.c_str())));
    WaveSlicer_c& slicer = instrument->loopSlicer(5);
    EXPECT_TRUE(slicer.isAskingBeforeReslice());
    // Only one answer is scripted; the single recorded question shows the second threshold change
    // no longer asks.
    presenter.answers = {true};
    slicer.setValue(0, WaveSlicer_c::kSliceThreshold, 500);
    slicer.setValue(0, WaveSlicer_c::kSliceThreshold, 300);
    ASSERT_EQ(presenter.questions.size(), 1u);
    EXPECT_EQ(presenter.questions[0],
              "Warning!|Auto reslicing will erase settings for all slices! Proceed?");
    EXPECT_FALSE(slicer.isAskingBeforeReslice());
}

// Each refusal breaks one rule of a good file; the slot keeps everything.
TEST_F(LoopFilesTest, ARefusedFileNamesItselfAndLeavesTheSlotAsItWas) {
    const std::vector<uint8_t> good = savedSlotTwo();
    // Where the slicer block ends and the chunk's first block header begins; damage functions
    // index that header from here.
    const size_t slicerEnd = 12 + static_cast<size_t>(unscrambleBlockSize(wordAt(good, 16)));
    const int32_t length = wordAt(good, 0);
    struct Case {
        const char* name;
        // A plain function pointer, so each lambda must be capture-free and gets the slicer end
        // and L as arguments.
        std::vector<uint8_t> (*damage)(std::vector<uint8_t>, size_t, int32_t);
    };
    const Case cases[] = {
        {"empty", [](std::vector<uint8_t>, size_t, int32_t) { return std::vector<uint8_t>{}; }},
        {"length only",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             // Keeps only the length word.
             b.resize(4);
             return b;
         }},
        {"length past the file",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             // The length word now claims one byte more than the file holds.
             b.pop_back();
             return b;
         }},
        {"info below 8",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             putWord(b, 8, 4);
             return b;
         }},
        {"info past L",
         [](std::vector<uint8_t> b, size_t, int32_t l) {
             // Runs four bytes past L.
             putWord(b, 8, l + 4);
             return b;
         }},
        {"info not whole words",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             putWord(b, 8, 10);
             return b;
         }},
        {"foreign slicer id",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             b[12] = 'X';
             return b;
         }},
        {"slicer below a head",
         [](std::vector<uint8_t> b, size_t, int32_t) {
             // Scrambled the way the writer stores it, so only the size value is wrong, not its
             // encoding.
             putWord(b, 16, scrambleBlockSize(8));
             return b;
         }},
        {"slicer past L",
         [](std::vector<uint8_t> b, size_t, int32_t l) {
             // Since the slicer size counts from offset 12, a size of L ends past the file.
             putWord(b, 16, scrambleBlockSize(l));
             return b;
         }},
        {"block not whole words",
         [](std::vector<uint8_t> b, size_t end, int32_t) {
             // The chunk's first block holds its tag at end, its size at end + 4 and its order at
             // end + 8; adding 2 leaves the size off a word boundary.
             putWord(b, end + 4, wordAt(b, end + 4) + 2);
             return b;
         }},
        {"block past the end",
         [](std::vector<uint8_t> b, size_t end, int32_t l) {
             putWord(b, end + 4, l);
             return b;
         }},
        {"settings of a 65th slice",
         [](std::vector<uint8_t> b, size_t end, int32_t) {
             // Orders run 0 to 63, so 64 names a slice the slot does not have.
             putWord(b, end + 8, 64);
             return b;
         }},
        {"unknown block",
         [](std::vector<uint8_t> b, size_t end, int32_t) {
             b[end] = 'Z';
             return b;
         }},
        {"no chunk",
         [](std::vector<uint8_t> b, size_t end, int32_t) {
             // Cuts the file at the slicer's end and rewrites the length to match, so the chunk's
             // absence is the only fault.
             b.resize(end);
             putWord(b, 0, static_cast<int32_t>(end - 4));
             return b;
         }},
        {"damage inside the second slice's program",
         [](std::vector<uint8_t> b, size_t end, int32_t) {
             EXPECT_TRUE(chunk_damage::damageInsideProgram(b, end, 1));
             return b;
         }},
    };
    // Marks put in slot 5 beforehand; each case then checks they survived the refused load.
    sounds().setValue(kSlotFiveSlice, VintrelGloIns_c::kCoarseTune, -5);
    instrument->loopSlicer(5).setText(0, WaveSlicer_c::kName, "kept");
    const std::string bad = files / "bad.KQ_V_Loop";
    for (const Case& c : cases) {
        // The good bytes are passed by value, so each case damages a fresh copy.
        writeBytes(bad, c.damage(good, slicerEnd, length));
        presenter.errors.clear();
        EXPECT_FALSE(instrument->loadLoopFile(5, Tool::Disk::Path_c(bad.c_str()))) << c.name;
        instrument->idleTick();
        // The error names only the file's base name, not its folder.
        EXPECT_EQ(presenter.errors, std::vector<std::string>{"Bank Load Error|bad.KQ_V_Loop"})
            << c.name;
        EXPECT_EQ(sounds().getValue(kSlotFiveSlice, VintrelGloIns_c::kCoarseTune), -5) << c.name;
        std::string name;
        instrument->loopSlicer(5).getTextString(0, WaveSlicer_c::kName, name);
        EXPECT_EQ(name, "kept") << c.name;
        EXPECT_EQ(importPath(5), "") << c.name;
    }
}

TEST_F(LoopFilesTest, ASaveWithItsSampleTakesTheSampleAlongBesideTheFile) {
    prepareSlotTwo();
    ASSERT_TRUE(instrument->saveLoopFile(2, loopPath.c_str(), true, false));
    std::string name;
    instrument->loopSlicer(2).getTextString(0, WaveSlicer_c::kFilename, name);
    // Slot 2's first sound, whose zone 0 should now read the copied sample.
    const std::string zone = instrument->samplePool().getZoneFileName(51 + 128, 0);
    // With the sample flag set, the sample is copied into the loop file's own folder and both the
    // slicer and the zone switch to the copy.
    EXPECT_EQ(Tool::Disk::Path_c(name.c_str()).getParent(), Tool::Disk::Path_c(files / "Loops"));
    EXPECT_EQ(zone, name);
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
    EXPECT_TRUE(instrument->loopSlicer(2).hasSample());
}

// A folder in place of the file, and a file in place of the folder.
TEST_F(LoopFilesTest, ASaveThatCannotBeWrittenAnswersFalseAndNamesWhatFailed) {
    prepareSlotTwo();
    // A folder at the file's path makes the write itself fail.
    std::filesystem::create_directories(loopPath);
    // A plain file where a folder is needed makes folder creation fail, which gives a different
    // message from a failed write.
    vintrel::testing::writeFileText(files / "plain", "kept");
    const std::string underAFile = files / "plain/groove.KQ_V_Loop";
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {loopPath, "IO Error!|Could not write loop file:\n" + loopPath},
        {underAFile,
         "IO Error!|Could not save loop file. Can't access/create directory:\n" + files / "plain"},
    };
    for (const auto& c : cases) {
        presenter.errors.clear();
        EXPECT_FALSE(instrument->saveLoopFile(2, c.path.c_str(), false, false)) << c.path;
        instrument->idleTick();
        EXPECT_EQ(presenter.errors, std::vector<std::string>{c.error});
    }
    // Neither failure removes the folder or rewrites the plain file.
    EXPECT_TRUE(std::filesystem::is_directory(loopPath));
    EXPECT_EQ(vintrel::testing::readFileText(files / "plain"), "kept");
}

TEST_F(LoopFilesTest, AWholeBankBringsBackEverySlotsSliceTable) {
    for (int k = 0; k < 6; ++k) {
        ASSERT_TRUE(instrument_test::loadLoopSample(
            *instrument, files / ("loop" + std::to_string(k) + ".wav"), k));
    }
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    ASSERT_GT(size, 0);
    // The chunk is copied into the test's own vector before reopening, and that copy is what
    // setChunk reads.
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    std::vector<int> slices;
    for (int k = 0; k < 6; ++k) slices.push_back(instrument->loopSlicer(k).getSliceCount());

    openWithoutABlock();
    // setChunk takes a non-const pointer, hence the cast on the copy's data.
    ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(bank.data()), size, false), 0);
    for (int k = 0; k < 6; ++k) {
        WaveSlicer_c& slicer = instrument->loopSlicer(k);
        EXPECT_TRUE(slicer.hasSample()) << k;
        EXPECT_EQ(slicer.getSliceCount(), slices[static_cast<size_t>(k)]) << k;
        // Slice 1 starting after frame 0 shows real slice positions came back, not a default
        // table.
        EXPECT_GT(slicer.getSlice(1)->startFrame, 0) << k;
        // A bank load, like a loop file load, leaves each slicer asking before a reslice.
        EXPECT_TRUE(slicer.isAskingBeforeReslice()) << k;
    }
}

TEST_F(LoopFilesTest, AChunkWhileALoopPageShowsShowsLoopZeroFromItsFirstSlice) {
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 6);
    instrument->instrumentSettings().setValue(0, VintrelGlo_c::kEditedSlice, 9);
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    // Page 6 is set again so the load meets the same page that was saved.
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 6);
    ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(bank.data()), size, false), 0);
    EXPECT_EQ(instrument->synthSettings().getValue(0, SynGlo_c::kEditPage), 3);
    EXPECT_EQ(instrument->instrumentSettings().getValue(0, VintrelGlo_c::kEditedSlice), 0);
    // The slice display points at loop 0's first slice after the load.
    EXPECT_EQ(instrument->sliceDisplay().slices, instrument->loopSlicer(0).getSlice(0));
}

// The fields of the loop information on the page the chunk leaves shown are
// that loop's, not those of the loop the page showed before.
TEST_F(LoopFilesTest, AChunkWhileALoopPageShowsShowsThatLoopsInformation) {
    // The loop slot whose slicer the information fields show.
    const auto shownInformation = [this] {
        // The slicer that owns the loop tempo parameter entry is the one whose information the
        // page shows; -1 when no slot's slicer owns it.
        const Part_c* owner = instrument->parameterTable()[param_id::kLoopTempo].owner;
        for (int k = 0; k < Vintrel_c::kLoopSlots; ++k)
            if (owner == &instrument->loopSlicer(k)) return k;
        return -1;
    };
    instrument->synthSettings().setValue(0, SynGlo_c::kEditPage, 6);
    // The page change is announced so the information fields move to the shown loop before the
    // chunk is taken.
    instrument->editPageChanged();
    ASSERT_EQ(shownInformation(), 3);
    void* data = nullptr;
    const int32_t size = instrument->getChunk(&data, false);
    const std::vector<uint8_t> bank(static_cast<uint8_t*>(data),
                                    static_cast<uint8_t*>(data) + size);
    ASSERT_GT(instrument->setChunk(const_cast<uint8_t*>(bank.data()), size, false), 0);
    EXPECT_EQ(instrument->synthSettings().getValue(0, SynGlo_c::kEditPage), 3);
    EXPECT_EQ(shownInformation(), 0);
}

}  // namespace
