// Kit files: what a saved kit holds, that a kit comes back as it was saved,
// how the loader tells the kinds of kit apart, and that a file that does not
// hold a whole kit, or a save that cannot be written, changes nothing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/chunks/chunk_block_header.h"
#include "instrument/files/kit_file_kinds.h"
#include "tests/framework/engine/chunks/chunk_damage.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

using kit_file_test::KitFileFixture;

// Reads four bytes at offset as an int32 in the machine's byte order; offset + 4 must stay within
// the bytes.
int32_t wordAt(const std::string& bytes, size_t offset) {
    int32_t word = 0;
    std::memcpy(&word, bytes.data() + offset, 4);
    return word;
}

// Overwrites four bytes at offset with the word; the bytes must already reach offset + 4.
void putWord(std::string& bytes, size_t offset, int32_t word) {
    std::memcpy(bytes.data() + offset, &word, 4);
}

class KitFilesTest : public KitFileFixture {
protected:
    // A kit of a sampled pad 0, a synthesised pad 1 and a named pad 3.
    std::string saveSampleKit(const std::string& name = "kit.KQ_V_Kit") {
        // Pad 0 gets its own sample file, pads 1 and 3 get generator types, and pad 3 a name that
        // loads can be checked against.
        givePadSample(0, files / "samples");
        sounds().setValue(1, VintrelGloIns_c::kGeneratorType, 2);
        sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 1);
        sounds().setText(3, VintrelGloIns_c::kProgramName, "Snare Three");
        const std::string path = files / name;
        EXPECT_TRUE(instrument->saveKitFile(path.c_str(), false, true));
        return path;
    }
};

TEST_F(KitFilesTest, SavedKitHoldsItsHeadThenOneSettingsBlockPerPadThenItsMetadata) {
    open();
    const std::string bytes = bytesOf(saveSampleKit());
    ASSERT_GT(bytes.size(), 12u);
    // The first word counts the bytes after itself, so a 1000-byte file starts with 996.
    EXPECT_EQ(wordAt(bytes, 0), static_cast<int32_t>(bytes.size()) - 4);
    // Two words follow, 2 and 8; the word at offset 8 is the size of this eight-byte block, which
    // the refused cases below alter.
    EXPECT_EQ(bytes.substr(4, 8), std::string("\x02\0\0\0\x08\0\0\0", 8));
    EXPECT_EQ(bytes.substr(12, 4), "1GYS");
    // The blocks tile the rest: 48 settings blocks in pad order, the
    // programs, and the metadata block last, so that L = 8 + C + M.
    std::vector<int32_t> settingsOrders;
    std::string lastTag;
    // Each block holds its tag, then its size at +4, which counts the whole block and is at least
    // 12, so the walk always moves on and must land within the file.
    for (size_t at = 12; at < bytes.size();) {
        const int32_t size = wordAt(bytes, at + 4);
        ASSERT_GE(size, 12);
        // For each settings block the word at +8 is collected; the blocks must come in pad order 0
        // to kPadCount - 1.
        if (bytes.substr(at, 4) == "1GYS") settingsOrders.push_back(wordAt(bytes, at + 8));
        lastTag = bytes.substr(at, 4);
        at += static_cast<size_t>(size);
        ASSERT_LE(at, bytes.size());
    }
    std::vector<int32_t> padOrder(Vintrel_c::kPadCount);
    for (int i = 0; i < Vintrel_c::kPadCount; ++i) padOrder[i] = i;
    EXPECT_EQ(settingsOrders, padOrder);
    EXPECT_EQ(lastTag, "2GKS");
}

// The pads' name display shows what a load composes, so the round trip
// starts from a loaded kit.
TEST_F(KitFilesTest, SavingALoadedKitWritesTheSameFile) {
    open();
    const std::string path = saveSampleKit();
    // loadFile answers 1 for a kit it took and 0 for one it refused.
    ASSERT_EQ(instrument->loadFile(path.c_str()), 1);
    ASSERT_TRUE(instrument->saveKitFile(path.c_str(), false, true));
    // The file from one load and save is compared byte for byte with the file from a second load
    // and save.
    const std::string saved = bytesOf(path);
    ASSERT_EQ(instrument->loadFile(path.c_str()), 1);
    ASSERT_TRUE(instrument->saveKitFile(path.c_str(), false, true));
    const std::string again = bytesOf(path);
    ASSERT_EQ(again.size(), saved.size());
    EXPECT_TRUE(again == saved);
}

