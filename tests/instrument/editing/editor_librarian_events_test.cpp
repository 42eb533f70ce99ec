// The librarian's events with the instance's own (headless) editor object:
// pad and loop previews keep their target's content in a backup file of the
// content's temporary folder, for that target only; a groove preview keeps
// the kit groove it replaced; kits load on a double click, and a program
// change loads a performance-set kit without a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/system/os_lib.h"
#include "framework/base/threads/cmd_record.h"
#include "framework/base/threads/command_codes.h"
#include "instrument/editing/editor_payloads.h"
#include "platform/os/random.h"
#include "tests/instrument/files/kit_file_fixture.h"
#include "tests/instrument/sounds/loop_sample.h"

namespace {

using Tool::Search::LibrarianKitItem_c;
using Tool::Search::LibrarianLoopItem_c;
using Tool::Search::LibrarianMidiItem_c;
using Tool::Search::LibrarianPadItem_c;

constexpr int kLoad = GUI::kLibrarianLoad;
constexpr int kAudition = GUI::kLibrarianAudition;
constexpr int kPreview = GUI::kLibrarianPreview;
constexpr int kRestore = GUI::kLibrarianRestore;

class EditorLibrarianEventsTest : public kit_file_test::KitFileFixture {
protected:
    EditorLibrarianEventsTest() {
        // The content folder is set in the constructor so it is in place before SetUp opens the
        // instrument.
        OsLib_c::writeRegistryString("KQVData", (files / "content").c_str());
    }
    void SetUp() override { open(); }

