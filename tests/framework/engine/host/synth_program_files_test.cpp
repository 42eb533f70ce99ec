// Program files through the plug-in object: the layout written, the ids and
// chunk sizes a read accepts, the file menu's copy and paste, the preset
// folder default and the start-up file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/host/bank_test_support.h"
#include "framework/engine/programs/program_file.h"

namespace {

using bank_test::BankSynth;

// Reads the whole file as raw bytes. If the file can't be opened, the stream fails and the vector
// comes back empty.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Opening with ofstream truncates the file, so the file ends up holding exactly these bytes.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Reads four bytes at `at` as a big-endian signed value; for example, 00 00 00 01 gives 1. The
// caller must keep at + 3 inside the vector.
int32_t bigEndianAt(const std::vector<uint8_t>& bytes, size_t at) {
    return static_cast<int32_t>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                (uint32_t{bytes[at + 2]} << 8) | bytes[at + 3]);
}

// Setting the plug-in id in SetUp means every written file carries "Kv4q" at byte 16, and reads
// check the file's id against it.
class SynthProgramFilesTest : public ::testing::Test {
protected:
    void SetUp() override { synth.getAeffect()->uniqueID = chunkTag("Kv4q"); }

    // A written file of part program 0 with "Level" 73.
    std::vector<uint8_t> writtenFile() {
        // Gives part program 0 a "Level" of 73 before writing, so a later read into another slot
        // can be told apart by that value.
        synth.soundSet()->setValue(0, 1, 73);
        synth.writeProgramFile(0, path.c_str());
        return fileBytes(path);
    }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    BankSynth synth;
    // Members are initialised in declaration order, so sandbox already exists when path is built
    // from its folder.
    std::string path = sandbox.folder / "pad.fxp";
};

// The layout is a 60-byte header followed by the blob: "CcnK" at 0, 0 at 4, "FPCh" at 8, 1 at 12,
// the id at 16, 1 at 20, 1 at 24, a 28-byte name from 28 to 55, the blob length at 56, then the
// blob.
TEST_F(SynthProgramFilesTest, WrittenFileHasTheProgramFileLayout) {
    const std::vector<uint8_t> bytes = writtenFile();
    const uint8_t* blob = nullptr;
    const int length = synth.getPartProgramData(0, &blob);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(60 + length));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "CcnK");
    EXPECT_EQ(bigEndianAt(bytes, 4), 0);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 12), "FPCh");
    EXPECT_EQ(bigEndianAt(bytes, 12), 1);
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 20), "Kv4q");
    EXPECT_EQ(bigEndianAt(bytes, 20), 1);
    EXPECT_EQ(bigEndianAt(bytes, 24), 1);
    // The name field holds the current program's name, zero-padded.
    char name[vst2::kVstMaxProgNameLen + 8] = {};
    synth.getProgramName(name);
    std::vector<uint8_t> nameField(28, 0);
    std::memcpy(nameField.data(), name, std::strlen(name));
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.begin() + 56), nameField);
    EXPECT_EQ(bigEndianAt(bytes, 56), length);
    EXPECT_EQ(std::memcmp(bytes.data() + 60, blob, static_cast<size_t>(length)), 0);
}

TEST_F(SynthProgramFilesTest, ReadInstallsTheChunkIntoTheProgram) {
    const std::vector<uint8_t> bytes = writtenFile();
    // Slot 5 holds 2 before the read, so finding 73 afterwards proves the file's chunk was
    // installed. The read answers the file size minus the 60-byte header.
    synth.soundSet()->setValue(5, 1, 2);
    EXPECT_EQ(synth.readProgramFile(5, path.c_str()), static_cast<int>(bytes.size()) - 60);
    EXPECT_EQ(synth.soundSet()->getValue(5, 1), 73);
}

// "d737" is neither byte order of an accepted id.
TEST_F(SynthProgramFilesTest, IdsAreAcceptedInEitherByteOrder) {
    struct Case {
        const char* id;
        bool accepted;
    };
    // "Kv4q" is accepted reversed, and so is "Zt8p". "Kv4Q" differs only in one letter's case and
    // is still refused.
    const Case cases[] = {{"Kv4q", true},  {"q4vK", true},  {"Zt8p", true}, {"p8tZ", true},
                          {"d737", false}, {"ABCD", false}, {"Kv4Q", false}};
    const std::vector<uint8_t> good = writtenFile();
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        std::memcpy(bytes.data() + 16, c.id, 4);
        writeBytes(path, bytes);
        // Each case starts from level 0, so a refused file leaves 0 and an accepted one shows 73.
        synth.soundSet()->setValue(1, 1, 0);
        EXPECT_EQ(synth.readProgramFile(1, path.c_str()) > 0, c.accepted) << c.id;
        EXPECT_EQ(synth.soundSet()->getValue(1, 1), c.accepted ? 73 : 0) << c.id;
    }
}