TEST_F(KitFilesTest, LoadedKitBringsBackItsPadsAndKeysEveryZoneAtItsTrigger) {
    open();
    const std::string path = saveSampleKit();
    // Pads are emptied first, so what is checked below can only have come from the file.
    instrument->unloadAllPads();
    ASSERT_EQ(instrument->loadFile(path.c_str()), 1);
    EXPECT_TRUE(instrument->samplePool().hasSamples(0));
    EXPECT_EQ(sounds().getValue(1, VintrelGloIns_c::kGeneratorType), 2);
    EXPECT_EQ(nameOf(3), "Snare Three");
    for (int i = 0; i <= Vintrel_c::kLastPadLikeSound; ++i) {
        for (int z = 0; z < pool_layout::kZonesPerSet; ++z) {
            using namespace pool_layout;
            // Each zone of every sound up to kLastPadLikeSound is keyed from its trigger to its
            // trigger alone.
            EXPECT_EQ(instrument->samplePool().getValue(i, zoneParameter(z, kZoneLo)), trigger(i));
            EXPECT_EQ(instrument->samplePool().getValue(i, zoneParameter(z, kZoneHi)), trigger(i));
        }
    }
}

TEST_F(KitFilesTest, PadWithoutAProgramLoadsEmptyOnTheTriggerOfItsSettingsBlock) {
    open();
    // Trigger 70 goes into pad 7's saved settings block; name and trigger are changed afterwards,
    // and the load must bring back 70 and the name "Empty", with zone 29 keyed at 70 too.
    instrument->partSettings().setValue(7, SynGloIns_c::kTrigger, 70);
    const std::string path = saveSampleKit();
    sounds().setText(7, VintrelGloIns_c::kProgramName, "Left Over");
    instrument->partSettings().setValue(7, SynGloIns_c::kTrigger, 42);
    ASSERT_EQ(instrument->loadFile(path.c_str()), 1);
    EXPECT_EQ(nameOf(7), "Empty");
    EXPECT_EQ(trigger(7), 70);
    using namespace pool_layout;
    EXPECT_EQ(instrument->samplePool().getValue(7, zoneParameter(29, kZoneLo)), 70);
}

TEST(KitFileKinds, ExtensionsAreComparedWithoutCase) {
    const struct {
        const char* path;
        KitFileKind kind;
    } cases[] = {
        {"/k/a.TXT", KitFileKind::kTextKit},        {"/k/a.txt", KitFileKind::kTextKit},
        {"/k/a.Kit", KitFileKind::kBatteryKit},     {"/k/a.KIT", KitFileKind::kBatteryKit},
        {"/k/a.ds4", KitFileKind::kPredecessorKit}, {"/k/a.DS4", KitFileKind::kPredecessorKit},
        {"/k/a.KQ_V_Kit", KitFileKind::kKitFile},   {"/k/a.kq_v_kit", KitFileKind::kKitFile},
    };
    // Upper, lower and mixed case extensions give the same kind.
    for (const auto& c : cases) EXPECT_EQ(kitFileKindOf(c.path), c.kind) << c.path;
    EXPECT_TRUE(Vintrel_c::isDs4File("/k/a.dS4"));
    // An empty path is not a ds4 file.
    EXPECT_FALSE(Vintrel_c::isDs4File(""));
}

TEST_F(KitFilesTest, PredecessorKitIsReadWithoutAnInfoBlockWhateverTheExtensionsCase) {
    open();
    std::string bytes = bytesOf(saveSampleKit());
    // Removing bytes 4 to 11 drops the info block and the length is rewritten, so the chunk
    // follows the length word directly, as in a predecessor's kit.
    bytes.erase(4, 8);
    putWord(bytes, 0, static_cast<int32_t>(bytes.size()) - 4);
    const std::string path = files / "old.dS4";
    vintrel::testing::writeFileText(path, bytes);
    // The name is changed before loading, so "Snare Three" afterwards can only come from the file.
    sounds().setText(3, VintrelGloIns_c::kProgramName, "Changed");
    ASSERT_EQ(instrument->loadFile(path.c_str()), 1);
    EXPECT_EQ(nameOf(3), "Snare Three");
}

