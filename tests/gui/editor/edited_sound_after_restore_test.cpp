// A restore with the editor open leaves one sound edited: after the host
// sets the whole state or the edited sound's program back, after a kit or
// loop file and after the pad librarian's restore of a previewed pad, the pad
// or slice the page names, the sound the engine edits, the sound the sample
// display shows, the marked cells and the sound a knob's drag moves are the
// sound the restore makes current.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "gui/editor/editor_fixture.h"
#include "gui/widgets/buttons/c_radio_button_vx.h"
#include "instrument/editing/editor_pages.h"
#include "instrument/editing/editor_payloads.h"
#include "instrument/params/parameter_ids.h"
#include "platform/gui/c_frame.h"
#include "platform/gui/scripted_input.h"
#include "sound/sources/pool/pool_test_support.h"
#include "sound/sources/pool/wave_ram2_layout.h"
#include "support/host_chunk.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace editor_test {
namespace {

using namespace vintrel::gui;
using Tool::Search::LibrarianPadItem_c;

// "Drive" of the pad edit block; the slice block's is a block further on.
constexpr int kDrive = param_id::kFirstEq + 10;
constexpr int kPreviewedPad = 40;
constexpr int kKitFileEditedPad = 5;
constexpr int kLoopFileEditedSlice = 53;

enum class Restore { kWholeState, kProgram, kKitFile, kTextKit, kLoopFile, kLibrarianRestore };

// What the page, the engine and the editor say is edited.
struct Views {
    int named;                // the pad or slice the page names
    int current;              // the engine's current part, which the controls edit
    int shown;                // the sound whose zone the sample display shows
    std::vector<int> marked;  // the lit pad cells and the slices marked as edited
    int dragged;              // the sound whose "Drive" a drag of its knob moved
    bool operator==(const Views&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Views& v) {
    out << "named " << v.named << ", current " << v.current << ", shown " << v.shown
        << ", marked {";
    for (int n : v.marked) out << ' ' << n;
    return out << " }, dragged " << v.dragged;
}

Views allOf(int sound) {
    return {sound, sound, sound, {sound}, sound};
}

class EditedSoundAfterRestoreTest : public EditorFixture {
protected:
    // With a content root: the librarian's previews keep their backups there.
    void makeOpenWithContent() {
        make(true);
        instrument->open();
        ASSERT_TRUE(editor->open(nullptr));
    }
    std::vector<uint8_t> chunk(bool program) {
        return test_support::hostChunk(instrument->getAeffect(), program);
    }
    void setChunk(std::vector<uint8_t> bytes, bool program) {
        vst2::AEffect* effect = instrument->getAeffect();
        ASSERT_GT(effect->dispatcher(effect, vst2::effSetChunk, program ? 1 : 0,
                                     static_cast<intptr_t>(bytes.size()), bytes.data(), 0.0f),
                  0);
    }
    void sendPadEvent(int pad, const std::string& file, int code) {
        LibrarianPadItem_c item;
        item.path = file;
        GUI::LibrarianEvent<LibrarianPadItem_c> event(pad, item, code);
        instrument->handleEditorData(-1, &event);
    }
    // The page's button pressed, then the sound selected as a click on it
    // selects it.
    void edit(int sound, int page) {
        auto* pages =
            dynamic_cast<CRadioButtonVx*>(editor->edit(param_id::kEditPage).valueControl());
        ASSERT_NE(pages, nullptr);
        const CRect cell = pages->cellRect(page);
        clickAt(pages->localToFrame({cell.left + cell.width() / 2, cell.top + cell.height() / 2}));
        instrument->setCurrentPart(sound);
        editor->idle();
        ASSERT_EQ(views(), allOf(sound)) << "before the restore";
    }
    void restore(Restore how, int sound) {
        switch (how) {
            case Restore::kWholeState:
                return setChunk(chunk(false), false);
            case Restore::kProgram:
                return setChunk(chunk(true), true);
            case Restore::kKitFile:
                return editor->loadKitFromLibrary(Tool::Disk::Path_c(kitFile.c_str()));
            case Restore::kTextKit:
                return editor->loadKitFromLibrary(Tool::Disk::Path_c(textKit.c_str()));
            case Restore::kLoopFile:
                return editor->loadLoopFromLibrary(Vintrel_c::loopSlotOf(sound),
                                                   Tool::Disk::Path_c(loopFile.c_str()));
            case Restore::kLibrarianRestore:
                sendPadEvent(sound, padFile, GUI::kLibrarianPreview);
                return sendPadEvent(sound, padFile, GUI::kLibrarianRestore);
        }
    }