    template <typename Item>
    void send(int list, const std::string& path, int code) {
        Item item;
        item.path = path;
        // The path overload builds an item with only its path set and hands it to the item
        // overload.
        send(list, item, code);
    }
    template <typename Item>
    void send(int list, const Item& item, int code) {
        // Each event must leave the host call depth as it found it, checked after every send.
        const int depth = instrument->hostCallDepth();
        GUI::LibrarianEvent<Item> event(list, item, code);
        instrument->handleEditorData(-1, &event);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    // A pad file whose generator tells it apart.
    std::string padFile(const std::string& name, int generator) {
        // Sound 40 is only a scratch slot for writing files; its generator goes back to 0 so it
        // never counts as a used pad.
        const int scratch = 40;
        sounds().setValue(scratch, VintrelGloIns_c::kGeneratorType, generator);
        const std::string path = files / (name + ".KQ_V_Pad");
        // The generator is what the tests read back to tell which file a pad holds.
        EXPECT_TRUE(instrument->savePadFile(scratch, path.c_str(), false, false, false));
        sounds().setValue(scratch, VintrelGloIns_c::kGeneratorType, 0);
        return path;
    }
    int generator(int pad) { return sounds().getValue(pad, VintrelGloIns_c::kGeneratorType); }
    std::vector<std::string> backups() {
        std::vector<std::string> names;
        const std::string temp = instrument->tempFolder().c_str();
        // A missing temporary folder means no backup exists, so an empty list is returned rather
        // than the iterator throwing.
        if (!std::filesystem::is_directory(temp)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(temp))
            names.push_back(entry.path().filename().string());
        return names;
    }
    // Slot `loop` holds a loop named `name`.
    void giveLoop(int loop, const std::string& name) {
        // The sample file takes the loop's name, so each loop written here loads its own file.
        ASSERT_TRUE(instrument_test::loadLoopSample(*instrument, files / (name + ".wav"), loop));
        instrument->loopSlicer(loop).setText(0, WaveSlicer_c::kName, name.c_str());
    }
    // A loop file of that name, written from slot 5.
    std::string loopFile(const std::string& name) {
        // Writing goes through slot 5, so that slot is overwritten as a side effect; the tests
        // preview only into other slots.
        giveLoop(5, name);
        const std::string path = files / (name + ".KQ_V_Loop");
        EXPECT_TRUE(instrument->saveLoopFile(5, path.c_str(), false, false));
        return path;
    }
    std::string loopName(int loop) {
        std::string name;
        instrument->loopSlicer(loop).getTextString(0, WaveSlicer_c::kName, name);
        return name;
    }
    MIDIPlayer_c& kitGroove() { return instrument->groovePlayer(0); }
    std::string grooveFile() {
        std::string file;
        kitGroove().getTextString(0, MIDIPlayer_c::kFilename, file);
        return file;
    }
    // A one-note groove file in the MIDI library.
    LibrarianMidiItem_c grooveItem(const std::string& name, int style, int tempo) {
        const std::string bytes{'M',  'T',    'h', 'd', 0,      0,      0,    6,   0,
                                0,    0,      1,   3,   '\xC0', 'M',    'T',  'r', 'k',
                                0,    0,      0,   13,  0,      '\x90', 36,   100, '\x87',
                                0x40, '\x80', 36,  0,   0,      '\xFF', 0x2F, 0};
        // The file lands in the MIDI content folder, while the item's path stays relative to it,
        // as the librarian would send it.
        vintrel::testing::writeFileText(
            std::string(instrument->folders().path(ContentFolders::kMidi).c_str()) + "/" + name +
                ".mid",
            bytes);
        LibrarianMidiItem_c item;
        item.name = name;
        item.path = name + ".mid";
        // The category carries the style; the tempo is read back after a preview.
        item.category = style;
        item.tempo = tempo;
        return item;
    }
};

TEST_F(EditorLibrarianEventsTest, ASecondPadPreviewKeepsTheFirstBackupAndRestoreBringsThePadBack) {
    const std::string first = padFile("First", 3);
    const std::string second = padFile("Second", 2);
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 4);
    sounds().setText(5, VintrelGloIns_c::kProgramName, "Tom Low");
    send<LibrarianPadItem_c>(5, first, kPreview);
    EXPECT_EQ(generator(5), 3);
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    // The backup lives in the temporary folder, its name starts with temp_pad and has no
    // extension.
    EXPECT_EQ(kept[0].rfind("temp_pad", 0), 0u);
    EXPECT_EQ(kept[0].find('.'), std::string::npos);
    send<LibrarianPadItem_c>(5, second, kPreview);
    EXPECT_EQ(generator(5), 2);
    // A second preview into the same pad writes no new backup, so the one kept still holds the pad
    // as it was before any preview.
    EXPECT_EQ(backups(), kept);
    send<LibrarianPadItem_c>(5, "", kRestore);
    EXPECT_EQ(generator(5), 4);
    // Restore brings back the name as well as the generator.
    EXPECT_EQ(nameOf(5), "Tom Low");
    EXPECT_TRUE(backups().empty());
}

// A pad whose sample file is missing today still holds that file: the
// preview backs it up, and the restore gives it back rather than emptying it.
TEST_F(EditorLibrarianEventsTest, APreviewIntoAPadWhoseSampleIsMissingRestoresItsSample) {
    const std::string item = padFile("Item", 3);
    const std::string sample = files / "gone.wav";
    // Sets zone 0's file of pad 5 to a path that does not exist, so the pad names a sample yet
    // holds no data.
    instrument->samplePool().setText(5, commandOf(0), sample.c_str());
    sounds().setText(5, VintrelGloIns_c::kProgramName, "Far Kick");
    ASSERT_EQ(instrument->samplePool().getZoneFileName(5, 0), sample);
    ASSERT_FALSE(instrument->samplePool().hasSamples(5));
    send<LibrarianPadItem_c>(5, item, kPreview);
    EXPECT_EQ(generator(5), 3);
    EXPECT_EQ(backups().size(), 1u);
    send<LibrarianPadItem_c>(5, "", kRestore);
    // The pad's generator was 0 before the preview, so 0 is what restore must give back.
    EXPECT_EQ(generator(5), 0);
    // The stored file name survives the round trip although the file could not be loaded.
    EXPECT_EQ(instrument->samplePool().getZoneFileName(5, 0), sample);
    EXPECT_EQ(nameOf(5), "Far Kick");
}

TEST_F(EditorLibrarianEventsTest, ARestoreNamingAnotherPadLeavesBothPads) {
    const std::string item = padFile("Item", 3);
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 4);
    sounds().setValue(6, VintrelGloIns_c::kGeneratorType, 5);
    send<LibrarianPadItem_c>(5, item, kPreview);
    // A restore for pad 6 finds no backup of its own and leaves pad 5's preview and backup as they
    // are.
    send<LibrarianPadItem_c>(6, "", kRestore);
    EXPECT_EQ(generator(5), 3);
    EXPECT_EQ(generator(6), 5);
    EXPECT_EQ(backups().size(), 1u);
    send<LibrarianPadItem_c>(5, "", kRestore);
    EXPECT_EQ(generator(5), 4);
    EXPECT_EQ(generator(6), 5);
}

