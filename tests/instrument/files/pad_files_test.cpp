// Pad files: a pad written as a program file, its samples copied beside the
// file or into the folder for its "Type", and read back into a pad.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/engine/programs/program_file.h"
#include "tests/framework/engine/chunks/chunk_damage.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

using kit_file_test::KitFileFixture;

// Adds nothing to KitFileFixture; each test calls open() itself before it touches any sound.
class PadFilesTest : public KitFileFixture {};

// With copying on, the last flag off and kSoundType 1, the sample is expected in a folder named 1
// beside the pad file, as Pads/1/pad4.wav, and the zone's command names it by that path relative
// to the test folder rather than by its full path.
TEST_F(PadFilesTest, KickPadSavedForTheLibraryLandsInTypeFolderOne) {
    open();
    givePadSample(4, files / "elsewhere");
    sounds().setValue(4, VintrelGloIns_c::kSoundType, 1);
    const std::string pad = files / "Pads/kick.KQ_V_Pad";
    instrument->savePadFile(4, pad.c_str(), true, false, false);
    EXPECT_TRUE(std::filesystem::is_regular_file(files / "Pads/1/pad4.wav"));
    EXPECT_EQ(zoneCommand(4, 0), "Pads/1/pad4.wav");
}

// With the last flag on, the copy lands beside the pad file as pad2.wav and the zone command holds
// its full path; the out folder is made first because the save writes into it and does not create
// it.
TEST_F(PadFilesTest, SamplesBesideTheFileAreNamedByTheirFullPath) {
    open();
    givePadSample(2, files / "elsewhere");
    const std::string pad = files / "out/snare.KQ_V_Pad";
    std::filesystem::create_directories(files / "out");
    instrument->savePadFile(2, pad.c_str(), true, false, true);
    EXPECT_EQ(zoneCommand(2, 0), files / "out/pad2.wav");
    EXPECT_TRUE(std::filesystem::is_regular_file(files / "out/pad2.wav"));
}

// Generator type 3 needs no sample, so nothing is copied and no folder named after the sound type
// (1) appears, while the pad file itself is still written.
TEST_F(PadFilesTest, SynthesisedPadIsSavedWithoutTouchingAnyFolder) {
    open();
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 3);
    sounds().setValue(5, VintrelGloIns_c::kSoundType, 1);
    const std::string pad = files / "synth.KQ_V_Pad";
    instrument->savePadFile(5, pad.c_str(), true, false, false);
    EXPECT_FALSE(std::filesystem::exists(files / "1"));
    EXPECT_TRUE(std::filesystem::is_regular_file(pad));
}

// The save's result is checked both ways: true for a folder that exists, false when the file's
// folder is missing, and in that case no file is left behind.
TEST_F(PadFilesTest, SaveAnswersWhetherTheFileWasWritten) {
    open();
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 3);
    const std::string pad = files / "synth.KQ_V_Pad";
    EXPECT_TRUE(instrument->savePadFile(5, pad.c_str(), true, false, false));
    const std::string unwritable = files / "no such folder/synth.KQ_V_Pad";
    EXPECT_FALSE(instrument->savePadFile(5, unwritable.c_str(), true, false, false));
    EXPECT_FALSE(std::filesystem::exists(unwritable));
}

// A regular file named blocker stands where the pad's folder would be, so the samples folder
// blocker/0 cannot be made. The first errorBoxes() call drains earlier boxes so the later one sees
// only this save's single box, and the zone command must stay as it was before the save.
TEST_F(PadFilesTest, TypeFolderThatCannotBeMadeWritesNothing) {
    open();
    givePadSample(6, files / "elsewhere");
    const std::string before = zoneCommand(6, 0);
    vintrel::testing::writeFileText(files / "blocker", "a file where a folder would be");
    errorBoxes();
    instrument->savePadFile(6, (files / "blocker/pad.KQ_V_Pad").c_str(), true, false, false);
    EXPECT_FALSE(std::filesystem::exists(files / "blocker/0"));
    EXPECT_EQ(zoneCommand(6, 0), before);
    const auto boxes = errorBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error saving pad");
    EXPECT_EQ(boxes[0].text, "Could not create samples directory:\n" + files / "blocker/0");
}

// Saved without copying samples, the file carries generator type 4 and the name into a different
// pad; readProgramFile answers above zero on success.
TEST_F(PadFilesTest, SavedPadReadsBackIntoAnotherPad) {
    open();
    sounds().setValue(1, VintrelGloIns_c::kGeneratorType, 4);
    sounds().setText(1, VintrelGloIns_c::kProgramName, "Tom Low");
    const std::string pad = files / "tom.KQ_V_Pad";
    instrument->savePadFile(1, pad.c_str(), false, false, false);
    ASSERT_GT(instrument->readProgramFile(9, pad.c_str()), 0);
    EXPECT_EQ(sounds().getValue(9, VintrelGloIns_c::kGeneratorType), 4);
    EXPECT_EQ(nameOf(9), "Tom Low");
}

// Before, the pad took the blocks up to the damage and reset the rest, with
// a load error after it.
TEST_F(PadFilesTest, PadFileDamagedInsideItsProgramIsRefusedAndKeepsThePad) {
    open();
    sounds().setValue(1, VintrelGloIns_c::kGeneratorType, 4);
    sounds().setText(1, VintrelGloIns_c::kProgramName, "Tom Low");
    const std::string pad = files / "tom.KQ_V_Pad";
    ASSERT_TRUE(instrument->savePadFile(1, pad.c_str(), false, false, false));
    const std::string good = bytesOf(pad);
    std::vector<uint8_t> bytes(good.begin(), good.end());
    // The program blob starts after the file's kHeadBytes header and runs to the end of the file;
    // its second block is damaged, so the first block still reads.
    constexpr size_t kBlob = program_file::kHeadBytes;
    ASSERT_TRUE(chunk_damage::damageSecondBlockOfBlob(bytes, kBlob, bytes.size() - kBlob));
    vintrel::testing::writeFileText(pad, std::string(bytes.begin(), bytes.end()));
    // Pad 9 gets its own values first, so a refused read (answer 0) can be seen to leave them
    // untouched rather than take part of the file.
    sounds().setValue(9, VintrelGloIns_c::kGeneratorType, 2);
    sounds().setText(9, VintrelGloIns_c::kProgramName, "Kept");
    EXPECT_EQ(instrument->readProgramFile(9, pad.c_str()), 0);
    EXPECT_EQ(sounds().getValue(9, VintrelGloIns_c::kGeneratorType), 2);
    EXPECT_EQ(nameOf(9), "Kept");
}

}  // namespace
