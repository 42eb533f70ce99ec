// Files dropped on the editor: a loop's sample display takes the first sample
// file, a zone page's drop area fills the current sound's zones from its own
// on, the shown zone's strip from the zone the display shows; tags and views
// that name no loop or zone change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/base/data/dragged_file_path.h"
#include "tests/instrument/files/kit_file_fixture.h"

namespace {

// Loop displays step by 22 from this tag, one per loop slot, so kLoopDisplay + 22 * 3 names loop
// 3, and kLoopDisplay + 22 * 6 names no loop, as the tests below show.
constexpr int kLoopDisplay = 5261;
// Drop areas step by 14 from this tag, six to a velocity page: area a on page p fills from zone 6
// * p + a, so area 5 on page 4 is zone 29.
constexpr int kFirstDropArea = 5096;
// Equals kFirstDropArea + 14 * 6, the slot after a page's six areas; it fills from the zone the
// sample display shows, whatever page is set.
constexpr int kShownZoneStrip = 5180;

class EditorDropsTest : public kit_file_test::KitFileFixture {
protected:
    void SetUp() override { open(); }
    // Files whose single value tells them apart.
    std::vector<std::string> samples(int count, const std::string& stem = "drop") {
        std::vector<std::string> paths;
        for (int i = 0; i < count; ++i) {
            // Each file gets its own level, 1000 + i, so two zones loaded from different files
            // never hold the same data.
            paths.push_back(files / (stem + std::to_string(i) + ".wav"));
            vintrel::testing::writeFileText(paths.back(),
                                            pool_fixtures::steadyWav(32, int16_t(1000 + i)));
        }
        return paths;
    }
    void drop(const std::string& view, int tag, const std::vector<std::string>& paths) {
        // Recording the depth first lets the check below catch a handler that enters the host and
        // never leaves.
        const int depth = instrument->hostCallDepth();
        DraggedFilePath_c payload(view, tag, paths);
        // The first argument is -1 in every drop here; the payload is owned by this frame and
        // lives only for the call.
        instrument->handleEditorData(-1, &payload);
        EXPECT_EQ(instrument->hostCallDepth(), depth);
    }
    // The zone commands of the current sound, all 30.
    std::vector<std::string> zoneCommands(int n) {
        std::vector<std::string> commands;
        // Reads every zone of sound n in order, so index z of the result is zone z and a whole
        // sound compares in one EXPECT_EQ.
        for (int z = 0; z < pool_layout::kZonesPerSet; ++z) commands.push_back(zoneCommand(n, z));
        return commands;
    }
    // The file zone z of sound n was loaded from; empty when it holds nothing.
    std::string loadedFile(int n, int z) {
        const WaveSample_c* zone = instrument->samplePool().getZone(n, z);
        // A zone that exists but has no frames counts as empty, so a failed load reads the same as
        // no load.
        if (zone == nullptr || zone->getLength() < 1) return "";
        const char* name = zone->getSharing().getFileName();
        return name != nullptr ? name : "";
    }
    std::string loopFile(int k) {
        std::string text;
        // Reads the slicer's filename text, which is what the loop display was loaded from, not
        // what the zones hold.
        instrument->loopSlicer(k).getTextString(0, WaveSlicer_c::kFilename, text);
        return text;
    }
};

TEST_F(EditorDropsTest, ATextFileThenAWavDroppedOnALoopDisplayLoadsTheWav) {
    const std::string text = files / "notes.txt";
    vintrel::testing::writeFileText(text, "not a sample");
    const std::vector<std::string> wavs = samples(2);
    // The view name is lowercase here and uppercase later, and both load, so the view is matched
    // without regard to case; the text file is passed over, and wavs[1] goes unused because a loop
    // takes one file.
    drop("csampledisplaykq", kLoopDisplay + 22 * 3, {text, wavs[0], wavs[1]});
    EXPECT_TRUE(instrument->loopSlicer(3).hasSample());
    EXPECT_EQ(loopFile(3), wavs[0]);
    // Loop slot 3 is left out: the drop must touch only the loop its tag names.
    for (int k : {0, 1, 2, 4, 5}) EXPECT_FALSE(instrument->loopSlicer(k).hasSample()) << k;
}

TEST_F(EditorDropsTest, EightFilesOnTheFirstDropAreaOfVelocityPageFourFillZones24To29) {
    instrument->setCurrentPart(6);
    sounds().setValue(6, VintrelGloIns_c::kVelocityZonePage, 4);
    const std::vector<std::string> paths = samples(8);
    drop("SampleDropArea", kFirstDropArea, paths);
    const std::vector<std::string> commands = zoneCommands(6);
    // Page 4 starts at zone 6 * 4 = 24, so every zone before it must stay empty.
    for (int z = 0; z < 24; ++z) EXPECT_EQ(commands[z], "") << z;
    for (int z = 24; z < 30; ++z) {
        // Six zones, 24 to 29, take paths[0] to paths[5]; paths[6] and paths[7] are dropped
        // because the sound has no zone 30.
        EXPECT_EQ(commands[z], paths[z - 24]) << z;
        ASSERT_NE(instrument->samplePool().getZone(6, z), nullptr);
        EXPECT_GT(instrument->samplePool().getZone(6, z)->getLength(), 0) << z;
    }
}

TEST_F(EditorDropsTest, FilesThatAreNoSamplesArePassedOverOnADropArea) {
    instrument->setCurrentPart(2);
    const std::string text = files / "readme.txt";
    vintrel::testing::writeFileText(text, "text");
    const std::vector<std::string> wavs = samples(2);
    // Area 2 of page 0 starts at zone 2; the text file is skipped without using up a zone, so
    // wavs[1] lands in zone 3, not zone 4.
    drop("SampleDropArea", kFirstDropArea + 14 * 2, {wavs[0], text, wavs[1]});
    EXPECT_EQ(zoneCommand(2, 2), wavs[0]);
    EXPECT_EQ(zoneCommand(2, 3), wavs[1]);
    EXPECT_EQ(zoneCommand(2, 4), "");
}

TEST_F(EditorDropsTest, ADropOnTheShownZonesStripFillsFromTheZoneTheDisplayShows) {
    instrument->setCurrentPart(4);
    sounds().setValue(4, VintrelGloIns_c::kVelocityZonePage, 1);
    // The display shows zone 17 while page 1 covers zones 6 to 11, which proves the strip follows
    // the display and not the page.
    sounds().setValue(4, VintrelGloIns_c::kSampleDisplayZone, 17);
    const std::vector<std::string> paths = samples(2);
    drop("SampleDropArea", kShownZoneStrip, paths);
    const std::vector<std::string> commands = zoneCommands(4);
    EXPECT_EQ(commands[17], paths[0]);
    EXPECT_EQ(commands[18], paths[1]);
    // Zone 12 lies before the display zone, so a fill that began at the page rather than the
    // display would show up here.
    EXPECT_EQ(commands[12], "");
}

TEST_F(EditorDropsTest, TagsAndViewsThatNameNoLoopOrZoneChangeNothing) {
    instrument->setCurrentPart(1);
    sounds().setValue(1, VintrelGloIns_c::kVelocityZonePage, 4);
    const std::vector<std::string> paths = samples(2);
    struct Case {
        const char* view;
        int tag;
    };
    // The cases cover one step below or past each series, a step of -22, the tag just past the
    // shown-zone strip, the area after it, both int extremes and view names that are near misses
    // or empty.
    for (const Case& c :
         {Case{"CSampleDisplayKQ", kLoopDisplay - 1}, Case{"CSampleDisplayKQ", kLoopDisplay - 22},
          Case{"CSampleDisplayKQ", kLoopDisplay + 22 * 6}, Case{"CSampleDisplayKQ", INT32_MIN},
          Case{"SampleDropArea", kFirstDropArea - 1}, Case{"SampleDropArea", kShownZoneStrip + 14},
          Case{"SampleDropArea", INT32_MAX}, Case{"SampleDropArea", kFirstDropArea + 14 * 6 + 14},
          Case{"SampleDisplay", kLoopDisplay}, Case{"", kFirstDropArea}}) {
        drop(c.view, c.tag, paths);
        // Every loop slot and every zone of sound 1 is checked after each case, so a case that
        // wrote anywhere fails even if a later one would mask it.
        for (int k = 0; k < Vintrel_c::kLoopSlots; ++k)
            EXPECT_FALSE(instrument->loopSlicer(k).hasSample()) << c.view << " " << c.tag;
        EXPECT_EQ(zoneCommands(1), std::vector<std::string>(30, "")) << c.view << " " << c.tag;
    }
    // Zones run 0 to 29, so a display zone of 30 leaves the strip no zone to start from.
    sounds().setValue(1, VintrelGloIns_c::kSampleDisplayZone, 30);
    drop("SampleDropArea", kShownZoneStrip, paths);
    EXPECT_EQ(zoneCommands(1), std::vector<std::string>(30, ""));
}

TEST_F(EditorDropsTest, TheLastAreaOfTheLastPageTakesOneFile) {
    instrument->setCurrentPart(3);
    sounds().setValue(3, VintrelGloIns_c::kVelocityZonePage, 4);
    const std::vector<std::string> paths = samples(3);
    // Area 5 of page 4 is zone 29, the last one, so only paths[0] fits; zone 28 stays empty, which
    // shows the fill never runs backwards.
    drop("SampleDropArea", kFirstDropArea + 14 * 5, paths);
    EXPECT_EQ(zoneCommand(3, 29), paths[0]);
    EXPECT_EQ(zoneCommand(3, 28), "");
}

// Names as the file system gives them: a name that exists loads as it is,
// though cleaning would make it another file's; a stored Windows path, which
// exists nowhere, is cleaned and found through the search folders.
TEST_F(EditorDropsTest, ANameThatExistsLoadsAsItIsDroppedOrStored) {
    const std::string odd = files / "snare?.wav";
    const std::string plain = files / "snare.wav";
    // Lengths 32 and 48 tell the two files apart once loaded.
    vintrel::testing::writeFileText(odd, pool_fixtures::steadyWav(32, 111));
    vintrel::testing::writeFileText(plain, pool_fixtures::steadyWav(48, 222));
    instrument->setCurrentPart(2);
    drop("SampleDropArea", kFirstDropArea, {odd});
    EXPECT_EQ(zoneCommand(2, 0), odd);
    EXPECT_EQ(loadedFile(2, 0), odd);
    // Length 32 proves the odd name itself was opened, not the plain file its cleaned form would
    // name.
    EXPECT_EQ(instrument->samplePool().getZone(2, 0)->getLength(), 32);

    auto& pool = instrument->samplePool();
    // A name stored in sound 3's zone text follows the same rule as a dropped one.
    pool.setText(3, pool_layout::zoneParameter(0, pool_layout::kFilename), odd.c_str());
    EXPECT_EQ(loadedFile(3, 0), odd);
    drop("CSampleDisplayKQ", kLoopDisplay, {odd});
    EXPECT_EQ(loopFile(0), odd);
    // A loop drop also fills the zones of the loop's first sound from the same file.
    EXPECT_EQ(loadedFile(Vintrel_c::firstSoundOfLoop(0), 0), odd);

    // Only the folder holding both files is searched, so the stored path can be found there only
    // after it is cleaned down to snare.wav.
    pool.setSearchFolders({Tool::Disk::Path_c(files.path().c_str())});
    pool.setText(4, pool_layout::zoneParameter(0, pool_layout::kFilename),
                 "C:\\Samples\\snare.wav");
    // The cleaned name resolves to the plain file, the one of length 48.
    EXPECT_EQ(loadedFile(4, 0), plain);
}

}  // namespace