TEST_F(EditorLibrarianEventsTest, APreviewIntoAnotherPadFirstGivesTheEarlierPadItsContentBack) {
    const std::string first = padFile("First", 3);
    const std::string second = padFile("Second", 2);
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 4);
    sounds().setValue(6, VintrelGloIns_c::kGeneratorType, 5);
    send<LibrarianPadItem_c>(5, first, kPreview);
    send<LibrarianPadItem_c>(6, second, kPreview);
    // Previewing into pad 6 first restores pad 5 to generator 4, so one backup at a time ever
    // exists.
    EXPECT_EQ(generator(5), 4);
    EXPECT_EQ(generator(6), 2);
    EXPECT_EQ(backups().size(), 1u);
    send<LibrarianPadItem_c>(6, "", kRestore);
    EXPECT_EQ(generator(6), 5);
    EXPECT_TRUE(backups().empty());
}

TEST_F(EditorLibrarianEventsTest, AnEmptyPadIsRememberedAsEmptyAndClearedOnRestore) {
    const std::string item = padFile("Item", 3);
    ASSERT_EQ(generator(7), 0);
    send<LibrarianPadItem_c>(7, item, kPreview);
    EXPECT_EQ(generator(7), 3);
    send<LibrarianPadItem_c>(7, "", kRestore);
    EXPECT_EQ(generator(7), 0);
    // Restoring an empty pad clears it fully, so it no longer counts as used.
    EXPECT_FALSE(instrument->isProgramUsed(7));
}

TEST_F(EditorLibrarianEventsTest, ALoadDuringAPreviewKeepsThePreviewedItemAndDeletesTheBackup) {
    const std::string first = padFile("First", 3);
    const std::string second = padFile("Second", 2);
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 4);
    send<LibrarianPadItem_c>(5, first, kPreview);
    // A load during a preview keeps the previewed pad, generator 3, and does not load second; the
    // preview becomes the pad's content.
    send<LibrarianPadItem_c>(5, second, kLoad);
    EXPECT_EQ(generator(5), 3);
    EXPECT_TRUE(backups().empty());
    send<LibrarianPadItem_c>(5, "", kRestore);
    // With the backup gone, restore has nothing to return and the pad stays as loaded.
    EXPECT_EQ(generator(5), 3);
    send<LibrarianPadItem_c>(5, second, kLoad);
    // With no preview running, the same load now does load second.
    EXPECT_EQ(generator(5), 2);
}

TEST_F(EditorLibrarianEventsTest, APreviewStartsOnlyAfterItsBackupWasWritten) {
    const std::string item = padFile("Item", 3);
    sounds().setValue(5, VintrelGloIns_c::kGeneratorType, 4);
    vintrel::testing::writeFileText(files / "blocker", "a file where the folder would be");
    // The temporary folder is put under a plain file, so it cannot be created and no backup can be
    // written.
    instrument->folders().path(ContentFolders::kTemp) = (files / "blocker/Temp").c_str();
    send<LibrarianPadItem_c>(5, item, kPreview);
    // With no backup written the preview never starts and the pad keeps generator 4.
    EXPECT_EQ(generator(5), 4);
    send<LibrarianPadItem_c>(5, "", kRestore);
    EXPECT_EQ(generator(5), 4);
}