    Views views() {
        editor->idle();
        return {named(), instrument->getCurrentPart(), shown(), marked(), dragged()};
    }
    int page() { return instrument->synthSetting(SynGlo_c::kEditPage); }
    // A pad bank names "Edited Pad" when it holds it; a loop page the slice
    // its selector marks, when the page shows that loop.
    int named() {
        using namespace editor_pages;
        if (page() < kPadBanks) {
            const int pad = instrument->getIntParameter(param_id::kEditedPad) - 1;
            return pad / kPadsPerBank == page() ? pad : -1;
        }
        if (!isLoopPage(page())) return -1;
        const int loop = page() - kPadBanks;
        WaveSlicer_c& slicer = instrument->loopSlicer(loop);
        const bool showsLoop = instrument->sliceDisplay().slices == slicer.getSlice(0) &&
                               instrument->parameterTable()[param_id::kLoopTempo].owner == &slicer;
        const int slice =
            instrument->instrumentSettings().getValue(0, VintrelGlo_c::kEditedSlice + loop);
        if (!showsLoop || !slicer.getSlice(slice)->highlighted) return -1;
        return Vintrel_c::firstSoundOfLoop(loop) + slice;
    }
    int shown() {
        for (int n = 0; n < Vintrel_c::kSoundCount; ++n)
            for (int zone = 0; zone < pool_layout::kZonesPerSet; ++zone)
                if (instrument->samplePool().getZone(n, zone) ==
                    instrument->plainState().displayedZoneSample)
                    return n;
        return -1;
    }
    std::vector<int> marked() {
        std::vector<int> sounds;
        for (int pad = 0; pad < Vintrel_c::kPadCount; ++pad)
            if (editor->controlSlot(param_id::kFirstPadEdited + pad).control->getCurrentValue() >
                0.5f)
                sounds.push_back(pad);
        for (int n = Vintrel_c::kPadCount; n < Vintrel_c::kSoundCount; ++n)
            if (instrument->partSetting(n, SynGloIns_c::kEdited) != 0) sounds.push_back(n);
        return sounds;
    }
    // The knob of the page's edit block dragged up; -1 when no sound moved.
    int dragged() {
        const bool loopPage = editor_pages::isLoopPage(page());
        const int id = kDrive + (loopPage ? param_id::kSliceEditBlock : 0);
        const EPAS_c& entry = instrument->parameterTable()[size_t(id)];
        std::vector<int> before;
        for (int n = 0; n < Vintrel_c::kSoundCount; ++n)
            before.push_back(entry.owner->getValue(n, entry.parameterId));
        const CControl* knob = editor->controlSlot(id).control;
        if (knob == nullptr) return -1;
        const CRect r = knob->getMouseableArea();
        const CPoint at = knob->localToFrame({r.left + r.width() / 2, r.top + r.height() / 2});
        ScriptedInput drag;
        drag.at(0, at, kLButton);
        drag.at(20, {at.x, at.y - 20}, kLButton);
        drag.at(40, {at.x, at.y - 20}, 0);
        editor->getFrame()->setInputSource(&drag);
        editor->getFrame()->mouseDown(at, kLButton);
        editor->getFrame()->setInputSource(nullptr);
        editor->idle();
        for (int n = 0; n < Vintrel_c::kSoundCount; ++n)
            if (entry.owner->getValue(n, entry.parameterId) != before[size_t(n)]) return n;
        return -1;
    }

