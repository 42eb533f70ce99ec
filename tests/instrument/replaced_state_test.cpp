// Controller values kept for the next block while another thread's write
// held their sound or the shared settings, and the stored rows of their
// parameter replaced before that block: by a kit's load or import, the
// host's project or program, a program file chosen by the host's program
// change, a pad file, a paste, "Clear Pads", the librarian's restore of a
// pad it emptied or a preview moving on to another pad, or a loop file.
// The value is not written after the replacement: the parameter ends at
// what the replacement put there. A sound's "Voices" write replaces no
// stored row: a value kept behind it is written after it.
#include <gtest/gtest.h>

#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "framework/base/files/file_list.h"
#include "instrument/editing/editor_payloads.h"
#include "sound/sources/pool/pool_test_support.h"
#include "support/realtime_check.h"
#include "tests/instrument/kept_controller_values.h"
#include "tests/instrument/sounds/loop_sample.h"
#include "tests/platform/os/scoped_test_env.h"
#include "tests/platform/os/scripted_presenter.h"

namespace {

using namespace beside_writes;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianPadItem_c;

constexpr int kPreviewPad = 6;
constexpr int kNextPreviewPad = 7;
constexpr int kScratchPad = 40;
constexpr int kLoop = 0;
constexpr int kScratchLoop = 5;
constexpr int kFileIo = 71;  // the sound's "File IO": 2 copies, 3 pastes
constexpr int kClearPads = 9;
constexpr const char* const kProgramFiles[] = {"FXP", nullptr};

// How the stored rows are replaced once the fader's value was kept.
enum class Replacement {
    KitLoad,
    KitImport,
    Project,
    PadProgram,
    ProgramChange,
    PadFile,
    Paste,
    ClearPads,
    RestoreOfAnEmptiedPad,
    PreviewMovingOn,
    LoopFile,
};

class ReplacedStateTest : public KeptControllerValuesTest,
                          public testing::WithParamInterface<Replacement> {
protected:
    void SetUp() override {
        KeptControllerValuesTest::SetUp();
        // A pad that plays stores a program of its own.
        plugin().soundSettings().setValue(kPad, P::kGeneratorType, 1);
    }
    // What the fader moves: pad 1's level, the previewed pad's, or the loop
    // slot's "Slice Threshold".
    Target moved() {
        switch (GetParam()) {
            case Replacement::RestoreOfAnEmptiedPad:
            case Replacement::PreviewMovingOn:
                return padLevel(kPreviewPad);
            case Replacement::LoopFile:
                return target(stress_test::tableId(plugin(), &plugin().loopSlicer(kLoop),
                                                   WaveSlicer_c::kSliceThreshold));
            default:
                return padLevel();
        }
    }
    // The write that holds the fader's value: of the pad's pan, or of the
    // shared "Master Volume".
    int heldWrite(const Target& t) {
        if (GetParam() == Replacement::LoopFile) return param_id::kMasterVolume;
        return param_id::padStrip(t.slot, param_id::kPadPan);
    }
    // What the replacement needs, made before the fader moves.
    void prepare() {
        switch (GetParam()) {
            case Replacement::KitLoad:
                ASSERT_TRUE(plugin().saveKitFile(kit.c_str(), false, false));
                break;
            case Replacement::KitImport:
                writeTextKit();
                break;
            case Replacement::Project:
                bank = chunk(false);
                ASSERT_FALSE(bank.empty());
                break;
            case Replacement::PadProgram:
                program = chunk(true);
                ASSERT_FALSE(program.empty());
                break;
            case Replacement::ProgramChange:
                writeProgramFiles();
                break;
            case Replacement::PadFile:
                ASSERT_TRUE(plugin().savePadFile(kPad, padFile.c_str(), false, false, false));
                break;
            case Replacement::Paste:
                plugin().setParameterAutomated(fileIo(), 0.0f);
                break;
            case Replacement::ClearPads:
                break;
            case Replacement::RestoreOfAnEmptiedPad:
            case Replacement::PreviewMovingOn:
                previewIntoAnEmptyPad();
                break;
            case Replacement::LoopFile:
                writeLoopFile();
                break;
        }
    }
    void replace() {
        switch (GetParam()) {
            case Replacement::KitLoad:
                ASSERT_EQ(plugin().loadFile(kit.c_str()), 1);
                break;
            case Replacement::KitImport:
                ASSERT_EQ(plugin().loadFile(textKit.c_str()), 1);
                break;
            case Replacement::Project:
                ASSERT_GT(request(vst2::effSetChunk, 0, intptr_t(bank.size()), bank.data()), 0);
                break;
            case Replacement::PadProgram:
                ASSERT_GT(request(vst2::effSetChunk, 1, intptr_t(program.size()), program.data()),
                          0);
                break;
            case Replacement::ProgramChange:
                request(vst2::effSetProgram, 0, 1, nullptr);
                request(vst2::effIdle, 0, 0, nullptr);
                ASSERT_EQ(plugin().getPresetLoadPath(kPad), files / "b.FXP");
                break;
            case Replacement::PadFile:
                librarian<LibrarianPadItem_c>(kPad, padFile, GUI::kLibrarianLoad);
                break;
            case Replacement::Paste:
                plugin().setParameterAutomated(fileIo(), 1.0f);
                break;
            case Replacement::ClearPads:
                presenter.answers = {true};
                plugin().handleOpcode(kClearPads, -1, 0, nullptr);
                ASSERT_EQ(presenter.questions.size(), 1u);
                break;
            case Replacement::RestoreOfAnEmptiedPad:
                librarian<LibrarianPadItem_c>(kPreviewPad, "", GUI::kLibrarianRestore);
                ASSERT_EQ(generator(kPreviewPad), 0);
                break;
            case Replacement::PreviewMovingOn:
                librarian<LibrarianPadItem_c>(kNextPreviewPad, padFile, GUI::kLibrarianPreview);
                ASSERT_EQ(generator(kPreviewPad), 0);
                break;
            case Replacement::LoopFile:
                librarian<LibrarianLoopItem_c>(kLoop, loopFile, GUI::kLibrarianLoad);
                break;
        }
    }

    template <typename Item>
    void librarian(int list, const std::string& path, int code) {
        Item item;
        item.path = path;
        GUI::LibrarianEvent<Item> event(list, item, code);
        plugin().handleEditorData(-1, &event);
    }
    int generator(int pad) { return plugin().soundSettings().getValue(pad, P::kGeneratorType); }
    int fileIo() { return stress_test::tableId(plugin(), &plugin().soundSettings(), kFileIo); }
    // A list of one layer on key 36, whose sample lies in the folder it names.
    void writeTextKit() {
        vintrel::testing::writeFileText(files / "samples/a.wav", pool_fixtures::steadyWav(64, 500));
        vintrel::testing::writeFileText(
            textKit,
            "header\nignored\nsamples,\nignored\n0,0,0,36,Kick,a.wav,0,127,0,0,1,1,0,0,\r\n");
    }
    // Pad 1's list of program files holds two, as a folder of them fills it:
    // the engine's lists have no room for names of their own.
    void writeProgramFiles() {
        for (const char* name : {"a.FXP", "b.FXP"})
            ASSERT_TRUE(plugin().writeProgramFile(kPad, (files / name).c_str()));
        FileList_c* list = plugin().partFileList(kPad);
        ASSERT_NE(list, nullptr);
        list->~FileList_c();
        new (list) FileList_c(16, 64);
        list->setExtensions(kProgramFiles);
        list->scanFolder(files.path().c_str(), false);
        ASSERT_EQ(list->getCount(), 2);
    }
    // A pad file whose generator tells it apart, previewed into an empty pad.
    void previewIntoAnEmptyPad() {
        plugin().soundSettings().setValue(kScratchPad, P::kGeneratorType, 3);
        ASSERT_TRUE(plugin().savePadFile(kScratchPad, padFile.c_str(), false, false, false));
        plugin().soundSettings().setValue(kScratchPad, P::kGeneratorType, 0);
        ASSERT_EQ(generator(kPreviewPad), 0);
        librarian<LibrarianPadItem_c>(kPreviewPad, padFile, GUI::kLibrarianPreview);
        ASSERT_EQ(generator(kPreviewPad), 3);
    }
    // A loop whose threshold is 0, saved from another slot.
    void writeLoopFile() {
        ASSERT_TRUE(instrument_test::loadLoopSample(plugin(), files / "loop.wav", kScratchLoop));
        plugin().loopSlicer(kScratchLoop).setValue(0, WaveSlicer_c::kSliceThreshold, 0);
        ASSERT_TRUE(plugin().saveLoopFile(kScratchLoop, loopFile.c_str(), false, false));
    }

    vintrel::testing::TempFolder files;
    vintrel::testing::ScriptedPresenter presenter;
    const std::string kit = files / "Kept.KQ_V_Kit";
    const std::string textKit = files / "list.txt";
    const std::string padFile = files / "Kept.KQ_V_Pad";
    const std::string loopFile = files / "Kept.KQ_V_Loop";
    std::vector<uint8_t> bank;
    std::vector<uint8_t> program;
};

// The replacement is made with the parameter at its own value; the fader
// moves it elsewhere, then to the top while the write holds it.
TEST_P(ReplacedStateTest, AValueKeptForAReplacedStateIsDropped) {
    const Target kept = moved();
    assign(kFader, kept.slot, kept.id);
    ASSERT_NO_FATAL_FAILURE(prepare());
    send({{0, 0xB0, kFader, 32}});
    renderBlock(kFrames);
    const float moved = kept.value();
    {
        HeldWrite write(plugin(), heldWrite(kept), 0.5f);
        send({{0, 0xB0, kFader, 127}});
        renderBlock(kFrames);
        ASSERT_EQ(plugin().keptControllerValues().count(), 1);
    }
    ASSERT_NO_FATAL_FAILURE(replace());
    const float replaced = kept.value();
    ASSERT_NE(replaced, moved);
    ASSERT_NE(replaced, 1.0f);
    RealtimeCheck check;
    renderBlock(kFrames);
    EXPECT_EQ(kept.value(), replaced);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    EXPECT_TRUE(check.clean()) << check.report();
}

constexpr const char* kReplacementNames[] = {
    "KitLoad",         "KitImport",     "Project",
    "PadProgram",      "ProgramChange", "PadFile",
    "Paste",           "ClearPads",     "RestoreOfAnEmptiedPad",
    "PreviewMovingOn", "LoopFile"};

void PrintTo(Replacement replacement, std::ostream* os) {
    *os << kReplacementNames[int(replacement)];
}

std::string replacementName(const testing::TestParamInfo<Replacement>& info) {
    return kReplacementNames[int(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Replacements, ReplacedStateTest,
                         testing::Values(Replacement::KitLoad, Replacement::KitImport,
                                         Replacement::Project, Replacement::PadProgram,
                                         Replacement::ProgramChange, Replacement::PadFile,
                                         Replacement::Paste, Replacement::ClearPads,
                                         Replacement::RestoreOfAnEmptiedPad,
                                         Replacement::PreviewMovingOn, Replacement::LoopFile),
                         replacementName);

// The pad's "Voices" write, from the editor on a thread of its own, holds
// the pad while the fader moves its level; the new count of voices is set
// once the write goes on, inside a hand-over of the render, and the level
// ends at the fader's value.
TEST_F(KeptControllerValuesTest, AValueKeptBehindASoundsVoicesWriteIsWrittenAfterIt) {
    const Target level = padLevel();
    assign(kFader, kPad, level.id);
    send({{0, 0xB0, kFader, 32}});
    renderBlock(kFrames);
    const int voices = plugin().soundSettings().getValue(kPad, P::kVoices);
    RealtimeCheck check;
    {
        HeldWrite write(plugin(), param_id::kVoices, 0.0f, Writer::Editor);
        send({{0, 0xB0, kFader, 127}});
        renderBlock(kFrames);
        ASSERT_EQ(plugin().keptControllerValues().count(), 1);
    }
    ASSERT_NE(plugin().soundSettings().getValue(kPad, P::kVoices), voices);
    renderBlock(kFrames);
    EXPECT_EQ(level.value(), 1.0f);
    EXPECT_TRUE(plugin().keptControllerValues().empty());
    EXPECT_TRUE(check.clean()) << check.report();
}

}  // namespace