TEST_F(EditorLibrarianEventsTest, ABackupNeverTakesANameThatExists) {
    const Tool::Disk::Path_c folder = instrument->tempFolder();
    // Seeding twice with the same value makes the second call draw the same candidate name as the
    // first.
    vintrel::os::seedRandom(77);
    const Tool::Disk::Path_c first = createBackupFile(folder, "temp_pad");
    ASSERT_FALSE(first.isEmpty());
    // The first name now belongs to a file the backup code did not write.
    vintrel::testing::writeFileText(first.c_str(), "someone else's");
    vintrel::os::seedRandom(77);
    const Tool::Disk::Path_c second = createBackupFile(folder, "temp_pad");
    EXPECT_NE(std::string(second.c_str()), std::string(first.c_str()));
    // The second call picked another name and left the existing file's bytes untouched.
    EXPECT_EQ(bytesOf(first.c_str()), "someone else's");
}

TEST_F(EditorLibrarianEventsTest, AnAuditionLoadsTheItemIntoSoundFortyEightOnce) {
    const std::string item = padFile("Item", 3);
    // List -1 with an audition targets sound 48.
    send<LibrarianPadItem_c>(-1, item, kAudition);
    EXPECT_EQ(generator(48), 3);
    sounds().setValue(48, VintrelGloIns_c::kGeneratorType, 1);
    send<LibrarianPadItem_c>(-1, item, kAudition);
    // A second audition of the same item does not reload, so the generator set by hand stays.
    EXPECT_EQ(generator(48), 1);
    // The audition remembers the item's path as the last auditioned pad.
    EXPECT_EQ(std::string(instrument->folders().path(ContentFolders::kLastAuditionedPad).c_str()),
              item);
}

TEST_F(EditorLibrarianEventsTest, ALoopPreviewCycleBringsTheSlotsLoopBack) {
    const std::string alpha = loopFile("Alpha");
    const std::string beta = loopFile("Beta");
    giveLoop(2, "Before");
    // A loop preview loads into slot 2 and starts the kit groove.
    send<LibrarianLoopItem_c>(2, alpha, kPreview);
    EXPECT_EQ(loopName(2), "Alpha");
    EXPECT_TRUE(kitGroove().isOn());
    const std::vector<std::string> kept = backups();
    ASSERT_EQ(kept.size(), 1u);
    // Loop backups start with temp_loop, in the same temporary folder as pad backups.
    EXPECT_EQ(kept[0].rfind("temp_loop", 0), 0u);
    send<LibrarianLoopItem_c>(2, beta, kPreview);
    EXPECT_EQ(loopName(2), "Beta");
    EXPECT_EQ(backups(), kept);
    // Slot 3 has no backup, so its restore leaves slot 2's preview in place.
    send<LibrarianLoopItem_c>(3, "", kRestore);
    EXPECT_EQ(loopName(2), "Beta");
    send<LibrarianLoopItem_c>(2, "", kRestore);
    EXPECT_EQ(loopName(2), "Before");
    // The groove was off before the preview, so restore turns it off again and deletes the backup.
    EXPECT_FALSE(kitGroove().isOn());
    EXPECT_TRUE(backups().empty());
}

// A groove preview begun while a loop preview plays finds the kit groove
// playing; the loop preview's restore still gives back the state it found.
TEST_F(EditorLibrarianEventsTest, EachPreviewKindGivesBackThePlayStateItFound) {
    const std::string alpha = loopFile("Alpha");
    giveLoop(2, "Before");
    // Loading a groove first gives the groove preview a kit groove to back up, which was off.
    send(0, grooveItem("Before", 1, 100), kLoad);
    ASSERT_FALSE(kitGroove().isOn());
    send<LibrarianLoopItem_c>(2, alpha, kPreview);
    ASSERT_TRUE(kitGroove().isOn());
    send(0, grooveItem("Shuffle", 2, 96), kPreview);
    // The groove restore returns the play state the groove preview found, which was on because of
    // the loop preview.
    send(0, LibrarianMidiItem_c(), kRestore);
    EXPECT_TRUE(kitGroove().isOn()) << "the loop preview still plays";
    send<LibrarianLoopItem_c>(2, "", kRestore);
    EXPECT_EQ(loopName(2), "Before");
    // The loop restore returns the state found before it, which was off.
    EXPECT_FALSE(kitGroove().isOn()) << "as before the loop preview";
}