TEST_F(KitFilesTest, RefusedKitFileIsReportedAndKeepsThePadsAsTheyWere) {
    open();
    const std::string good = bytesOf(saveSampleKit());
    // The first block begins after the length word and the eight-byte info block.
    const size_t firstBlock = 12;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"only a length", good.substr(0, 4)},
        {"length past the end",
         [&] {
             auto b = good;
             // The length claims four bytes more than the file holds.
             putWord(b, 0, wordAt(b, 0) + 4);
             return b;
         }()},
        {"length zero",
         [&] {
             auto b = good;
             putWord(b, 0, 0);
             return b;
         }()},
        {"info block below 8",
         [&] {
             auto b = good;
             // An info block size of 4 is smaller than the eight bytes it spans.
             putWord(b, 8, 4);
             return b;
         }()},
        {"info block past the length",
         [&] {
             auto b = good;
             putWord(b, 8, wordAt(b, 0) + 4);
             return b;
         }()},
        {"no chunk",
         [&] {
             auto b = good.substr(0, 12);
             // Only the head remains, with a length of 8 that covers the info block and no chunk.
             putWord(b, 0, 8);
             return b;
         }()},
        {"block not whole words",
         [&] {
             auto b = good;
             // Adding 2 leaves the first block's size not a multiple of four.
             putWord(b, firstBlock + 4, wordAt(b, firstBlock + 4) + 2);
             return b;
         }()},
        {"block below its head",
         [&] {
             auto b = good;
             // A size of 8 is smaller than the twelve bytes of a block's head.
             putWord(b, firstBlock + 4, 8);
             return b;
         }()},
        {"block past the rest",
         [&] {
             auto b = good;
             // A size far beyond the file.
             putWord(b, firstBlock + 4, 1 << 30);
             return b;
         }()},
        {"bytes left after the blocks",
         [&] {
             auto b = good + std::string(4, '\0');
             // Four zero bytes are added and the length grows to cover them, so the blocks no
             // longer tile the rest.
             putWord(b, 0, wordAt(b, 0) + 4);
             return b;
         }()},
        {"unknown first block",
         [&] {
             auto b = good;
             b.replace(firstBlock, 4, "ZZZZ");
             return b;
         }()},
    };
    const std::string path = files / "bad.KQ_V_Kit";
    for (const auto& c : cases) {
        vintrel::testing::writeFileText(path, c.bytes);
        sounds().setText(3, VintrelGloIns_c::kProgramName, "Kept");
        // Drains earlier error boxes, so only the boxes of this load are counted after it.
        errorBoxes();
        EXPECT_EQ(instrument->loadFile(path.c_str()), 0) << c.what;
        EXPECT_EQ(nameOf(3), "Kept") << c.what;
        // The refused file must leave pad 3's name and pad 0's samples as they were.
        EXPECT_TRUE(instrument->samplePool().hasSamples(0)) << c.what;
        const auto boxes = errorBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.what;
        EXPECT_EQ(boxes[0].caption, "Bank Load Error");
        // The error box names the file alone, without its folder.
        EXPECT_EQ(boxes[0].text, "bad.KQ_V_Kit");
    }
}

// Before, the kit loaded up to the damage: the pads were emptied, the pads
// before it applied and the rest left "Empty", with a load error after it.
TEST_F(KitFilesTest, KitDamagedInsideAPadsProgramIsRefusedWholeInEitherKind) {
    open();
    const std::string good = bytesOf(saveSampleKit());
    std::vector<uint8_t> own(good.begin(), good.end());
    // Damages the bytes inside a pad's program in the chunk that starts at offset 12; the test
    // stops if the helper could not.
    ASSERT_TRUE(chunk_damage::damageInsideProgram(own, 12, 1));
    // A predecessor's kit: the same chunk straight after the length word.
    std::vector<uint8_t> predecessor = own;
    // The predecessor form is made the same way as before: the info block is removed and the
    // length word rewritten.
    predecessor.erase(predecessor.begin() + 4, predecessor.begin() + 12);
    const int32_t length = static_cast<int32_t>(predecessor.size()) - 4;
    std::memcpy(predecessor.data(), &length, 4);
    const struct {
        std::string name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"bad.KQ_V_Kit", own}, {"bad.ds4", predecessor}};
    for (const auto& c : cases) {
        vintrel::testing::writeFileText(files / c.name,
                                        std::string(c.bytes.begin(), c.bytes.end()));
        sounds().setText(0, VintrelGloIns_c::kProgramName, "Kept Zero");
        // Values unlike the saved kit, such as generator type 5 where the kit holds 2, so any pad
        // applied from the damaged file would show.
        sounds().setValue(1, VintrelGloIns_c::kGeneratorType, 5);
        sounds().setText(3, VintrelGloIns_c::kProgramName, "Kept");
        errorBoxes();
        EXPECT_EQ(instrument->loadFile((files / c.name).c_str()), 0) << c.name;
        EXPECT_EQ(nameOf(0), "Kept Zero") << c.name;
        EXPECT_EQ(sounds().getValue(1, VintrelGloIns_c::kGeneratorType), 5) << c.name;
        EXPECT_EQ(nameOf(3), "Kept") << c.name;
        EXPECT_TRUE(instrument->samplePool().hasSamples(0)) << c.name;
        const auto boxes = errorBoxes();
        ASSERT_EQ(boxes.size(), 1u) << c.name;
        EXPECT_EQ(boxes[0].caption, "Bank Load Error");
        EXPECT_EQ(boxes[0].text, c.name);
    }
}