TEST_F(SynthProgramFilesTest, ChunkSizesOutsideTheFileAreRefusedBeforeAnythingChanges) {
    const std::vector<uint8_t> good = writtenFile();
    const int32_t length = static_cast<int32_t>(good.size()) - 60;
    // None of these sizes fits the bytes that follow the header: zero, negative values, one byte
    // more than is there, and very large values. Each must give 0 and leave the slot untouched.
    const int32_t sizes[] = {0, -length, INT32_MIN, length + 1, 4000001, INT32_MAX};
    for (int32_t size : sizes) {
        std::vector<uint8_t> bytes = good;
        // Writes size big-endian into the length field at 56; for example, a size of 1 becomes 00
        // 00 00 01.
        for (int i = 0; i < 4; ++i)
            bytes[56 + i] = static_cast<uint8_t>(static_cast<uint32_t>(size) >> (24 - 8 * i));
        writeBytes(path, bytes);
        synth.soundSet()->setValue(1, 1, 0);
        EXPECT_EQ(synth.readProgramFile(1, path.c_str()), 0) << size;
        EXPECT_EQ(synth.soundSet()->getValue(1, 1), 0) << size;
    }
    // A file cut off inside its header, a missing file and an empty path all read as 0.
    writeBytes(path, std::vector<uint8_t>(good.begin(), good.begin() + 40));
    EXPECT_EQ(synth.readProgramFile(1, path.c_str()), 0);
    EXPECT_EQ(synth.readProgramFile(1, (sandbox.folder / "missing.fxp").c_str()), 0);
    EXPECT_EQ(synth.readProgramFile(1, ""), 0);
}

TEST_F(SynthProgramFilesTest, CopyAndPasteGoThroughTheProgramClipboard) {
    synth.soundSet()->setValue(2, 1, 44);
    // Part slots 2 and 6 are set to their own programs. Command 2 then copies program 2 ("Level"
    // 44) and command 3 pastes it into 6.
    synth.partSettings().getParaSet()->setValue(2, SynGloIns_c::kProgram, 2);
    synth.partSettings().getParaSet()->setValue(6, SynGloIns_c::kProgram, 6);
    synth.runProgramFileCommand(2, 2, "Pad");
    synth.runProgramFileCommand(6, 3, "Pad");
    EXPECT_EQ(synth.soundSet()->getValue(6, 1), 44);

    // A copy of a program without a blob empties the clipboard.
    synth.unused = {2};
    synth.runProgramFileCommand(2, 2, "Pad");
    synth.soundSet()->setValue(6, 1, 1);
    synth.runProgramFileCommand(6, 3, "Pad");
    EXPECT_EQ(synth.soundSet()->getValue(6, 1), 1);
}

TEST_F(SynthProgramFilesTest, FileMenuLoadsWhatTheChooserAnswers) {
    writtenFile();
    // The presenter answers the chooser from this list in turn: path loads the file, and the empty
    // answer acts as a cancel.
    presenter.choices = {path, ""};
    synth.runProgramFileCommand(3, 0, "Pad");
    EXPECT_EQ(synth.soundSet()->getValue(3, 1), 73);
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].title, "Pad");
    EXPECT_EQ(presenter.requests[0].filterName, "Pad Parameters");
    EXPECT_EQ(presenter.requests[0].patterns, (std::vector<std::string>{"*.FXP"}));
    synth.soundSet()->setValue(3, 1, 5);
    synth.runProgramFileCommand(3, 0, "Pad");  // cancelled
    EXPECT_EQ(synth.soundSet()->getValue(3, 1), 5);
}

// A remembered path is loaded as given, even though a folder was also passed.
TEST_F(SynthProgramFilesTest, RememberedStartupPathWinsOverTheFolder) {
    synth.rememberPresetPath("/kits/Rock.DS4", true);
    synth.loadStartupFile(sandbox.folder.path().c_str(), true);
    ASSERT_EQ(synth.loadedFiles.size(), 1u);
    EXPECT_EQ(synth.loadedFiles[0], "/kits/Rock.DS4");
}

// b is written before a, yet only a.KQ_V_Kit is loaded and the call answers 1.
TEST_F(SynthProgramFilesTest, AbsoluteStartupFolderIsSearchedAsItIs) {
    const std::string kits = sandbox.folder / "kits";
    vintrel::testing::writeFileText(kits + "/b.KQ_V_Kit", "b");
    vintrel::testing::writeFileText(kits + "/a.KQ_V_Kit", "a");
    EXPECT_EQ(synth.loadStartupFile(kits.c_str(), true), 1);
    ASSERT_EQ(synth.loadedFiles.size(), 1u);
    EXPECT_EQ(synth.loadedFiles[0], kits + "/a.KQ_V_Kit");
}

}  // namespace
