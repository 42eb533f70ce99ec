// Module files and the module clipboard: a slot saved and loaded back, the
// files a load refuses, the clipboard's size limit and type check, and the
// reset of one slot.
#include "framework/engine/programs/module_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/params/para_set.h"
#include "framework/engine/host/bank_test_support.h"

namespace {

using bank_test::BankSynth;

// Reads the whole file as native 32-bit words. Bytes past the last multiple of four are dropped,
// and a missing file gives an empty vector because the stream yields no bytes.
std::vector<int32_t> fileWords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    std::vector<int32_t> words(bytes.size() / 4);
    std::memcpy(words.data(), bytes.data(), words.size() * 4);
    return words;
}

// Replaces the file with the raw bytes of the words in native order. A test can then change one
// word of a saved block and write it back at the same length.
void writeWords(const std::string& path, const std::vector<int32_t>& words) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(words.data()),
              static_cast<std::streamsize>(words.size() * 4));
}

// Members are built in declaration order. The sandbox and synth therefore exist before manager
// binds to the synth's module manager and before path is built inside the sandbox folder.
class ModuleManagerTest : public ::testing::Test {
protected:
    // Defines four slots on moduleSet, so slots 0 to 3 are valid for every test.
    void SetUp() override { module.defineParameters(&moduleSet, 4); }

    vintrel::testing::SettingsSandbox sandbox;
    bank_test::RecordingPresenter presenter;
    BankSynth synth;
    TestPart module;
    ParaSet_c* moduleSet = nullptr;
    ModuleManager_c& manager = synth.moduleManager();
    std::string path = sandbox.folder / "ecs.mod";
};

TEST_F(ModuleManagerTest, SavedSlotLoadsBackIntoAnotherSlot) {
    moduleSet->setValue(1, 1, 81);
    ASSERT_TRUE(manager.saveFile(&module, path.c_str(), 1));
    const std::vector<int32_t> words = fileWords(path);
    // The saved slot is six words. Word 0 is the part id and word 1 holds 24, the file's length in
    // bytes (6 × 4).
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[0], module.getPartId());
    EXPECT_EQ(words[1], 24);
    // Loading into slot 3 rather than slot 1 shows the block is not tied to the slot it came from.
    // The load reports only program 3 as changed and makes part 3 active.
    EXPECT_TRUE(manager.loadFile(&module, path.c_str(), 3));
    EXPECT_EQ(moduleSet->getValue(3, 1), 81);
    EXPECT_EQ(synth.changedPrograms, (std::vector<int>{3}));
    EXPECT_TRUE(synth.parts()[3]->isActive());
}

TEST_F(ModuleManagerTest, LoadRefusesWhatIsNotThisModulesBlockAndChangesNothing) {
    moduleSet->setValue(1, 1, 81);
    ASSERT_TRUE(manager.saveFile(&module, path.c_str(), 1));
    const std::vector<int32_t> good = fileWords(path);
    struct Case {
        const char* what;
        int word;
        int32_t value;
    };
    // Each case changes one word of an otherwise good file, word 0 for the part id and word 1 for
    // the size. The case "size past the file" uses 28, four bytes more than the 24 the file holds.
    const Case cases[] = {{"foreign part id", 0, 0x41424344}, {"size 0", 1, 0},
                          {"size inside the header", 1, 1},   {"negative size", 1, -24},
                          {"size past the file", 1, 28},      {"huge size", 1, INT32_MAX}};
    for (const Case& c : cases) {
        // Each case starts again from the good words, so only one word differs from a file that
        // loads.
        std::vector<int32_t> words = good;
        words[c.word] = c.value;
        writeWords(path, words);
        EXPECT_FALSE(manager.loadFile(&module, path.c_str(), 2)) << c.what;
        // 50 is the value the reset test shows for a slot at its defaults, so a refused load must
        // leave slot 2 untouched.
        EXPECT_EQ(moduleSet->getValue(2, 1), 50) << c.what;
    }
    // A missing file and slot 435, far past the four defined slots, are refused too. None of the
    // refused loads reports a changed program.
    EXPECT_FALSE(manager.loadFile(&module, (sandbox.folder / "none.mod").c_str(), 2));
    EXPECT_FALSE(manager.loadFile(&module, path.c_str(), 435));
    EXPECT_TRUE(synth.changedPrograms.empty());
}

TEST_F(ModuleManagerTest, CopyNeedsAnEstimateBelowTheClipboardsSize) {
    struct Case {
        int elements;  // estimate 20 + 4n
        bool copied;
    };
    // With the estimate 20 + 4n, 4090 elements give 16380 bytes and 4091 give 16384. The first
    // copies and the second does not, so the clipboard's limit lies between these two estimates.
    const Case cases[] = {{4090, true}, {4091, false}};
    for (const Case& c : cases) {
        bank_test::TablePart table(c.elements);
        ParaSet_c* set = nullptr;
        table.defineParameters(&set, 1);
        EXPECT_EQ(manager.copy(&table, 0), c.copied) << c.elements;
    }
}

TEST_F(ModuleManagerTest, PasteTakesOnlyACopyOfTheSameModuleType) {
    moduleSet->setValue(0, 1, 12);
    ASSERT_TRUE(manager.copy(&module, 0));
    EXPECT_TRUE(manager.paste(&module, 2));
    EXPECT_EQ(moduleSet->getValue(2, 1), 12);

    // This part is of another type, and the clipboard still holds the test part's slot, so the
    // paste is refused.
    bank_test::ScrambledPart other;
    ParaSet_c* otherSet = nullptr;
    other.defineParameters(&otherSet, 1);
    EXPECT_FALSE(manager.paste(&other, 0));
}

TEST_F(ModuleManagerTest, ResetSetsOnlyTheGivenSlotToDefaults) {
    moduleSet->setValue(1, 1, 5);
    moduleSet->setValue(2, 1, 6);
    // Command 4 on slot 1 puts that slot back to 50 while slot 2 keeps its 6.
    manager.runCommand(&module, 1, 4, "ECS");
    EXPECT_EQ(moduleSet->getValue(1, 1), 50);
    EXPECT_EQ(moduleSet->getValue(2, 1), 6);
}

TEST_F(ModuleManagerTest, FileCommandsGoThroughTheChooser) {
    moduleSet->setValue(0, 1, 33);
    // The presenter answers the file requests in turn: the path, then an empty choice that acts as
    // a cancel, then the path again.
    presenter.choices = {path, "", path};
    // Command 1 saves slot 0 through one chooser request, whose filter name and pattern are built
    // from "ECS".
    manager.runCommand(&module, 0, 1, "ECS");
    ASSERT_EQ(presenter.requests.size(), 1u);
    EXPECT_EQ(presenter.requests[0].filterName, "ECS Module Parameters");
    EXPECT_EQ(presenter.requests[0].patterns, (std::vector<std::string>{"*.MOD"}));
    // Changes the value so that a load that really happens can be seen.
    moduleSet->setValue(0, 1, 1);
    manager.runCommand(&module, 0, 0, "ECS");  // cancelled
    EXPECT_EQ(moduleSet->getValue(0, 1), 1);
    // The third answer is the path, so command 0 loads the saved 33 back into slot 0.
    manager.runCommand(&module, 0, 0, "ECS");
    EXPECT_EQ(moduleSet->getValue(0, 1), 33);
}

}  // namespace