TEST_F(EditorLibrarianEventsTest, APreviewOfTheLoopTheSlotPlaysTogglesTheKitGroove) {
    const std::string alpha = loopFile("Alpha");
    giveLoop(1, "Before");
    send<LibrarianLoopItem_c>(1, alpha, kPreview);
    EXPECT_TRUE(kitGroove().isOn());
    // Previewing the loop the slot already plays flips the groove instead of loading again, so
    // three previews end with the groove on.
    send<LibrarianLoopItem_c>(1, alpha, kPreview);
    EXPECT_FALSE(kitGroove().isOn());
    send<LibrarianLoopItem_c>(1, alpha, kPreview);
    EXPECT_TRUE(kitGroove().isOn());
    // None of the repeats wrote a second backup.
    EXPECT_EQ(backups().size(), 1u);
}

TEST_F(EditorLibrarianEventsTest, AGroovePreviewOfTheLoadedGrooveTogglesPlay) {
    const LibrarianMidiItem_c before = grooveItem("Before", 1, 100);
    send(0, before, kLoad);
    const std::string beforeFile = grooveFile();
    const LibrarianMidiItem_c item = grooveItem("Shuffle", 2, 96);
    send(0, item, kPreview);
    EXPECT_TRUE(kitGroove().isOn());
    // The preview takes the item's tempo, 96.
    EXPECT_EQ(kitGroove().getValue(0, MIDIPlayer_c::kTempo), 96);
    const std::string previewed = grooveFile();
    send(0, item, kPreview);
    EXPECT_FALSE(kitGroove().isOn());
    // The repeat only stops play; the previewed file stays loaded.
    EXPECT_EQ(grooveFile(), previewed);
    send(0, item, kPreview);
    EXPECT_TRUE(kitGroove().isOn());
    send(0, LibrarianMidiItem_c(), kRestore);
    EXPECT_EQ(grooveFile(), beforeFile);
    // Restore returns the earlier file and tempo 100 and leaves play off, as it was before the
    // first preview.
    EXPECT_EQ(kitGroove().getValue(0, MIDIPlayer_c::kTempo), 100);
    EXPECT_FALSE(kitGroove().isOn());
}

TEST_F(EditorLibrarianEventsTest, AGroovePreviewOverNoGrooveLeavesNoneOnRestore) {
    ASSERT_EQ(grooveFile(), "");
    send(0, grooveItem("Shuffle", 2, 96), kPreview);
    // A groove preview loads the item even when the kit had no groove.
    EXPECT_NE(grooveFile(), "");
    send(0, LibrarianMidiItem_c(), kRestore);
    // Restore gives back no groove at all rather than keeping the previewed one.
    EXPECT_EQ(grooveFile(), "");
}

TEST_F(EditorLibrarianEventsTest, AKitLoadsOnADoubleClickOnly) {
    sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 4);
    const std::string kit = files / "Dusty.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(kit.c_str(), false, false));
    // Pad 3 is cleared after saving, so a load shows itself as generator 4 coming back.
    sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 0);
    // Audition, preview, restore, an unknown code and -1 must all leave the kit as it is.
    for (int code : {kAudition, kPreview, kRestore, 4, -1}) {
        send<LibrarianKitItem_c>(0, kit, code);
        EXPECT_EQ(generator(3), 0) << code;
    }
    send<LibrarianKitItem_c>(0, kit, kLoad);
    EXPECT_EQ(generator(3), 4);
}