TEST_F(KitFilesTest, KitThatCannotBeWrittenAnswersFalseAndIsReported) {
    open();
    const std::string taken = files / "taken.KQ_V_Kit";
    // A folder stands where the kit file should be written, so writing fails; it must still be a
    // folder afterwards.
    std::filesystem::create_directories(taken);
    errorBoxes();
    EXPECT_FALSE(instrument->saveKitFile(taken.c_str(), false, true));
    EXPECT_TRUE(std::filesystem::is_directory(taken));
    const auto boxes = errorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error saving kit");
    // Unlike a refused load, this box gives the full path after its line break.
    EXPECT_EQ(boxes[0].text, "Could not write kit file:\n" + taken);
}

TEST_F(KitFilesTest, KitFolderThatCannotBeMadeIsReportedAfterTheLibraryChoice) {
    open();
    const std::string blocker = files / "blocker";
    // A plain file named blocker stands where a folder is needed, so blocker/kits cannot be
    // created.
    vintrel::testing::writeFileText(blocker, "a file");
    errorBoxes();
    EXPECT_FALSE(instrument->saveKitFile((blocker + "/kits/a.KQ_V_Kit").c_str(), false, false));
    // kSavedToLibrary reads 1 even though the save failed.
    EXPECT_EQ(instrument->kitSettings().getValue(0, KitGlo_c::kSavedToLibrary), 1);
    const auto boxes = errorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error saving kit");
    EXPECT_EQ(boxes[0].text, "Could not create kits directory:\n" + blocker + "/kits");
}

TEST_F(KitFilesTest, SavingCreatesTheWholeFolderChain) {
    open();
    // Three folders that do not exist yet lie above the kit file.
    const std::string path = files / "a/b/c/kit.KQ_V_Kit";
    EXPECT_TRUE(instrument->saveKitFile(path.c_str(), false, true));
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
}

TEST_F(KitFilesTest, CollectingTwiceIntoTheKitFolderLeavesTheZonesAlone) {
    open();
    // The sample lies outside the kit's folder, so collecting has to copy it in.
    givePadSample(0, files / "elsewhere");
    const std::string path = files / "kit/kit.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(path.c_str(), true, true));
    const std::string copied = zoneCommand(0, 0);
    // After a collecting save, zone 0's command names a copy in the kit folder, and the copy is a
    // real file.
    EXPECT_EQ(std::filesystem::path(copied).parent_path(), files / "kit");
    EXPECT_TRUE(std::filesystem::is_regular_file(copied));
    ASSERT_TRUE(instrument->saveKitFile(path.c_str(), true, true));
    // The second save keeps the command and adds no second copy: the folder still lists two names.
    EXPECT_EQ(zoneCommand(0, 0), copied);
    EXPECT_EQ(vintrel::testing::folderNames(files / "kit").size(), 2u);
}

TEST_F(KitFilesTest, KitSavedToTheLibraryFilesEachPadsSamplesByItsType) {
    open();
    // Builds the content folders under files/content for the library save to fill.
    instrument->folders().build((files / "content").c_str());
    givePadSample(0, files / "elsewhere");
    sounds().setValue(0, VintrelGloIns_c::kSoundType, 2);
    ASSERT_TRUE(instrument->saveKitFile((files / "kit.KQ_V_Kit").c_str(), true, false));
    // The zone command becomes the pads folder's relative path, with sound type 2 as the
    // subfolder, and the copy lies there inside the content folder.
    EXPECT_EQ(zoneCommand(0, 0), "KQ V Pads/2/pad0.wav");
    EXPECT_TRUE(
        std::filesystem::is_regular_file(files / "content/KQ V Beat Cellars/KQ V Pads/2/pad0.wav"));
}

}  // namespace