    std::string kitFile = sandbox.folder / "Kit.KQ_V_Kit";
    std::string loopFile = sandbox.folder / "Loop.KQ_V_Loop";
    std::string padFile = sandbox.folder / "Pad.KQ_V_Pad";
    std::string textKit = sandbox.folder / "Kit.txt";
};

TEST_F(EditedSoundAfterRestoreTest, ThePageTheControlsTheDisplayAndTheCellsFollowOneSound) {
    makeOpenWithContent();
    ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, sandbox.folder / "Loop.wav", 0));
    // Pad 3 holds a sound the librarian's preview backs up; pad 21 is empty.
    instrument->soundSettings().setValue(2, VintrelGloIns_c::kGeneratorType, 1);
    // The files are saved while other sounds are edited than those they are
    // loaded over, and carry those sounds' marks.
    edit(kKitFileEditedPad, 0);
    ASSERT_TRUE(instrument->saveKitFile(kitFile.c_str(), false, false));
    edit(kLoopFileEditedSlice, 3);
    ASSERT_TRUE(instrument->saveLoopFile(0, loopFile.c_str(), false, false));
    // A kit list of one sample on pad 1.
    vintrel::testing::writeFileText(sandbox.folder / "Kick.wav", pool_fixtures::steadyWav(64, 500));
    vintrel::testing::writeFileText(
        textKit,
        "header\nignored\nsamples,\nignored\n0,0,0,36,Kick,Kick.wav,0,127,0,0,1,1,0,0,\r\n");
    instrument->soundSettings().setValue(kPreviewedPad, VintrelGloIns_c::kGeneratorType, 3);
    ASSERT_TRUE(instrument->savePadFile(kPreviewedPad, padFile.c_str(), false, false, false));

    struct Row {
        const char* what;
        Restore restore;
        int sound;  // edited before the restore, on this page
        int page;
        int edited;  // after it
    };
    const Row rows[] = {
        {"the whole state, pad 3", Restore::kWholeState, 2, 0, 2},
        {"the whole state, pad 21", Restore::kWholeState, 20, 1, 20},
        {"the whole state, slice 3 of loop 1", Restore::kWholeState, 53, 3, 53},
        // "Edit Ins" holds sounds up to 64, a slice of the first loop.
        {"the whole state, slice 6 of loop 3", Restore::kWholeState, 184, 5, 64},
        {"the program, pad 3", Restore::kProgram, 2, 0, 2},
        {"the program, slice 3 of loop 1", Restore::kProgram, 53, 3, 53},
        {"a kit file, pad 3", Restore::kKitFile, 2, 0, 0},
        {"a kit file, pad 21", Restore::kKitFile, 20, 1, 0},
        {"a kit list, pad 3", Restore::kTextKit, 2, 0, 0},
        {"a kit list, pad 1", Restore::kTextKit, 0, 0, 0},
        {"a loop file, slice 1 of loop 1", Restore::kLoopFile, 51, 3, 51},
        {"a loop file, slice 3 of loop 1", Restore::kLoopFile, 53, 3, 51},
        {"a loop file, slice 6 of loop 3", Restore::kLoopFile, 184, 5, 179},
        {"the librarian's restore of a kept pad 3", Restore::kLibrarianRestore, 2, 0, 2},
        {"the librarian's restore of an empty pad 21", Restore::kLibrarianRestore, 20, 1, 20},
    };
    for (const Row& row : rows) {
        edit(row.sound, row.page);
        restore(row.restore, row.sound);
        EXPECT_EQ(views(), allOf(row.edited)) << row.what;
    }
}

}  // namespace
}  // namespace editor_test