TEST_F(EditorLibrarianEventsTest, AProgramChangeLoadsAPerformanceSetKitWithoutAWindow) {
    sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 4);
    const std::string kit = files / "Dusty.KQ_V_Kit";
    ASSERT_TRUE(instrument->saveKitFile(kit.c_str(), false, false));
    sounds().setValue(3, VintrelGloIns_c::kGeneratorType, 0);
    // The entry names Dusty.kit while the saved file is Dusty.KQ_V_Kit; the program change still
    // loads it.
    instrument->performanceSet()[7] = (files / "Dusty.kit").c_str();
    CmdRecord record;
    record.code = idle_command::kMidiPresetFile;
    record.second = 7;
    instrument->handleEvent(record);
    EXPECT_EQ(generator(3), 4);
}

// Without a window a program change loads its kit as the librarian does.
TEST_F(EditorLibrarianEventsTest, AProgramChangeNamesTheKitAfterItsFileAndKeepsItsSearchFields) {
    KitGlo_c& kit = instrument->kitSettings();
    const auto text = [&kit](int parameter) {
        std::string out;
        kit.getTextString(0, parameter, out);
        return out;
    };
    const std::string kits = instrument->folders().path(ContentFolders::kKits).c_str();
    std::filesystem::create_directories(kits);
    kit.setText(0, KitGlo_c::kKitName, "Stored");
    // The search name saved in the file differs from the one set afterwards, so the check can tell
    // which one survives.
    kit.setText(0, KitGlo_c::kSearchName, "saved");
    ASSERT_TRUE(instrument->saveKitFile((kits + "/Dusty.KQ_V_Kit").c_str(), false, false));
    kit.setText(0, KitGlo_c::kSearchName, "acou");
    // The entry holds only the stem, which is found in the kits folder.
    instrument->performanceSet()[7] = Tool::Disk::Path_c("Dusty");
    CmdRecord record;
    record.code = idle_command::kMidiPresetFile;
    record.second = 7;
    instrument->handleEvent(record);
    // The kit is named after its file, Dusty, not the Stored name kept inside it.
    EXPECT_EQ(text(KitGlo_c::kKitName), "Dusty");
    // The search field set before the load stays, and the saved value does not replace it.
    EXPECT_EQ(text(KitGlo_c::kSearchName), "acou");
}

TEST_F(EditorLibrarianEventsTest, EventsForListsOutsideTheirRangeChangeNothing) {
    const std::string pad = padFile("Item", 3);
    const std::string loop = loopFile("Alpha");
    const std::string slotName = loopName(2);
    // Pad lists 48 and 50 and the int extremes are out of range for pad events.
    for (int list : {-1, 48, 50, INT32_MIN, INT32_MAX}) {
        for (int code : {kLoad, kPreview, kRestore}) send<LibrarianPadItem_c>(list, pad, code);
    }
    // Loop lists -1 and 6 and the int extremes are out of range for loop events.
    for (int list : {-1, 6, INT32_MIN, INT32_MAX}) {
        for (int code : {kLoad, kPreview, kRestore}) send<LibrarianLoopItem_c>(list, loop, code);
    }
    // Unknown codes are sent to valid targets, so only the code can cause them to be ignored.
    for (int code : {4, -1, INT32_MIN}) {
        send<LibrarianPadItem_c>(5, pad, code);
        send<LibrarianLoopItem_c>(2, loop, code);
        send(0, grooveItem("Shuffle", 2, 96), code);
    }
    // Sounds 0 to 50 include scratch 40 and audition sound 48, so any stray load shows up as a
    // nonzero generator.
    for (int n = 0; n <= 50; ++n) EXPECT_EQ(generator(n), 0) << n;
    EXPECT_EQ(loopName(2), slotName);
    EXPECT_EQ(grooveFile(), "");
    // No loop preview ran, so the groove must still be off and no backup may remain.
    EXPECT_FALSE(kitGroove().isOn());
    EXPECT_TRUE(backups().empty());
}

}  // namespace
